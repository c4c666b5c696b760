// Meta data of a data kind, queried by key text: the data kind itself, its
// fields, containers, rules and the units of a data take-over. A caller asks
// an entity for a key and receives a boost::any whose type the key fixes
// (MetaWerte.h names those types); an allowed key without a value answers an
// empty any, a key outside the entity's set throws
// SchluesselNichtDefiniertException.
//
//   const boost::any& v = container.getWert(KEY_MaxIndex);
//   if (!v.empty()) maxIndex = boost::any_cast<MetaMaxIndex>(v);
//
// Thread-safety: entities are read-only once the data-kind meta data is
// built; any number of threads may read them.
// Ownership: the data-kind meta data owns every entity; pointers handed out
// by queries stay valid as long as it lives.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <boost/any.hpp>

namespace briselrules_35_0 {

class DarstellungsInformation;
class IDefdatenSteuernummer;
class IMetaFeld;

class IMetaEntity {
 public:
  virtual ~IMetaEntity() = default;
  virtual const std::set<std::string>& getSchluessel() const = 0;
  virtual const std::string& getName() const = 0;
  virtual const boost::any& getWert(const std::string& schluessel) const = 0;
};

class IMetaDatenartVZApp : public IMetaEntity {
 public:
  virtual boost::any getWertParams(const std::string& schluessel,
                                   const std::vector<boost::any>& parameter) const = 0;
  // Reserved query of the interface; the runtime's data kinds answer false.
  virtual bool hatErweiterteMetadaten() const { return false; }
  // The field that getWertParams("MetaFeld", {name}) answers, without a
  // boost::any per query (a reader asks once per value); null for none.
  virtual const IMetaFeld* findeMetaFeld(const std::string& name) const;
};

class IMetaFeld : public IMetaEntity {
 public:
  virtual const std::string& getSbKzText(const std::vector<int>& indizes, const std::string& wert) const = 0;
  virtual boost::any getWertParams(const std::string& schluessel,
                                   const std::vector<boost::any>& parameter) const = 0;
  virtual const std::string& getSbKz(const std::vector<int>& indizes, const std::string& wert) const = 0;
  // Checks the value against the display information (may be null) and
  // converts it to the displayed form (nachOberflaeche) or back.
  virtual std::string convert(const std::string& wert, const DarstellungsInformation* info,
                              bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const = 0;
  // The text of getWert("PfadName") without a key look-up; null when that
  // answers an empty any, boost::bad_any_cast when it is no text.
  virtual const std::string* findePfadName() const {
    const boost::any& pfad = getWert("PfadName");
    return pfad.empty() ? nullptr : &boost::any_cast<const std::string&>(pfad);
  }
};

inline const IMetaFeld* IMetaDatenartVZApp::findeMetaFeld(const std::string& name) const {
  const boost::any antwort = getWertParams("MetaFeld", std::vector<boost::any>{boost::any(name)});
  return antwort.empty() ? nullptr : boost::any_cast<const IMetaFeld*>(antwort);
}

class IMetaContainer : public IMetaEntity {};

class IMetaRegel : public IMetaEntity {
 public:
  virtual boost::any getWertParams(const std::string& schluessel,
                                   const std::vector<boost::any>& parameter) const = 0;
};

class IMetaZuordnung : public IMetaEntity {};

}  // namespace briselrules_35_0
