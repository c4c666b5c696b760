// Stand-in meta query object: one maximum-index list for every field, unique
// names "U" + path, paths "/P/" + name, MaxUSB per name; records the names
// asked for the maximum-index list.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rules/engine/IMetaDataValidierung.h"

namespace ust_test {

using briselrules_35_0::IFormatDefinition;
using briselrules_35_0::IMetaFeld;
using briselrules_35_0::MetaFeldListe;
using briselrules_35_0::MetaIndexFelder;
using briselrules_35_0::MetaRefIdentifierIntern;
using briselrules_35_0::MetaSortInfo;
using briselrules_35_0::MetaZeichensatz;

class FakeMetaIndizes : public briselrules_35_0::IMetaDataValidierung {
 public:
  explicit FakeMetaIndizes(std::vector<long> max = {}) : max_(std::move(max)) {}
  void setzeZeichensatz(const MetaZeichensatz& z) override { zeichensatz_ = z; }
  const MetaZeichensatz& getZeichensatz() const override { return zeichensatz_; }
  const std::vector<std::string>& getUsbIndexFeldNamen() const override { return usbIndexFelder; }
  const boost::gregorian::date& getVZDatum() const override { return vzDatum_; }
  std::string getAnwendung() const override { return "Anwendung"; }
  std::string getDatenart() const override { return "Datenart"; }
  bool istVZbasiert() const override { return vzBasiert; }
  bool istEncodingUTF8() const override { return true; }
  std::string getVZText() const override { return "2015"; }
  std::string getAppVersion() const override { return "1.2"; }
  std::string getVersion() const override { return "1.0"; }
  char getDezimaltrenner() const override { return ','; }
  int getVZ() const override { return 2015; }
  std::string getPfad(const std::string& n) const override { return "/P/" + n; }
  std::string getUniqueName(const std::string& n) const override { return "U" + n; }
  bool istFeld(const std::string& n) const override { return n != "Container"; }
  bool istContainer(const std::string&) const override { return false; }
  const std::vector<long>& getMaxIndices(const IMetaFeld&) const override { return leereIndizes_; }
  const std::vector<long>& getMaxIndicesVonFeld(const std::string& n) const override {
    gefragt.push_back(n);
    return max_;
  }
  const std::vector<long>& getContainerMaxIndices(const std::string&) const override { return leereIndizes_; }
  int getInterneFeldnummer(const std::string&) const override { return 0; }
  bool istQuelldatenart() const override { return false; }
  bool istEindeutigerFeldname(const std::string&) const override { return true; }
  bool istFeldnamenEindeutig() const override { return true; }
  MetaIndexFelder getIndexFields(const std::string&) const override { return &keineFelder_; }
  bool istIndexFeld(const std::string&) const override { return false; }
  bool hatIndexFields() const override { return false; }
  const MetaRefIdentifierIntern& getReferenzierteFelder(const std::string&) const override {
    return keineIds_;
  }
  bool istExplicitlyMandatory(const std::string&) const override { return false; }
  std::set<std::string> getUnterelemente(const std::string&) const override { return {}; }
  std::set<std::string> getContainerPfade(const std::string&) const override { return {}; }
  std::set<std::string> getFeldnamen(const std::string&) const override { return {}; }
  long getMaxUsb(const std::string& n) const override {
    const auto it = maxUsb.find(n);
    return it == maxUsb.end() ? -2 : it->second;
  }
  const IFormatDefinition* getFormatDefinition(const std::string&) const override { return nullptr; }
  long getMaxZeile(const std::string&) const override { return 0; }
  const MetaSortInfo& getSortInfo() const override { return sortInfo_; }

  bool vzBasiert = true;
  std::vector<std::string> usbIndexFelder;
  std::map<std::string, long> maxUsb;
  mutable std::vector<std::string> gefragt;

 private:
  MetaZeichensatz zeichensatz_;
  boost::gregorian::date vzDatum_{2015, 1, 1};
  std::vector<long> leereIndizes_;
  MetaFeldListe keineFelder_;
  MetaRefIdentifierIntern keineIds_;
  MetaSortInfo sortInfo_;
  std::vector<long> max_;
};

}  // namespace ust_test
