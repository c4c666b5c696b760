// Message templates of formal errors. A formal error id (0 to 85) selects the
// template of a formal check; an error key together with a verifier result
// code selects the template of a predefined field type. The templates hold
// placeholders such as "<fieldName>" that the reporting check fills.
//
//   const DefaultFehlerLookup& texte = getDefaultFehlerLookup();
//   std::string t = texte.getFormalerFehlertext(21);
//   // "Der im Feld '$<fieldName>$' eingegebene Wert muss kleiner oder gleich <maxValue> sein."
//   std::string v = texte.getFeldtypFehlertext("ungueltigeIBAN", 604);
//
// UldaFehlerLookup words some entries differently and defers to the default
// for all others. Both lookups are immutable process-wide singletons: any
// thread may use them; callers never delete them. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "rules/values/IFeldtypVordefiniertFehlerIds.h"
#include "rules/values/IFormaleFehlerConstants.h"

namespace briselrules_35_0 {

class DefaultFehlerLookup : public IFeldtypVordefiniertFehlerIds, public IFormaleFehlerConstants {
 public:
  ~DefaultFehlerLookup() override = default;

  // "" for code 0 under any key. Throws std::runtime_error
  // "Unbekannte Kombination aus errorKey '<key>' und fehlerId '<code>'\n" for
  // a code the key does not know (also under an unknown key).
  virtual std::string getFeldtypFehlertext(const std::string& errorKey, std::int32_t fehlerId) const;
  // Throws std::runtime_error "Unbekannte fehlerId '<id>'\n" outside 0 to 85.
  virtual std::string getFormalerFehlertext(std::int32_t fehlerId) const;
};

class UldaFehlerLookup : public DefaultFehlerLookup {
 public:
  ~UldaFehlerLookup() override = default;

  std::string getFeldtypFehlertext(const std::string& errorKey, std::int32_t fehlerId) const override;
  std::string getFormalerFehlertext(std::int32_t fehlerId) const override;
};

// Number of formal error ids (0 to kAnzahlFormaleIds - 1).
constexpr std::int32_t kAnzahlFormaleIds = 86;

const DefaultFehlerLookup& getDefaultFehlerLookup();
const UldaFehlerLookup& getUldaFehlerLookup();

// The formal text of an id as the data needs it (`utf8` false: ISO-8859-1)
// from the lookup `uldaTexte` chooses, built once per process, so that a
// formal error costs no text of its own; null outside 0 to 85.
const std::string* formalerFehlertextFuerDaten(std::int32_t fehlerId, bool uldaTexte, bool utf8);

}  // namespace briselrules_35_0
