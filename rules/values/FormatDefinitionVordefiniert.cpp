#include "rules/values/FormatDefinitionVordefiniert.h"

#include <locale>
#include <utility>

#include <boost/algorithm/string/predicate.hpp>

#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/IFeldtypVordefiniert.h"
#include "rules/values/IFormaleFehlerConstants.h"
#include "rules/values/StringUtils.h"
#include "rules/values/UniversalStringTranscoder.h"

namespace briselrules_35_0 {
namespace {

using K = IFormaleFehlerConstants;

std::string text(const char* s) { return s == nullptr ? std::string() : std::string(s); }

bool istSteuerdatenTyp(const std::string& typ) {
  return typ == "Steuernummer" || typ == "Bundesfinanzamtsnummer" || typ == "Bundessteuernummer" ||
         typ == "Laenderkuerzel";
}

bool konvertiertSteuernummer(const std::string& typ, const DarstellungsKonfiguration* konfiguration) {
  return (typ == "Steuernummer" || typ == "Bundessteuernummer") && konfiguration != nullptr &&
         konfiguration->getKonvertiereSteuernummer();
}

// The outcome of handing a value to its verifier: a code still to be turned
// into a formal error, or a settled result.
struct PruefErgebnis {
  int fehlercode;
  int ergebnis;
  bool auszuwerten;
};

// The hand-over to the verifier of the type: tax-data types pass unchecked
// under Ulda texts, screen-form tax numbers are converted first, and a valid
// identification number beginning with "0" is a test number.
PruefErgebnis pruefe(const std::string& typ, const FeldWertKontext& kontext) {
  const IFeldtypVordefiniert& verifier = getFeldtypVerifier(typ);
  if (kontext.uldaTexte && istSteuerdatenTyp(typ)) return {0, 0, false};
  std::string wert = kontext.wert;
  if (konvertiertSteuernummer(typ, kontext.konfiguration)) {
    const Konvertierung k = verifier.konvertiereVonOberflaeche(wert, kontext.defdaten);
    if (!k.second.empty() && k.second != "null") {
      std::string meldung = k.second;
      if (!kontext.utf8) meldung = UniversalStringTranscoder(false).toIso(meldung);
      const std::string& schluessel = typ == "Steuernummer" ? K::kUngueltigeSteuernummer : K::kUngueltigeBundessteuernummer;
      return {0, reportFormalError(schluessel, meldung, kontext), false};
    }
    wert = k.first;
  }
  const int code = verifier.verifiziere(wert, kontext.defdaten);
  if (typ == "IDNr" && !wert.empty() && wert[0] == '0' && code == 0) {
    FeldWertKontext kopie = kontext;
    kopie.wert = wert;
    return {0,
            reportFormalError(K::kTestIDNummer, getFormalerFehlertext(85, kontext.uldaTexte, kontext.utf8), kopie),
            false};
  }
  return {code, 1, true};
}

}  // namespace

const std::string& getFehlerschluesselVordefiniert(const std::string& typName) {
  static const std::map<std::string, std::string> schluessel = {
      {"IDNr", K::kUngueltigeIDNummer},
      {"Steuernummer", K::kUngueltigeSteuernummer},
      {"Bundesfinanzamtsnummer", K::kUngueltigeBundesfinanzamtsnummer},
      {"Laenderkuerzel", K::kUngueltigesLaenderkuerzel},
      {"UStIdNr", K::kUngueltigeUStIDNr},
      {"Bundessteuernummer", K::kUngueltigeBundessteuernummer},
      {"EMail", K::kUngueltigeEmail},
      {"IBAN", K::kUngueltigeIBAN},
      {"BIC", K::kUngueltigeBIC},
      {"DATUM_MMJJ", K::kUngueltigesDatumMMJJ},
      {"DATUM_TTMMJJ", K::kUngueltigesDatumTTMMJJ},
      {"deutscheUStIdNr", K::kUngueltigeDeutscheUStIDNr},
      {"Verfahrenskennung", K::kUngueltigeVerfahrenskennung},
      {"Registrierungsnummer", K::kUngueltigeRegistrierungsnummer},
      {"FAMKASchluessel", K::kUngueltigerFAMKASchluessel},
      {"FAMKASchluesselNurNumerischerTeil", K::kUngueltigerFAMKASchluesselNurNumerischerTeil},
  };
  auto it = schluessel.find(typName);
  if (it == schluessel.end()) throw std::runtime_error("FeldtypName nicht unterstuetzt!");
  return it->second;
}

FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(const FormatParameterVordefiniert& p)
    : minLaenge_(p.minLaenge), maxLaenge_(p.maxLaenge), typ_(text(p.typ)) {
  parameter_[KEY_Feldtyp] = MetaText(typ_);
  parameter_[KEY_MinLaenge] = MetaZahl(minLaenge_);
  parameter_[KEY_MaxLaenge] = MetaZahl(maxLaenge_);
}

const boost::any& FormatDefinitionVordefiniert::getParameter(const std::string& schluessel) const {
  return parameterAus(parameter_, schluessel);
}

int FormatDefinitionVordefiniert::validiere(const FeldWertKontext& kontext, const IMetaDataValidierung&) const {
  const PruefErgebnis p = pruefe(typ_, kontext);
  if (!p.auszuwerten) return p.ergebnis;
  if (p.fehlercode == 0) {
    return typ_ == "EMail" ? pruefeTextLaenge(kontext, minLaenge_, maxLaenge_) : 0;
  }
  const std::string& schluessel = getFehlerschluesselVordefiniert(typ_);
  return reportFormalError(schluessel,
                           getFeldtypFehlertext(schluessel, p.fehlercode, kontext.uldaTexte, kontext.utf8), kontext);
}

std::string FormatDefinitionVordefiniert::getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const {
  return std::string();
}

std::string FormatDefinitionVordefiniert::konvertiere(const std::string& wert,
                                                      const DarstellungsKonfiguration& konfiguration,
                                                      bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const {
  if (wert.empty() || !konvertiertSteuernummer(typ_, &konfiguration)) return wert;
  const IFeldtypVordefiniert& verifier = getFeldtypVerifier(typ_);
  // A conversion message is dropped here; the check reports it.
  return nachOberflaeche ? verifier.konvertiereNachOberflaeche(wert, defdaten).first
                         : verifier.konvertiereVonOberflaeche(wert, defdaten).first;
}

int FormatDefinitionVordefiniert::vergleiche(const std::string& a, const std::string& b) const {
  const std::locale global;
  if (boost::algorithm::ilexicographical_compare(a, b, global)) return -1;
  if (boost::algorithm::ilexicographical_compare(b, a, global)) return 1;
  return 0;
}

}  // namespace briselrules_35_0
