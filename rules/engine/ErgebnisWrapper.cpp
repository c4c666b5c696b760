/*
 * Keeps a record of each hint and error, then hands the call with all its arguments to the wrapped
 * sink if there is one. The record leaves out the three identifier sets, which only the wrapped
 * sink receives. Counting is left to that sink and does not use the record.
 */
#include "rules/engine/ErgebnisWrapper.h"

namespace briselrules_35_0 {

void ErgebnisWrapper::addHinweis(const std::string& regelName, const std::string& fehlerId,
                                 const IIdentifier& identifier, const std::string& text, int kategorie,
                                 const IIdentifierSet& referenzierteFelder,
                                 const IIdentifierSet& weitereFelder,
                                 const IIdentifierSet& unbestimmteFelder) {
  // Recorded before forwarding, so the entry is kept even if the wrapped sink throws.
  eintraege_.push_back({regelName, fehlerId, RtExternalIdentifier(identifier), text, kategorie, false});
  if (ergebnis_ != nullptr) {
    ergebnis_->addHinweis(regelName, fehlerId, identifier, text, kategorie, referenzierteFelder,
                          weitereFelder, unbestimmteFelder);
  }
}

void ErgebnisWrapper::addFehler(const std::string& regelName, const std::string& fehlerId,
                                const IIdentifier& identifier, const std::string& text, int kategorie,
                                const IIdentifierSet& referenzierteFelder,
                                const IIdentifierSet& weitereFelder,
                                const IIdentifierSet& unbestimmteFelder) {
  eintraege_.push_back({regelName, fehlerId, RtExternalIdentifier(identifier), text, kategorie, true});
  if (ergebnis_ != nullptr) {
    ergebnis_->addFehler(regelName, fehlerId, identifier, text, kategorie, referenzierteFelder, weitereFelder,
                         unbestimmteFelder);
  }
}

int ErgebnisWrapper::getAnzahlFehler(int kategorie) const {
  // Without a wrapped sink the answer is 0, even when errors have been recorded.
  return ergebnis_ != nullptr ? ergebnis_->getAnzahlFehler(kategorie) : 0;
}

}  // namespace briselrules_35_0
