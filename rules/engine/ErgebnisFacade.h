// ErgebnisFacade: an in-memory result sink for the runtime's throw-away runs
// (the single-value validation of one field): it keeps every entry in order.
//
//   ErgebnisFacade ergebnis;
//   validiere(&ergebnis);
//   if (!ergebnis.getEintraege().empty()) text = ergebnis.getEintraege()[0].text;
//
// Note: getAnzahlFehler counts hints of the category as well.
// Thread-safety: one thread. Ownership: owns its entries.
#pragma once

#include <string>
#include <vector>

#include "rules/engine/IErgebnis.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

struct ErgebnisFacadeEintrag {
  enum Art : int { kFehler = 0, kHinweis = 1 };
  std::string fehlerId;
  int art;
  std::string regelName;
  std::string text;
  RtInternalIdentifier identifier;
  int kategorie;
};

class ErgebnisFacade : public IErgebnis {
 public:
  ErgebnisFacade() = default;

  using IErgebnis::addFehler;
  using IErgebnis::addHinweis;
  void addHinweis(const std::string& regelName, const std::string& fehlerId, const IIdentifier& identifier,
                  const std::string& text, int kategorie, const IIdentifierSet& referenzierteFelder,
                  const IIdentifierSet& weitereFelder, const IIdentifierSet& unbestimmteFelder) override;
  void addFehler(const std::string& regelName, const std::string& fehlerId, const IIdentifier& identifier,
                 const std::string& text, int kategorie, const IIdentifierSet& referenzierteFelder,
                 const IIdentifierSet& weitereFelder, const IIdentifierSet& unbestimmteFelder) override;
  // getAnzahlMitText("", kategorie).
  int getAnzahlFehler(int kategorie) const override;
  // Entries (errors and hints) of the category; the text is not used.
  virtual int getAnzahlMitText(const std::string& text, int kategorie) const;

  void fuegeEintragHinzu(const ErgebnisFacadeEintrag& eintrag) { eintraege_.push_back(eintrag); }
  std::vector<ErgebnisFacadeEintrag> getEintraege() const { return eintraege_; }

 private:
  std::vector<ErgebnisFacadeEintrag> eintraege_;
};

}  // namespace briselrules_35_0
