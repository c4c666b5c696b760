// Test stand-ins of a source data kind's generated take-over module: a
// definition set that answers configured evaluations and records every
// werteAus call in order, a source validator that records its runs and
// reports configured errors, and source meta data that answers the field
// look-ups of a real data kind and names a target data kind.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/engine/Datenuebernahme.h"
#include "rules/engine/Einfuelldaten.h"
#include "rules/engine/IDaten.h"
#include "rules/engine/IErgebnis.h"
#include "rules/engine/MetaEntity.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/values/RtExternalIdentifier.h"

namespace ust_test {

// "Name[i,j]", with "Usb" appended when asked.
inline std::string identifierText(const briselrules_35_0::IIdentifier& id, bool mitUsb = false) {
  std::string t = id.getName() + "[";
  for (std::size_t i = 0; i < id.getIndizes().size(); ++i)
    t += (i ? "," : "") + std::to_string(id.getIndizes()[i]);
  return t + "]" + (mitUsb ? std::to_string(id.getUsb()) : std::string());
}

class FakeQuellValidator : public briselrules_35_0::IQuellValidator {
 public:
  struct Meldung {
    std::string fehlerId;
    int kategorie;
  };
  void checkAll(const briselrules_35_0::IDaten&, briselrules_35_0::IErgebnis& ergebnis,
                const briselrules_35_0::ILogger&) override {
    ++laeufe;
    for (const Meldung& m : meldungen)
      ergebnis.addFehler("R", m.fehlerId, briselrules_35_0::RtExternalIdentifier("F", {1, 1}, -2), "Text",
                         m.kategorie, {}, {}, {});
  }
  std::vector<Meldung> meldungen;
  int laeufe = 0;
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
  briselrules_35_0::IQuellValidator* getQuellValidator() const override { return validator; }

  struct Aufruf {
    int nummer;
    std::size_t anzahlQuelle, anzahlZiel;
  };
  std::vector<std::unique_ptr<briselrules_35_0::ZuordnungsDefinition>> definitionen;
  std::map<int, briselrules_35_0::ZuordnungsAuswertung> auswertungen;
  const briselrules_35_0::IMetaDatenartVZApp* quellMeta = nullptr;
  briselrules_35_0::IQuellValidator* validator = nullptr;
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
