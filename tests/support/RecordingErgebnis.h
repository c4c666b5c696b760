// Test result sink: records every call with its arguments (identifiers
// copied), in order.
#pragma once

#include <string>
#include <vector>

#include "rules/engine/IErgebnis.h"
#include "rules/values/RtExternalIdentifier.h"

namespace briselrules_35_0::testing {

struct ErgebnisAufruf {
  bool istFehler;
  std::string regelName, fehlerId;
  RtExternalIdentifier identifier;
  std::string text;
  int kategorie;
  std::size_t anzahlReferenziert, anzahlWeitere, anzahlUnbestimmt;
};

class RecordingErgebnis : public IErgebnis {
 public:
  using IErgebnis::addFehler;
  using IErgebnis::addHinweis;

  void addHinweis(const std::string& regel, const std::string& id, const IIdentifier& ident,
                  const std::string& text, int kategorie, const IIdentifierSet& ref,
                  const IIdentifierSet& weitere, const IIdentifierSet& unbestimmt) override {
    aufrufe.push_back({false, regel, id, RtExternalIdentifier(ident), text, kategorie, ref.size(),
                       weitere.size(), unbestimmt.size()});
  }
  void addFehler(const std::string& regel, const std::string& id, const IIdentifier& ident,
                 const std::string& text, int kategorie, const IIdentifierSet& ref,
                 const IIdentifierSet& weitere, const IIdentifierSet& unbestimmt) override {
    aufrufe.push_back({true, regel, id, RtExternalIdentifier(ident), text, kategorie, ref.size(),
                       weitere.size(), unbestimmt.size()});
  }
  int getAnzahlFehler(int kategorie) const override {
    int n = 0;
    for (const ErgebnisAufruf& a : aufrufe) n += a.istFehler && a.kategorie == kategorie;
    return n;
  }

  std::vector<ErgebnisAufruf> aufrufe;
};

}  // namespace briselrules_35_0::testing
