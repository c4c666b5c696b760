// Test result sink: records every call with its arguments (identifiers
// copied), in order.
#pragma once

#include <string>
#include <vector>

#include "rules/engine/IErgebnis.h"
#include "rules/values/RtExternalIdentifier.h"

namespace ust_test {

// Collects reported errors and hints so that a test can compare them afterwards. Both overrides
// append to one list, where istFehler tells them apart, so their relative order is kept. Of the
// three identifier sets only the sizes survive, not the members.
struct ErgebnisAufruf {
  bool istFehler;
  std::string regelName, fehlerId;
  briselrules_35_0::RtExternalIdentifier identifier;
  std::string text;
  int kategorie;
  std::size_t anzahlReferenziert, anzahlWeitere, anzahlUnbestimmt;
};

// The using declarations keep further base overloads callable, which the overrides below would
// otherwise hide.
class RecordingErgebnis : public briselrules_35_0::IErgebnis {
 public:
  using briselrules_35_0::IErgebnis::addFehler;
  using briselrules_35_0::IErgebnis::addHinweis;

  void addHinweis(const std::string& regel, const std::string& id, const briselrules_35_0::IIdentifier& ident,
                  const std::string& text, int kategorie, const briselrules_35_0::IIdentifierSet& ref,
                  const briselrules_35_0::IIdentifierSet& weitere,
                  const briselrules_35_0::IIdentifierSet& unbestimmt) override {
    // The values are matched to the fields of ErgebnisAufruf by position; swapping the two leading
    // strings or the three sizes would still compile.
    aufrufe.push_back({false, regel, id, briselrules_35_0::RtExternalIdentifier(ident), text, kategorie,
                       ref.size(), weitere.size(), unbestimmt.size()});
  }
  void addFehler(const std::string& regel, const std::string& id, const briselrules_35_0::IIdentifier& ident,
                 const std::string& text, int kategorie, const briselrules_35_0::IIdentifierSet& ref,
                 const briselrules_35_0::IIdentifierSet& weitere,
                 const briselrules_35_0::IIdentifierSet& unbestimmt) override {
    aufrufe.push_back({true, regel, id, briselrules_35_0::RtExternalIdentifier(ident), text, kategorie,
                       ref.size(), weitere.size(), unbestimmt.size()});
  }
  int getAnzahlFehler(int kategorie) const override {
    int n = 0;
    // Each match adds 1. With errors of category 1, 1 and 2 and a hint of category 1, asking for 1
    // gives 2.
    for (const ErgebnisAufruf& a : aufrufe) n += a.istFehler && a.kategorie == kategorie;
    return n;
  }

  std::vector<ErgebnisAufruf> aufrufe;
};

}  // namespace ust_test
