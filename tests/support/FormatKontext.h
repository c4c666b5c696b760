// Test set-up for field-format checks: a data kind query object with a fixed
// year and decimal separator, data whose display path is "P<name>", a
// recording sink, and a context wired to them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/engine/IDaten.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/FeldWertKontext.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/RecordingErgebnis.h"
#include "tests/support/StandardMetaDataValidierung.h"

namespace ust_test {

// Lets a field-format check run without real tables or data. FormatKontext owns the fakes, and
// fuer() hands out a FeldWertKontext whose pointers lead to its identifier, sink, data and
// configuration; what the check reports can then be read from ergebnis. A FormatKontext must
// therefore outlive the contexts taken from it. meta is not wired in by fuer(), so a test that
// needs it passes it on itself.
class FakeMetaDataValidierung : public StandardMetaDataValidierung {
 public:
  explicit FakeMetaDataValidierung(int vz = 2015, char trenner = ',') : vz_(vz), trenner_(trenner) {}
  const std::vector<std::string>& getUsbIndexFeldNamen() const override { return leer_; }
  std::string getAnwendung() const override { return "Test"; }
  std::string getDatenart() const override { return "50"; }
  bool istVZbasiert() const override { return true; }
  bool istEncodingUTF8() const override { return true; }
  std::string getVZText() const override { return std::to_string(vz_); }
  std::string getAppVersion() const override { return ""; }
  char getDezimaltrenner() const override { return trenner_; }
  int getVZ() const override { return vz_; }
  std::string getPfad(const std::string& n) const override { return n; }
  std::string getUniqueName(const std::string& n) const override { return n; }
  bool istFeld(const std::string&) const override { return true; }
  const std::vector<long>& getMaxIndicesVonFeld(const std::string&) const override { return max_; }
  long getMaxUsb(const std::string&) const override { return -2; }

 private:
  int vz_;
  char trenner_;
  // Both vectors are members because the getters return them by reference; a local would dangle.
  std::vector<std::string> leer_;
  std::vector<long> max_{1, 1};
};

class PfadDaten : public briselrules_35_0::IDaten {
 public:
  std::string getWert(const briselrules_35_0::IIdentifier&) const override { return ""; }
  std::string getFeldBezeichnung(const briselrules_35_0::IIdentifier& id) const override {
    // The prefix shows which name a message used: for the name "F1" this gives "PF1", while
    // getPfad of the fake meta data returns "F1" unchanged.
    return "P" + id.getName();
  }
  // There is nothing to iterate over, so this object only suits checks that look at single values.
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
  // The order of year and separator is reversed between this constructor and that of meta. Since
  // char and int convert into each other, a swap would compile unnoticed.
  explicit FormatKontext(char standardTrenner = ',', int vz = 2015)
      : meta(vz, standardTrenner), id("F1", 1, 1, -2), trenner(standardTrenner), vz(vz) {
    // Gives konfiguration an object from the start, so fuer() also works when a test never calls
    // setInfo.
    setInfo(briselrules_35_0::DarstellungsInformation());
  }
  void setInfo(const briselrules_35_0::DarstellungsInformation& info) {
    // Destroys the previous configuration, so a context fetched earlier holds a dangling pointer
    // and must be fetched again. A later change to trenner or vz takes effect only through this
    // call, and meta keeps its constructor values.
    konfiguration = std::make_unique<briselrules_35_0::DarstellungsKonfiguration>(trenner, info, vz);
  }
  // The context for one value.
  briselrules_35_0::FeldWertKontext fuer(const std::string& wert, bool utf8 = true,
                                         bool keineMeldung = false) {
    briselrules_35_0::FeldWertKontext k;
    k.wert = wert;
    k.identifier = &id;
    // The sink is shared by all contexts of this object, so entries of successive checks add up
    // until the test clears them.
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
