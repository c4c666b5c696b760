// Test set-up for field-format checks: a data kind query object with a fixed
// year and decimal separator, data whose display path is "P<name>", a
// recording sink, and a context wired to them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/engine/IDaten.h"
#include "rules/engine/IMetaDataValidierung.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/FeldWertKontext.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/RecordingErgebnis.h"

namespace ust_test {

using briselrules_35_0::IFormatDefinition;
using briselrules_35_0::IMetaFeld;
using briselrules_35_0::MetaFeldListe;
using briselrules_35_0::MetaIndexFelder;
using briselrules_35_0::MetaRefIdentifierIntern;
using briselrules_35_0::MetaSortInfo;
using briselrules_35_0::MetaZeichensatz;

class FakeMetaDataValidierung : public briselrules_35_0::IMetaDataValidierung {
 public:
  explicit FakeMetaDataValidierung(int vz = 2015, char trenner = ',') : vz_(vz), trenner_(trenner) {}
  void setzeZeichensatz(const MetaZeichensatz& z) override { zeichensatz_ = z; }
  const MetaZeichensatz& getZeichensatz() const override { return zeichensatz_; }
  const std::vector<std::string>& getUsbIndexFeldNamen() const override { return leer_; }
  const boost::gregorian::date& getVZDatum() const override { return vzDatum_; }
  std::string getAnwendung() const override { return "Test"; }
  std::string getDatenart() const override { return "50"; }
  bool istVZbasiert() const override { return true; }
  bool istEncodingUTF8() const override { return true; }
  std::string getVZText() const override { return std::to_string(vz_); }
  std::string getAppVersion() const override { return ""; }
  std::string getVersion() const override { return "1.0"; }
  char getDezimaltrenner() const override { return trenner_; }
  int getVZ() const override { return vz_; }
  std::string getPfad(const std::string& n) const override { return n; }
  std::string getUniqueName(const std::string& n) const override { return n; }
  bool istFeld(const std::string&) const override { return true; }
  bool istContainer(const std::string&) const override { return false; }
  const std::vector<long>& getMaxIndices(const IMetaFeld&) const override { return leereIndizes_; }
  const std::vector<long>& getMaxIndicesVonFeld(const std::string&) const override { return max_; }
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
  long getMaxUsb(const std::string&) const override { return -2; }
  const IFormatDefinition* getFormatDefinition(const std::string&) const override { return nullptr; }
  long getMaxZeile(const std::string&) const override { return 0; }
  const MetaSortInfo& getSortInfo() const override { return sortInfo_; }

 private:
  MetaZeichensatz zeichensatz_;
  boost::gregorian::date vzDatum_{2015, 1, 1};
  std::vector<long> leereIndizes_;
  MetaFeldListe keineFelder_;
  MetaRefIdentifierIntern keineIds_;
  MetaSortInfo sortInfo_;
  int vz_;
  char trenner_;
  std::vector<std::string> leer_;
  std::vector<long> max_{1, 1};
};

class PfadDaten : public briselrules_35_0::IDaten {
 public:
  std::string getWert(const briselrules_35_0::IIdentifier&) const override { return ""; }
  std::string getFeldBezeichnung(const briselrules_35_0::IIdentifier& id) const override {
    return "P" + id.getName();
  }
  briselrules_35_0::IDatenIterator* createIterator() const override { return nullptr; }
};

using Eintraege = std::vector<std::pair<std::string, std::string>>;

// Display information with the entries under subkey "".
inline briselrules_35_0::DarstellungsInformation info(const Eintraege& eintraege) {
  briselrules_35_0::DarstellungsInformation i;
  for (const auto& e : eintraege) i.set(e.first, "", e.second);
  return i;
}

// One check's context; konfiguration is rebuilt by setInfo.
struct FormatKontext {
  explicit FormatKontext(char standardTrenner = ',', int vz = 2015)
      : meta(vz, standardTrenner), id("F1", 1, 1, -2), trenner(standardTrenner), vz(vz) {
    setInfo(briselrules_35_0::DarstellungsInformation());
  }
  void setInfo(const briselrules_35_0::DarstellungsInformation& info) {
    konfiguration = std::make_unique<briselrules_35_0::DarstellungsKonfiguration>(trenner, info, vz);
  }
  // The context for one value.
  briselrules_35_0::FeldWertKontext fuer(const std::string& wert, bool utf8 = true,
                                         bool keineMeldung = false) {
    briselrules_35_0::FeldWertKontext k;
    k.wert = wert;
    k.identifier = &id;
    k.ergebnis = &ergebnis;
    k.keineMeldung = keineMeldung;
    k.konfiguration = konfiguration.get();
    k.daten = &daten;
    k.utf8 = utf8;
    return k;
  }

  FakeMetaDataValidierung meta;
  PfadDaten daten;
  briselrules_35_0::RtExternalIdentifier id;
  RecordingErgebnis ergebnis;
  std::unique_ptr<briselrules_35_0::DarstellungsKonfiguration> konfiguration;
  char trenner;
  int vz;
};

}  // namespace ust_test
