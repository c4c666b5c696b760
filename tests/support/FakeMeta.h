// Test meta entities: a field that answers the field keys from a map it is
// given, and a data kind that finds such fields by name for "MetaFeld".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rules/engine/MetaEntity.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"

namespace ust_test {

// Answers meta queries out of a real MetaEntity, so key handling is that of the rules engine and
// only the lookup of fields is imitated. A test builds fields, sets further keys on them and
// registers them with a data kind, which then hands out pointers to those same objects. Because
// nothing is copied on registration, a key set later on a field is seen through the data kind too.
class FakeMetaFeld : public briselrules_35_0::IMetaFeld {
 public:
  FakeMetaFeld(const std::string& name, const std::string& pfad, const std::string& uniqueName)
      : entity_(briselrules_35_0::kFeldSchluessel), name_(name) {
    entity_.setzeWert(briselrules_35_0::KEY_Name, briselrules_35_0::MetaText(name));
    entity_.setzeWert(briselrules_35_0::KEY_PfadName, briselrules_35_0::MetaText(pfad));
    entity_.setzeWert(briselrules_35_0::KEY_UniqueName, briselrules_35_0::MetaText(uniqueName));
  }
  // Sets a field key.
  void setze(const std::string& k, boost::any v) { entity_.setzeWert(k, std::move(v)); }

  const std::set<std::string>& getSchluessel() const override { return entity_.getSchluessel(); }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& k) const override { return entity_.getWert(k); }
  const std::string& getSbKzText(const std::vector<int>&, const std::string&) const override { return leer_; }
  // The parameters are ignored: the caller gets a copy of what getWert answers for the key.
  boost::any getWertParams(const std::string& k, const std::vector<boost::any>&) const override {
    return getWert(k);
  }
  const std::string& getSbKz(const std::vector<int>&, const std::string&) const override { return leer_; }
  std::string convert(const std::string& wert, const briselrules_35_0::DarstellungsInformation*, bool,
                      const briselrules_35_0::IDefdatenSteuernummer*) const override {
    return wert;
  }

 private:
  briselrules_35_0::MetaEntity entity_;
  std::string name_;
  std::string leer_;
};

class FakeMetaDatenart : public briselrules_35_0::IMetaDatenartVZApp {
 public:
  FakeMetaDatenart() : entity_(briselrules_35_0::kDatenartSchluessel) {}
  // Stores only the address, so the field must outlive this object and must not be a temporary. A
  // second field of the same name replaces the first.
  void fuegeHinzu(const FakeMetaFeld& feld) { felder_[feld.getName()] = &feld; }

  const std::set<std::string>& getSchluessel() const override { return entity_.getSchluessel(); }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& k) const override { return entity_.getWert(k); }
  boost::any getWertParams(const std::string& k, const std::vector<boost::any>& p) const override {
    // Another key or a wrong number of parameters gives an empty any, whereas an unknown field
    // name below gives an any that holds a null pointer. Callers can tell the two apart with
    // empty().
    if (k != briselrules_35_0::KEY_MetaFeld || p.size() != 1) return boost::any();
    // The parameter must hold a std::string; any other type, even a const char*, makes any_cast
    // throw bad_any_cast.
    auto it = felder_.find(boost::any_cast<std::string>(p[0]));
    return briselrules_35_0::MetaFeldZeiger(it == felder_.end() ? nullptr : it->second);
  }

 private:
  briselrules_35_0::MetaEntity entity_;
  std::string name_ = "fake";
  std::map<std::string, const briselrules_35_0::IMetaFeld*> felder_;
};

}  // namespace ust_test
