// Reporting helpers shared by the field formats.
#include "rules/engine/IDaten.h"
#include "rules/engine/IErgebnis.h"
#include "rules/values/FehlerLookup.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/StringUtils.h"
#include "rules/values/UniversalStringTranscoder.h"

namespace briselrules_35_0 {
namespace {

// Without data or an identifier the label is empty, so a placeholder is then replaced by nothing.
std::string feldBezeichnung(const FeldWertKontext& kontext) {
  if (kontext.daten == nullptr || kontext.identifier == nullptr) return std::string();
  return kontext.daten->getFeldBezeichnung(*kontext.identifier);
}

// Texts pass unchanged for UTF-8 data and are converted to the ISO encoding for other data, so
// that message and data match.
std::string fuerDaten(const std::string& text, bool utf8) {
  if (utf8) return text;
  UniversalStringTranscoder transcoder(false);
  return transcoder.toIso(text);
}

const DefaultFehlerLookup& lookup(bool uldaTexte) {
  if (uldaTexte) return getUldaFehlerLookup();
  return getDefaultFehlerLookup();
}

}  // namespace

std::string IFormatDefinition::konvertiere(const std::string& wert,
                                           const DarstellungsKonfiguration& konfiguration,
                                           bool nachOberflaeche,
                                           const IDefdatenSteuernummer* defdaten) const {
  (void)konfiguration;
  (void)nachOberflaeche;
  (void)defdaten;
  // Formats that do not override this show and store a value in the same form.
  return wert;
}

std::string replaceFieldName(const std::string& meldung, const FeldWertKontext& kontext) {
  // Looks for the placeholder first, so the label is fetched only when the text needs it.
  if (meldung.find("<fieldName>") == std::string::npos) return meldung;
  return replaceAll(meldung, "<fieldName>", feldBezeichnung(kontext));
}

std::string replaceFieldValue(const std::string& meldung, const FeldWertKontext& kontext) {
  std::string text = replaceAll(meldung, "$Feld.Wert$", kontext.wert);
  if (text.find("$Feld$") == std::string::npos) return text;
  // The dollar signs are put back around the label: "$Feld$" becomes "$Umsatz$" for a field
  // labelled "Umsatz".
  return replaceAll(text, "$Feld$", "$" + feldBezeichnung(kontext) + "$");
}

int reportFormalError(const std::string& fehlerSchluessel, const std::string& meldung,
                      const FeldWertKontext& kontext) {
  // The result is fixed before anything is recorded, so a check run without messages still returns
  // 2 for the kTestIDNummer key and 1 for others.
  const int ergebnis = fehlerSchluessel == IFormaleFehlerConstants::kTestIDNummer ? 2 : 1;
  // addFehler needs both a result object and an identifier; if either is missing, only the code is
  // returned.
  if (kontext.keineMeldung || kontext.ergebnis == nullptr || kontext.identifier == nullptr) return ergebnis;
  const IIdentifierSet feld{kontext.identifier};
  const IIdentifierSet leer;
  kontext.ergebnis->addFehler(IFormaleFehlerConstants::kFormalePruefung, fehlerSchluessel,
                              *kontext.identifier, replaceFieldName(meldung, kontext), 1, feld, leer, leer);
  return ergebnis;
}

std::string getFormalerFehlertext(std::int32_t fehlerId, bool uldaTexte, bool utf8) {
  // A text already held in the encoding of the data is used first; null means there is none, and
  // the lookup text is converted instead.
  if (const std::string* text = formalerFehlertextFuerDaten(fehlerId, uldaTexte, utf8)) return *text;
  return fuerDaten(lookup(uldaTexte).getFormalerFehlertext(fehlerId), utf8);
}

std::string getFeldtypFehlertext(const std::string& fehlerSchluessel, std::int32_t fehlerId, bool uldaTexte,
                                 bool utf8) {
  // Field type texts are looked up by key and id together and converted on each call.
  return fuerDaten(lookup(uldaTexte).getFeldtypFehlertext(fehlerSchluessel, fehlerId), utf8);
}

}  // namespace briselrules_35_0
