// Test stand-ins of a source data kind's generated take-over module: a
// definition set that answers configured evaluations and records every
// werteAus call in order, a source validator that records its runs and
// reports configured errors, and source meta data that answers the field
// look-ups of a real data kind and names a target data kind.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/engine/Datenuebernahme.h"
#include "rules/engine/Einfuelldaten.h"
#include "rules/engine/IDaten.h"
#include "rules/engine/IErgebnis.h"
#include "rules/engine/IQOValidator.h"
#include "rules/engine/MetaEntity.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/values/RtExternalIdentifier.h"

namespace ust_test {

// "Name[i,j]", with "Usb" appended when asked.
inline std::string identifierText(const briselrules_35_0::IIdentifier& id, bool mitUsb = false) {
  std::string t = id.getName() + "[";
  for (std::size_t i = 0; i < id.getIndizes().size(); ++i)
    t += (i ? "," : "") + std::to_string(id.getIndizes()[i]);
  return t + "]" + (mitUsb ? std::to_string(id.getUsb()) : std::string());
}

// A source module's validator: records each full check (conditions, mode)
// and reports the configured errors.
class FakeQuellValidator : public briselrules_35_0::IQOValidator {
 public:
  struct Meldung {
    std::string fehlerId;
    int kategorie;
  };
  struct Lauf {
    std::size_t anzahlBedingungen;
    std::int32_t pruefungsart, regelart;
  };
  void checkAll(const briselrules_35_0::IDaten&, const briselrules_35_0::ApplikationsBedingungen& bedingungen,
                briselrules_35_0::IErgebnis& ergebnis, const briselrules_35_0::ValidierungsModus& modus,
                const briselrules_35_0::ILogger&) override {
    laeufe.push_back({bedingungen.size(), modus.pruefungsart, modus.regelart});
    for (const Meldung& m : meldungen)
      ergebnis.addFehler("R", m.fehlerId, briselrules_35_0::RtExternalIdentifier("F", {1, 1}, -2), "Text",
                         m.kategorie, {}, {}, {});
  }
  void check(const briselrules_35_0::IDaten&, const std::set<const briselrules_35_0::IIdentifier*>&,
             const briselrules_35_0::ApplikationsBedingungen&, briselrules_35_0::IErgebnis&,
             const briselrules_35_0::ValidierungsModus&, const briselrules_35_0::ILogger&) override {
    ADD_FAILURE() << "the take-over runs only full checks";
  }
  const briselrules_35_0::IMetaDatenartVZApp* getMetaDaten() override { return nullptr; }
  boost::any getWert(const std::string&) const override { return boost::any(); }

  std::vector<Meldung> meldungen;
  std::vector<Lauf> laeufe;
};

class FakeDatenuebernahmeDefinition : public briselrules_35_0::IDatenuebernahmeDefinition {
 public:
  briselrules_35_0::ZuordnungsAuswertung werteAus(int nummer, const briselrules_35_0::InterneWerte& quelle,
                                                  const briselrules_35_0::InterneWerte& ziel) const override {
    aufrufe.push_back({nummer, quelle.size(), ziel.size()});
    const auto it = auswertungen.find(nummer);
    return it == auswertungen.end() ? briselrules_35_0::ZuordnungsAuswertung() : it->second;
  }
  void getZuordnungsDefinitionen(
      std::vector<const briselrules_35_0::ZuordnungsDefinition*>& liste) const override {
    for (const auto& d : definitionen) liste.push_back(d.get());
  }
  const briselrules_35_0::IMetaDatenartVZApp* getQuellMetaDaten() const override { return quellMeta; }
  briselrules_35_0::IQOValidator* getQuellValidator() const override { return validator; }

  struct Aufruf {
    int nummer;
    std::size_t anzahlQuelle, anzahlZiel;
  };
  std::vector<std::unique_ptr<briselrules_35_0::ZuordnungsDefinition>> definitionen;
  std::map<int, briselrules_35_0::ZuordnungsAuswertung> auswertungen;
  const briselrules_35_0::IMetaDatenartVZApp* quellMeta = nullptr;
  briselrules_35_0::IQOValidator* validator = nullptr;
  mutable std::vector<Aufruf> aufrufe;
};

// Answers "MetaFeld", "Feldnamen_Eindeutig" and "EncodingUTF8" from a real
// data kind and "ZielDatenart" with the given target.
class FakeQuellDatenart : public briselrules_35_0::IMetaDatenartVZApp {
 public:
  FakeQuellDatenart(const briselrules_35_0::IMetaDatenartVZApp& felder,
                    const briselrules_35_0::IMetaDatenartVZApp* ziel)
      : felder_(felder), ziel_(briselrules_35_0::MetaZielDatenart(ziel)) {}
  const std::set<std::string>& getSchluessel() const override { return felder_.getSchluessel(); }
  const std::string& getName() const override { return felder_.getName(); }
  const boost::any& getWert(const std::string& k) const override {
    return k == briselrules_35_0::KEY_ZielDatenart ? ziel_ : felder_.getWert(k);
  }
  boost::any getWertParams(const std::string& k, const std::vector<boost::any>& p) const override {
    return felder_.getWertParams(k, p);
  }

 private:
  const briselrules_35_0::IMetaDatenartVZApp& felder_;
  boost::any ziel_;
};

}  // namespace ust_test
