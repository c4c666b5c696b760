// FeldPruefTabelle: what the formal check asks the meta data about a field
// name, answered once per data kind: the unique name, the path, the maximal
// indices and Usb, the format and the two format properties the check
// reads. A value's check then costs one hashed look-up of its name instead
// of a query per property.
//
//   const FeldPruefTabelle tabelle(meta, uniqueNamen);
//   if (const FeldPruefDaten* f = tabelle.finde(id.getName())) ... f->maxUsb ...
//
// A name that is no field, or whose queries throw, has no entry: the
// caller asks the meta data as before, which answers or throws as it did.
// Thread-safety: immutable after construction.
// Ownership: points into the meta data it was built from, which must
// outlive it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace briselrules_35_0 {

class IFormatDefinition;
class IMetaDataValidierung;

namespace internal {

struct FeldPruefDaten {
  std::string uniqueName;  // getUniqueName of the name
  std::string pfad;        // getPfad of the name, when it has one
  bool mitPfad = false;
  const std::vector<long>* maxIndices = nullptr;  // getMaxIndicesVonFeld of the unique name
  long maxUsb = -2;                               // getMaxUsb of the unique name
  const IFormatDefinition* format = nullptr;      // getFormatDefinition of the unique name
  // A text format whose values are not checked.
  bool ohneWertpruefung = false;
  // The format's "Feldtyp" is "Enumeration".
  bool enumeration = false;
};

class FeldPruefTabelle {
 public:
  // `uniqueNamen`: the data kind's fields by unique name; each is entered
  // under its unique name and under its path.
  FeldPruefTabelle(const IMetaDataValidierung& meta, const std::vector<std::string>& uniqueNamen);

  const FeldPruefDaten* finde(const std::string& name) const {
    const auto it = felder_.find(name);
    return it == felder_.end() ? nullptr : &it->second;
  }

 private:
  void trageEin(const IMetaDataValidierung& meta, const std::string& name);

  std::unordered_map<std::string, FeldPruefDaten> felder_;
};

}  // namespace internal
}  // namespace briselrules_35_0
