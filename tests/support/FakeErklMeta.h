// A small meta model for the plug-in's readers and data model: fields found
// by number for "MetaFeld", each answering "PfadName" (empty when the field
// has no path). Unknown numbers give a null field, as the real model does.
//
//   FakeErklMeta meta;
//   meta.feld("3000601", "/USt2A/Allgemeine_Angaben/3000601");
#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "rules/engine/IMetaEntity.h"

namespace ust_test {

class FakeErklMetaFeld : public briselrules_35_0::IMetaFeld {
 public:
  FakeErklMetaFeld(std::string name, std::string pfad) : name_(std::move(name)) {
    if (!pfad.empty()) pfad_ = pfad;
  }
  const std::set<std::string>& getSchluessel() const override { return schluessel_; }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& k) const override {
    if (k == "PfadName") return pfad_;
    if (k == "Name") return leer_;
    throw std::runtime_error("Schluessel " + k + " nicht definiert");
  }
  const std::string& getSbKzText(const std::vector<int>&, const std::string&) const override { return text_; }
  boost::any getWertParams(const std::string& k, const std::vector<boost::any>&) const override {
    return getWert(k);
  }
  const std::string& getSbKz(const std::vector<int>&, const std::string&) const override { return text_; }
  std::string convert(const std::string& wert, const briselrules_35_0::DarstellungsInformation*, bool,
                      const briselrules_35_0::IDefdatenSteuernummer*) const override {
    return wert;
  }

 private:
  std::set<std::string> schluessel_{"PfadName", "Name"};
  std::string name_;
  boost::any pfad_;
  boost::any leer_;
  std::string text_;
};

class FakeErklMeta : public briselrules_35_0::IMetaDatenartVZApp {
 public:
  // Adds a field; an empty path leaves its "PfadName" without value.
  void feld(const std::string& nr, const std::string& pfad) {
    felder_[nr] = std::make_unique<FakeErklMetaFeld>(nr, pfad);
  }
  const std::set<std::string>& getSchluessel() const override { return schluessel_; }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string&) const override { return leer_; }
  boost::any getWertParams(const std::string& k, const std::vector<boost::any>& p) const override {
    if (k != "MetaFeld") return boost::any();
    if (p.size() != 1) throw std::runtime_error("MetaFeld erwartet genau einen Parameter");
    ++anfragen;
    auto it = felder_.find(boost::any_cast<std::string>(p[0]));
    return boost::any(
        static_cast<const briselrules_35_0::IMetaFeld*>(it == felder_.end() ? nullptr : it->second.get()));
  }

  mutable int anfragen = 0;

 private:
  std::set<std::string> schluessel_;
  std::string name_ = "fake";
  boost::any leer_;
  std::map<std::string, std::unique_ptr<FakeErklMetaFeld>> felder_;
};

}  // namespace ust_test
