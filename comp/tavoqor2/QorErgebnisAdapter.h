// QorErgebnisAdapter: the result sink of one validation run. Every error or
// hint the rules runtime reports becomes a RegelpruefungsMeldung of the
// call's BearbeiteVorgangErgebnis, filled from the block and the reported
// identifier; the adapter counts what it added in this run.
//
//   QorErgebnisAdapter ergebnis(request, block, result, feldnamenEindeutig);
//   validator.checkAll(block, {}, ergebnis, modus, logger);
//   if (ergebnis.getAnzahlFehlerGesamt() > 0) return 610001002;
//
// In test mode an error with the id "testIDNummer" is dropped; the rule does
// not apply to hints.
// Ownership: request, block and result stay the caller's and outlive the
// adapter. Thread-safety: one run, one thread.
#pragma once

#include <string>

#include "comp/tavoqor2/BearbeiteVorgangErgebnis.h"
#include "comp/tavoqor2/QORDaten.h"
#include "host/ICase.h"
#include "rules/engine/IErgebnis.h"

namespace tavo {
namespace qor2 {

class QorErgebnisAdapter : public briselrules_35_0::IErgebnis {
 public:
  QorErgebnisAdapter(const plugin2::iface::IRequest& request, const QORDaten& daten,
                     BearbeiteVorgangErgebnis& ergebnis, bool feldnamenEindeutig);

  using briselrules_35_0::IErgebnis::addFehler;
  using briselrules_35_0::IErgebnis::addHinweis;
  void addHinweis(const std::string& regelName, const std::string& fehlerId,
                  const briselrules_35_0::IIdentifier& identifier, const std::string& text, int kategorie,
                  const briselrules_35_0::IIdentifierSet& referenzierteFelder,
                  const briselrules_35_0::IIdentifierSet& weitereFelder,
                  const briselrules_35_0::IIdentifierSet& unbestimmteFelder) override;
  void addFehler(const std::string& regelName, const std::string& fehlerId,
                 const briselrules_35_0::IIdentifier& identifier, const std::string& text, int kategorie,
                 const briselrules_35_0::IIdentifierSet& referenzierteFelder,
                 const briselrules_35_0::IIdentifierSet& weitereFelder,
                 const briselrules_35_0::IIdentifierSet& unbestimmteFelder) override;
  // The errors of class 0 or 1 added in this run; 0 for any other class.
  int getAnzahlFehler(int kategorie) const override;

  int getAnzahlHinweise() const { return hinweise_; }
  // Errors of both classes.
  int getAnzahlFehlerGesamt() const { return fehlerKlasse0_ + fehlerKlasse1_; }

  // The record of one reported entry.
  RegelpruefungsMeldung meldung(const std::string& regelName, const std::string& id,
                                const briselrules_35_0::IIdentifier& identifier,
                                const std::string& text) const;

 private:
  bool feldnamenEindeutig_;
  bool testmodus_;
  const QORDaten& daten_;
  BearbeiteVorgangErgebnis& ergebnis_;
  int hinweise_ = 0;
  int fehlerKlasse0_ = 0;
  int fehlerKlasse1_ = 0;
};

}  // namespace qor2
}  // namespace tavo
