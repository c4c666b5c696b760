// Error keys of the formal checks: the error id under which a formal error
// reaches the result sink, and the rule name all of them are reported with.
//
//   ergebnis.addFehler(IFormaleFehlerConstants::kFormalePruefung,
//                      IFormaleFehlerConstants::kZahlZuGross, id, text, 1, ...);
//
// The constants are inline variables built when the library is loaded, so a
// static initialiser in any file that includes this header may already use
// them. They never change; any thread may read them.
#pragma once

#include <string>

namespace briselrules_35_0 {

// Holds the string keys under which formal errors are reported, plus the one rule name they share.
// A check passes a key to reportFormalError together with the finished message, and
// getFeldtypFehlertext takes one along with a verifier code to find a template. The members are
// static, so no instance is needed to use them. Being inline, each exists once in the program, so
// its address can be stored, as the pointer fehlerschluessel in VordefinierterTyp requires.
class IFormaleFehlerConstants {
 public:
  virtual ~IFormaleFehlerConstants() = default;

  // The rule name, not an error key: it is the first argument of addFehler, and the key of the
  // actual error follows as the second.
  inline static const std::string kFormalePruefung{"formalePruefung"};

  // Each key text is the constant's name without the leading k and with a small first letter, with
  // one exception further down. The text is what leaves the runtime, so renaming a constant is
  // harmless while changing its text alters what the sink receives.
  inline static const std::string kZahlMitPlus{"zahlMitPlus"};
  inline static const std::string kZahlHatUngueltigeZeichen{"zahlHatUngueltigeZeichen"};
  inline static const std::string kStelligkeitZuLang{"stelligkeitZuLang"};
  inline static const std::string kZahlNullEnthaeltVorzeichen{"zahlNullEnthaeltVorzeichen"};
  inline static const std::string kZahlIstNull{"zahlIstNull"};
  inline static const std::string kZahlMitVorzeichen{"zahlMitVorzeichen"};
  inline static const std::string kZahlHatDezimalTrenner{"zahlHatDezimalTrenner"};
  inline static const std::string kZahlOhneDezimalTrenner{"zahlOhneDezimalTrenner"};
  inline static const std::string kZahlFalscheAnzahlNachkommastellen{"zahlFalscheAnzahlNachkommastellen"};
  inline static const std::string kZahlZuvieleVorkommastellen{"zahlZuvieleVorkommastellen"};
  inline static const std::string kZahlHatFuehrendeNullen{"zahlHatFuehrendeNullen"};
  // Kurz and lang speak of the number of characters, klein and gross below of the numeric value.
  // The text "007" has length 3 but value 7, so it can break a length limit while its value is
  // within range.
  inline static const std::string kZahlZuKurz{"zahlZuKurz"};
  inline static const std::string kZahlZuLang{"zahlZuLang"};
  inline static const std::string kZahlZuKlein{"zahlZuKlein"};
  inline static const std::string kZahlZuGross{"zahlZuGross"};
  inline static const std::string kStringZuKurz{"stringZuKurz"};
  inline static const std::string kStringZuLang{"stringZuLang"};
  inline static const std::string kStringMitNewline{"stringMitNewline"};
  inline static const std::string kStringFalschesMuster{"stringFalschesMuster"};
  inline static const std::string kFeldJaNeinFalsch{"feldJaNeinFalsch"};
  inline static const std::string kFeldJaFalsch{"feldJaFalsch"};
  // Single dates and date ranges have separate keys, so a receiver can tell from the key alone
  // which kind of field failed.
  inline static const std::string kDatumFormatFalsch{"datumFormatFalsch"};
  inline static const std::string kDatumFalsch{"datumFalsch"};
  inline static const std::string kDatumBereichFormatFalsch{"datumBereichFormatFalsch"};
  inline static const std::string kDatumBereichTrennerFehlt{"datumBereichTrennerFehlt"};
  inline static const std::string kDatumBereichNichtGueltig{"datumBereichNichtGueltig"};
  inline static const std::string kDatumBereichDatumFalsch{"datumBereichDatumFalsch"};
  inline static const std::string kZuKleineLfdNummer{"zuKleineLfdNummer"};
  inline static const std::string kZuGrosseLfdNummer{"zuGrosseLfdNummer"};
  inline static const std::string kZuKleineZeile{"zuKleineZeile"};
  inline static const std::string kZuGrosseZeile{"zuGrosseZeile"};
  inline static const std::string kZuKleinerUsb{"zuKleinerUsb"};
  inline static const std::string kZuGrosserUsb{"zuGrosserUsb"};
  inline static const std::string kKeinUsbAngegeben{"keinUsbAngegeben"};
  // Kept apart from kZuGrosserUsb, so that a Usb given where the maximum is zero can be told from
  // one that merely exceeds a positive maximum.
  inline static const std::string kUsbAngegebenBeiMaxUsbNull{"usbAngegebenBeiMaxUsbNull"};
  inline static const std::string kFeldLeer{"feldLeer"};
  inline static const std::string kWertZuLang{"wertZuLang"};
  inline static const std::string kFuehrendesBlank{"fuehrendesBlank"};
  inline static const std::string kNachfolgendesBlank{"nachfolgendesBlank"};
  inline static const std::string kFeldUnbekannt{"feldUnbekannt"};
  // The one key that starts with a capital letter. Comparison of std::string is case-sensitive, so
  // a lookup with a small z does not find it.
  inline static const std::string kZeichenNichtImZeichensatz{"ZeichenNichtImZeichensatz"};
  inline static const std::string kFalscheAnzahlIndices{"falscheAnzahlIndices"};
  inline static const std::string kZuKleineKontextnummer{"zuKleineKontextnummer"};
  inline static const std::string kZuGrosseKontextnummer{"zuGrosseKontextnummer"};
  // The one key for which reportFormalError returns 2 instead of 1, matching the test-number
  // result of validiere. kUngueltigeIDNummer gives the ordinary 1.
  inline static const std::string kTestIDNummer{"testIDNummer"};
  inline static const std::string kUngueltigeIDNummer{"ungueltigeIDNummer"};
  // For predefined field types the key names only the type, and the verifier code supplies the
  // reason. One IBAN key can therefore serve the four codes 601 to 604, and a message lookup needs
  // both parts.
  inline static const std::string kUngueltigeSteuernummer{"ungueltigeSteuernummer"};
  inline static const std::string kUngueltigeBundesfinanzamtsnummer{"ungueltigeBundesfinanzamtsnummer"};
  inline static const std::string kUngueltigesLaenderkuerzel{"ungueltigesLaenderkuerzel"};
  inline static const std::string kUngueltigeUStIDNr{"ungueltigeUStIDNr"};
  inline static const std::string kUngueltigeBundessteuernummer{"ungueltigeBundessteuernummer"};
  inline static const std::string kUngueltigeEmail{"ungueltigeEmail"};
  inline static const std::string kUngueltigeIBAN{"ungueltigeIBAN"};
  inline static const std::string kUngueltigeBIC{"ungueltigeBIC"};
  inline static const std::string kUngueltigesDatumMMJJ{"ungueltigesDatumMMJJ"};
  inline static const std::string kUngueltigesDatumTTMMJJ{"ungueltigesDatumTTMMJJ"};
  inline static const std::string kUngueltigeDeutscheUStIDNr{"ungueltigeDeutscheUStIDNr"};
  inline static const std::string kUngueltigeVerfahrenskennung{"ungueltigeVerfahrenskennung"};
  inline static const std::string kUngueltigeRegistrierungsnummer{"ungueltigeRegistrierungsnummer"};
  inline static const std::string kUngueltigerFAMKASchluessel{"ungueltigerFAMKASchluessel"};
  inline static const std::string kUngueltigerFAMKASchluesselNurNumerischerTeil{
      "ungueltigerFAMKASchluesselNurNumerischerTeil"};
  // Kept beside the others; no check of this runtime reports them.
  inline static const std::string kMandatoryField{"mandatoryField"};
  inline static const std::string kUniqueIndex{"uniqueIndex"};
  inline static const std::string kPflichtFeldNichtVorhanden{"pflichtFeldNichtVorhanden"};
  inline static const std::string kPflichtFeldPruefung{"pflichtFeldPruefung"};
  inline static const std::string kWertNurLeerzeichen{"wertNurLeerzeichen"};
  // The limit is part of the key text, so a different year would call for a new key.
  inline static const std::string kDatumBereichAnfangVor1960{"datumBereichAnfangVor1960"};
  inline static const std::string kDatumBereichEndeNachVZPlusEins{"datumBereichEndeNachVZPlusEins"};
  inline static const std::string kDatumBereichEndeVorAnfang{"datumBereichEndeVorAnfang"};
  inline static const std::string kDatumBereichUmfasstMehrAlsEinJahr{"datumBereichUmfasstMehrAlsEinJahr"};
};

}  // namespace briselrules_35_0
