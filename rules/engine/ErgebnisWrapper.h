// ErgebnisWrapper: a result sink that records every entry (for the test-case
// dump of a run) and passes it on unchanged to the wrapped sink.
//
//   ErgebnisWrapper wrapper(&callerSink);
//   run(&wrapper);
//   for (const ErgebnisEintrag& e : wrapper.getEintraege()) dump(e);
//
// Thread-safety: one thread, the run's.
// Ownership: the wrapped sink is not owned; the entries are.
#pragma once

#include <string>
#include <vector>

#include "rules/engine/IErgebnis.h"
#include "rules/values/RtExternalIdentifier.h"

namespace briselrules_35_0 {

struct ErgebnisEintrag {
  std::string regelName;
  std::string fehlerId;
  RtExternalIdentifier identifier;
  std::string text;
  int kategorie;
  bool istFehler;
};

class ErgebnisWrapper : public IErgebnis {
 public:
  explicit ErgebnisWrapper(IErgebnis* ergebnis) : ergebnis_(ergebnis) {}

  using IErgebnis::addFehler;
  using IErgebnis::addHinweis;
  void addHinweis(const std::string& regelName, const std::string& fehlerId, const IIdentifier& identifier,
                  const std::string& text, int kategorie, const IIdentifierSet& referenzierteFelder,
                  const IIdentifierSet& weitereFelder, const IIdentifierSet& unbestimmteFelder) override;
  void addFehler(const std::string& regelName, const std::string& fehlerId, const IIdentifier& identifier,
                 const std::string& text, int kategorie, const IIdentifierSet& referenzierteFelder,
                 const IIdentifierSet& weitereFelder, const IIdentifierSet& unbestimmteFelder) override;
  int getAnzahlFehler(int kategorie) const override;

  const std::vector<ErgebnisEintrag>& getEintraege() const { return eintraege_; }

 private:
  IErgebnis* ergebnis_;
  std::vector<ErgebnisEintrag> eintraege_;
};

}  // namespace briselrules_35_0
