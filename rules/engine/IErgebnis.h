// IErgebnis: the result sink of a validation. The rule context and the
// formal check call addFehler / addHinweis once per violation.
//
//   sink.addFehler("USt_30649", "E1", id, "Text", 1, referenziert, {}, unbestimmt);
//   if (sink.getAnzahlFehler(1) > 0) { /* stop after formal errors */ }
//
// kategorie: 1 value error ("WERT_FEHLER"), 0 omission error. The three sets
// are the referenced identifiers, an always-empty set and the referenced
// identifiers whose index is not determined; they belong to the caller and
// live only for the call.
//
// Thread-safety: one thread, the caller's, for one call.
// Ownership: the runtime never owns the sink it is given.
#pragma once

#include <string>

#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

class IErgebnis {
 public:
  virtual ~IErgebnis() = default;

  virtual void addHinweis(const std::string& regelName, const std::string& fehlerId,
                          const IIdentifier& identifier, const std::string& text, int kategorie,
                          const IIdentifierSet& referenzierteFelder, const IIdentifierSet& weitereFelder,
                          const IIdentifierSet& unbestimmteFelder) = 0;
  virtual void addFehler(const std::string& regelName, const std::string& fehlerId,
                         const IIdentifier& identifier, const std::string& text, int kategorie,
                         const IIdentifierSet& referenzierteFelder, const IIdentifierSet& weitereFelder,
                         const IIdentifierSet& unbestimmteFelder) = 0;
  // Number of errors (not hints) reported so far with that category.
  virtual int getAnzahlFehler(int kategorie) const = 0;

  // Forms with one more text in fourth place, offered to callers outside the
  // runtime (the runtime itself never calls them). By default the extra text
  // is dropped and the entry goes to the form above.
  virtual void addHinweis(const std::string& regelName, const std::string& fehlerId,
                          const IIdentifier& identifier, const std::string& zusatz, const std::string& text,
                          int kategorie, const IIdentifierSet& referenzierteFelder,
                          const IIdentifierSet& weitereFelder, const IIdentifierSet& unbestimmteFelder) {
    (void)zusatz;
    addHinweis(regelName, fehlerId, identifier, text, kategorie, referenzierteFelder, weitereFelder,
               unbestimmteFelder);
  }
  virtual void addFehler(const std::string& regelName, const std::string& fehlerId,
                         const IIdentifier& identifier, const std::string& zusatz, const std::string& text,
                         int kategorie, const IIdentifierSet& referenzierteFelder,
                         const IIdentifierSet& weitereFelder, const IIdentifierSet& unbestimmteFelder) {
    (void)zusatz;
    addFehler(regelName, fehlerId, identifier, text, kategorie, referenzierteFelder, weitereFelder,
              unbestimmteFelder);
  }
};

}  // namespace briselrules_35_0
