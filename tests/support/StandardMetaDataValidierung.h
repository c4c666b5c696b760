// A neutral meta query object for fakes: a data kind "Test" without fields,
// containers or rules. Fakes derive from it and override the queries their
// tests need.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "rules/engine/IMetaDataValidierung.h"

namespace ust_test {

// Answers the meta queries with constants or with references to its own members, so the object
// must outlive what it returns by reference. Lookups ignore their argument and do not throw: a
// name counts as its own path and unique name, yet as neither field nor container. The only state
// that changes is the character set, which setzeZeichensatz replaces and getZeichensatz returns.
class StandardMetaDataValidierung : public briselrules_35_0::IMetaDataValidierung {
 public:
  void setzeZeichensatz(const briselrules_35_0::MetaZeichensatz& z) override { zeichensatz_ = z; }
  const briselrules_35_0::MetaZeichensatz& getZeichensatz() const override { return zeichensatz_; }
  const std::vector<std::string>& getUsbIndexFeldNamen() const override { return keineNamen_; }
  const boost::gregorian::date& getVZDatum() const override { return vzDatum_; }
  std::string getAnwendung() const override { return "Test"; }
  std::string getDatenart() const override { return "Test"; }
  bool istVZbasiert() const override { return true; }
  bool istEncodingUTF8() const override { return true; }
  // The year appears three times, here, in getVZ and in vzDatum_; a fake for another year has to
  // override all three queries to stay consistent.
  std::string getVZText() const override { return "2015"; }
  std::string getAppVersion() const override { return ""; }
  std::string getVersion() const override { return "1.0"; }
  char getDezimaltrenner() const override { return ','; }
  int getVZ() const override { return 2015; }
  std::string getPfad(const std::string& n) const override { return n; }
  std::string getUniqueName(const std::string& n) const override { return n; }
  bool istFeld(const std::string&) const override { return false; }
  bool istContainer(const std::string&) const override { return false; }
  // All three index limit queries share one empty vector, so a caller must not read a first or
  // last element without checking.
  const std::vector<long>& getMaxIndices(const briselrules_35_0::IMetaFeld&) const override {
    return keineIndizes_;
  }
  const std::vector<long>& getMaxIndicesVonFeld(const std::string&) const override { return keineIndizes_; }
  const std::vector<long>& getContainerMaxIndices(const std::string&) const override { return keineIndizes_; }
  // The same number for every name: a fake with several fields must override this if its tests
  // tell fields apart by number.
  int getInterneFeldnummer(const std::string&) const override { return 0; }
  bool istQuelldatenart() const override { return false; }
  bool istEindeutigerFeldname(const std::string&) const override { return true; }
  bool istFeldnamenEindeutig() const override { return true; }
  // Points to an empty list that lives in this object, so the result is not null even though there
  // are no index fields.
  briselrules_35_0::MetaIndexFelder getIndexFields(const std::string&) const override {
    return &keineFelder_;
  }
  bool istIndexFeld(const std::string&) const override { return false; }
  bool hatIndexFields() const override { return false; }
  const briselrules_35_0::MetaRefIdentifierIntern& getReferenzierteFelder(const std::string&) const override {
    return keineIds_;
  }
  bool istExplicitlyMandatory(const std::string&) const override { return false; }
  std::set<std::string> getUnterelemente(const std::string&) const override { return {}; }
  std::set<std::string> getContainerPfade(const std::string&) const override { return {}; }
  std::set<std::string> getFeldnamen(const std::string&) const override { return {}; }
  // -2 is the Usb number that RegelKontext's field instances carry as kNichtAngegeben, that is, no
  // Usb given.
  long getMaxUsb(const std::string&) const override { return -2; }
  const briselrules_35_0::IFormatDefinition* getFormatDefinition(const std::string&) const override {
    return nullptr;
  }
  long getMaxZeile(const std::string&) const override { return 0; }
  const briselrules_35_0::MetaSortInfo& getSortInfo() const override { return sortInfo_; }

 private:
  briselrules_35_0::MetaZeichensatz zeichensatz_;
  // The empty members exist because the queries return references or pointers: a temporary would
  // be gone before the caller could read it.
  std::vector<std::string> keineNamen_;
  boost::gregorian::date vzDatum_{2015, 1, 1};
  std::vector<long> keineIndizes_;
  briselrules_35_0::MetaFeldListe keineFelder_;
  briselrules_35_0::MetaRefIdentifierIntern keineIds_;
  briselrules_35_0::MetaSortInfo sortInfo_;
};

}  // namespace ust_test
