// IMetaDataValidierung: the one query object of a data kind that runs,
// formats and operators ask for paths, unique names, index limits and the
// data kind's settings. The data-kind meta data owns the implementation.
//
//   const std::vector<long>& max = meta.getMaxIndicesVonFeld("3003304");
//   std::string pfad = meta.getPfad("3003304");
//
// Thread-safety: read-only after construction (setzeZeichensatz is called
// once while the module builds its meta data); any number of readers.
// Ownership: callers hold a non-owning reference for the duration of a run;
// references and pointers handed out live as long as the meta data.
//
// The queries are declared in their slot order.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "rules/engine/MetaWerte.h"

namespace briselrules_35_0 {

class IFormatDefinition;

class IMetaDataValidierung {
 public:
  virtual ~IMetaDataValidierung() = default;

  // Copies the set of legal characters (16-bit code points).
  virtual void setzeZeichensatz(const MetaZeichensatz& zeichensatz) = 0;
  virtual const MetaZeichensatz& getZeichensatz() const = 0;
  virtual const std::vector<std::string>& getUsbIndexFeldNamen() const = 0;
  // 1 January of the year that completes dates without a year.
  virtual const boost::gregorian::date& getVZDatum() const = 0;
  // The data-kind keys "Anwendung" to "Version"; a key without a value
  // raises boost::bad_any_cast.
  virtual std::string getAnwendung() const = 0;
  virtual std::string getDatenart() const = 0;
  virtual bool istVZbasiert() const = 0;
  virtual bool istEncodingUTF8() const = 0;
  virtual std::string getVZText() const = 0;
  virtual std::string getAppVersion() const = 0;
  virtual std::string getVersion() const = 0;
  virtual char getDezimaltrenner() const = 0;
  // The assessment year when the data kind is VZbasiert, else 2000.
  virtual int getVZ() const = 0;
  // Path of the unique field of that name, else of the container of that
  // path; throws std::invalid_argument when there is neither.
  virtual std::string getPfad(const std::string& name) const = 0;
  // Throws std::invalid_argument for a name that is neither a field nor a
  // container path.
  virtual std::string getUniqueName(const std::string& name) const = 0;
  virtual bool istFeld(const std::string& name) const = 0;
  virtual bool istContainer(const std::string& pfad) const = 0;
  virtual const std::vector<long>& getMaxIndices(const IMetaFeld& feld) const = 0;
  // Throws std::invalid_argument for a name that is no unique field.
  virtual const std::vector<long>& getMaxIndicesVonFeld(const std::string& uniqueName) const = 0;
  // Throws std::invalid_argument for a path that is no container.
  virtual const std::vector<long>& getContainerMaxIndices(const std::string& pfad) const = 0;
  // The internal field number; throws std::invalid_argument for a name
  // that is no unique field.
  virtual int getInterneFeldnummer(const std::string& uniqueName) const = 0;
  virtual bool istQuelldatenart() const = 0;
  virtual bool istEindeutigerFeldname(const std::string& name) const = 0;
  virtual bool istFeldnamenEindeutig() const = 0;
  // Throws std::invalid_argument for a path that is no container.
  virtual MetaIndexFelder getIndexFields(const std::string& pfad) const = 0;
  virtual bool istIndexFeld(const std::string& uniqueName) const = 0;
  virtual bool hatIndexFields() const = 0;
  // An empty set for a text that names no rule.
  virtual const MetaRefIdentifierIntern& getReferenzierteFelder(const std::string& regel) const = 0;
  // False for a name that names no field.
  virtual bool istExplicitlyMandatory(const std::string& name) const = 0;
  virtual std::set<std::string> getUnterelemente(const std::string& pfad) const = 0;
  virtual std::set<std::string> getContainerPfade(const std::string& pfad) const = 0;
  virtual std::set<std::string> getFeldnamen(const std::string& pfad) const = 0;
  // -2 for a name without a Usb level or naming nothing.
  virtual long getMaxUsb(const std::string& name) const = 0;
  // Null for a name that is no unique field.
  virtual const IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const = 0;
  // 0 for a name that is no unique field.
  virtual long getMaxZeile(const std::string& uniqueName) const = 0;
  virtual const MetaSortInfo& getSortInfo() const = 0;
};

}  // namespace briselrules_35_0
