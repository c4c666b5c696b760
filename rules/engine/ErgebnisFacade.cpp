/*
 * Collects hints and errors in one list, in call order, and answers counts by scanning it. Both
 * add methods build the same kind of entry and differ only in its art mark; the three identifier
 * sets are dropped. Counts compare the category alone.
 */
#include "rules/engine/ErgebnisFacade.h"

#include <algorithm>

namespace briselrules_35_0 {
namespace {

RtInternalIdentifier alsIntern(const IIdentifier& identifier) {
  return RtInternalIdentifier(identifier.getName(), identifier.getIndizes(), identifier.getUsb());
}

}  // namespace

void ErgebnisFacade::addHinweis(const std::string& regelName, const std::string& fehlerId,
                                const IIdentifier& identifier, const std::string& text, int kategorie,
                                const IIdentifierSet&, const IIdentifierSet&, const IIdentifierSet&) {
  // The braces follow the struct's field order, fehlerId before regelName; both are strings, so a
  // swap would still compile.
  fuegeEintragHinzu(
      {fehlerId, ErgebnisFacadeEintrag::kHinweis, regelName, text, alsIntern(identifier), kategorie});
}

void ErgebnisFacade::addFehler(const std::string& regelName, const std::string& fehlerId,
                               const IIdentifier& identifier, const std::string& text, int kategorie,
                               const IIdentifierSet&, const IIdentifierSet&, const IIdentifierSet&) {
  fuegeEintragHinzu(
      {fehlerId, ErgebnisFacadeEintrag::kFehler, regelName, text, alsIntern(identifier), kategorie});
}

int ErgebnisFacade::getAnzahlFehler(int kategorie) const { return getAnzahlMitText("", kategorie); }

int ErgebnisFacade::getAnzahlMitText(const std::string&, int kategorie) const {
  // Entries of categories 1, 2 and 2 give 2 for kategorie 2 and 0 for kategorie 3.
  return static_cast<int>(
      std::count_if(eintraege_.begin(), eintraege_.end(),
                    [&](const ErgebnisFacadeEintrag& e) { return e.kategorie == kategorie; }));
}

}  // namespace briselrules_35_0
