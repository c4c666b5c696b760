/*
 * Checks and converts the value of one field by the rules of its predefined type name. The check
 * first settles the types it has to skip, then turns a tax number from screen form into stored
 * form where the display configuration asks for it, and hands the result to the verifier of the
 * type. It returns either a verifier code that the caller still has to report, or a settled result
 * whose error it has already reported itself. The lookup tables behind this are filled in the
 * constructor and only read afterwards.
 */
#include "rules/values/VordefinierterFeldtyp.h"

#include <stdexcept>
#include <utility>

#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/FeldWertKontext.h"
#include "rules/values/IFormaleFehlerConstants.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/UniversalStringTranscoder.h"

namespace briselrules_35_0 {
namespace {

using K = IFormaleFehlerConstants;

bool istSteuernummerTyp(const std::string& typ) {
  return typ == "Steuernummer" || typ == "Bundessteuernummer";
}

}  // namespace

// Loads the error keys of all predefined types, not just of its own, because getFehlerschluessel
// may be asked for any type name. typName itself is stored unchecked.
VordefinierterFeldtyp::VordefinierterFeldtyp(std::string typName) : typName_(std::move(typName)) {
  for (const VordefinierterTyp& typ : vordefinierteTypen()) {
    fehlerschluessel_.emplace(typ.name, *typ.fehlerschluessel);
    if (typ.mitSteuerdaten) steuerdatenTypen_.insert(typ.name);
  }
}

const std::string& VordefinierterFeldtyp::getFehlerschluessel(const std::string& typName) const {
  const auto it = fehlerschluessel_.find(typName);
  if (it == fehlerschluessel_.end()) throw std::runtime_error("FeldtypName nicht unterstuetzt!");
  return it->second;
}

FeldtypPruefErgebnis VordefinierterFeldtyp::pruefe(const FeldWertKontext& kontext) const {
  const IFeldtypVordefiniert& verifier = getFeldtypVerifier(typName_);
  // The Ulda variant has no tax-office data to check these types against.
  if (kontext.uldaTexte && steuerdatenTypen_.count(typName_) != 0) {
    return FeldtypPruefErgebnis::entschieden(0);
  }

  // Points at the caller's context until a conversion succeeds, then at the local copy.
  // konvertiert therefore has to live in this outer scope, as geprueft is used after the block.
  const FeldWertKontext* geprueft = &kontext;
  FeldWertKontext konvertiert;
  if (istSteuernummerTyp(typName_) && kontext.konfiguration != nullptr &&
      kontext.konfiguration->getKonvertiereSteuernummer()) {
    const Konvertierung k = verifier.konvertiereVonOberflaeche(kontext.wert, kontext.defdaten);
    // The second part is the converter's message; an empty text and the literal "null" both mean
    // that the conversion succeeded.
    if (!k.second.empty() && k.second != "null") {
      std::string meldung = k.second;
      // The message has to be in the encoding of the context before it is reported.
      if (!kontext.utf8) meldung = UniversalStringTranscoder(false).toIso(meldung);
      return FeldtypPruefErgebnis::entschieden(
          reportFormalError(getFehlerschluessel(typName_), meldung, kontext));
    }
    // The caller's context is const, so the converted value goes into a copy that keeps the other
    // settings.
    konvertiert = kontext;
    konvertiert.wert = k.first;
    geprueft = &konvertiert;
  }

  const int code = verifier.verifiziere(geprueft->wert, geprueft->defdaten);
  // A tax identification number beginning with 0 is admitted for tests only.
  if (typName_ == "IDNr" && code == 0 && !geprueft->wert.empty() && geprueft->wert[0] == '0') {
    // Only a number the verifier accepted gets here. A faulty number beginning with 0 keeps its
    // verifier code and is not reported as a test number.
    return FeldtypPruefErgebnis::entschieden(reportFormalError(
        K::kTestIDNummer, getFormalerFehlertext(85, geprueft->uldaTexte, geprueft->utf8), *geprueft));
  }
  return FeldtypPruefErgebnis::vonCode(code);
}

Konvertierung VordefinierterFeldtyp::konvertiere(const std::string& wert,
                                                 const DarstellungsKonfiguration& darstellung,
                                                 bool nachOberflaeche,
                                                 const IDefdatenSteuernummer* defdaten) const {
  if (wert.empty()) return {wert, "Wert mit der Laenge 0 wird nicht konvertiert."};
  if (istSteuernummerTyp(typName_) && darstellung.getKonvertiereSteuernummer()) {
    const IFeldtypVordefiniert& verifier = getFeldtypVerifier(typName_);
    // Unlike pruefe, this hands the converter's pair back untouched, message included, and reports
    // nothing.
    return nachOberflaeche ? verifier.konvertiereNachOberflaeche(wert, defdaten)
                           : verifier.konvertiereVonOberflaeche(wert, defdaten);
  }
  return {wert, std::string()};
}

}  // namespace briselrules_35_0
