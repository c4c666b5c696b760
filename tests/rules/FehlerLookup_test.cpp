/*
 * Pins the German error texts of the default and the Ulda lookup against tables written out in
 * full. Formal errors are found by id alone, field type errors by a key together with a code. Ulda
 * has its own wording for some entries and otherwise gives the default text, so the expected Ulda
 * text is its own table entry if there is one, else the default one. The later tests cover
 * encoding, texts shared between ids, and the edges: code 0 gives an empty text, while unknown ids
 * and pairs throw with an exact message.
 */
#include "rules/values/FehlerLookup.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/values/IFormatDefinition.h"

namespace briselrules_35_0 {
namespace {

// One row of the formal table: an id and the default text expected for it. The Ulda text is not
// held here, because it is worked out from uldaTexte() with this text as the fallback.
struct FormalCase {
  int id;
  // Placeholders such as <minValue> stay in the text as they are. The lookups are compared with
  // this string directly, so they must return the template and not a text with values filled in.
  std::string text;
};

// Expected default texts for ids 0 to 85, one row each. Some rows repeat a wording, for example 1
// and 9, and others differ by one word, for example "eingetragen" in 25 and "eingegeben" in 26. A
// change to one row must therefore not be copied to its neighbour without checking.
const std::vector<FormalCase>& formaleTexte() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for every test. The raw strings spare escaping, but a text containing a closing parenthesis
  // directly followed by a double quote would end its literal early. The umlauts are typed as they
  // are, so the comparisons hold only if this source is stored and compiled as UTF-8.
  static const std::vector<FormalCase> cases = {
      {0, R"()"},
      {1, R"(Das Feld '$<fieldName>$' darf nur einen ganzzahligen Wert enthalten.)"},
      {2,
       R"(Das Feld '$<fieldName>$' muss vom Format '0<decimalSeparator><zeros>' mit genau <numberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig.)"},
      {3,
       R"(Das Feld '$<fieldName>$' muss vom Format '0<decimalSeparator><zeros>' oder '-0<decimalSeparator><zeros>' mit genau <numberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig.)"},
      {4,
       R"(Das Feld '$<fieldName>$' muss eine Zahl mit <numberOfDecimalPlaces> bis <maxNumberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig.)"},
      {5,
       R"(Das Feld '$<fieldName>$' muss eine Zahl sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig.)"},
      {6, R"(Das Feld '$<fieldName>$' darf nur maximal <maxLength> Stellen umfassen.)"},
      {7,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Werte müssen ohne Vorzeichen eingetragen werden.)"},
      {8,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte müssen ohne Vorzeichen eingetragen werden.)"},
      {9, R"(Das Feld '$<fieldName>$' darf nur einen ganzzahligen Wert enthalten.)"},
      {10,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte müssen ohne Vorzeichen eingetragen werden.)"},
      {11,
       R"(Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Vorkommastellen enthalten.)"},
      {12,
       R"(Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Vorkommastellen und ein negatives Vorzeichen enthalten.)"},
      {13, R"(Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Stellen enthalten.)"},
      {14,
       R"(Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Stellen und ein negatives Vorzeichen enthalten.)"},
      {15, R"(Der im Feld '$<fieldName>$' eingegebene Wert muss größer als 0 sein.)"},
      {16, R"(Der im Feld '$<fieldName>$' eingegebene Wert muss ungleich 0 sein.)"},
      {17, R"(Im Feld '$<fieldName>$' sind führende Nullen nicht zulässig.)"},
      {18, R"(Das Feld '$<fieldName>$' muss mindestens <minLength> Zeichen enthalten.)"},
      {19, R"(Das Feld '$<fieldName>$' darf maximal <maxLength> Zeichen enthalten.)"},
      {20, R"(Der im Feld '$<fieldName>$' eingegebene Wert muss größer oder gleich <minValue> sein.)"},
      {21, R"(Der im Feld '$<fieldName>$' eingegebene Wert muss kleiner oder gleich <maxValue> sein.)"},
      {22,
       R"(Feld '$<fieldName>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder Komma eingetragen werden. Negative Geldbeträge sind nicht zulässig.)"},
      {23,
       R"(Feld '$<fieldName>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder Komma eingetragen werden. Negativen Geldbeträgen ist ein negatives Vorzeichen voranzustellen.)"},
      {24,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen eingetragen werden.)"},
      {25,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen ohne Vorzeichen eingetragen werden.)"},
      {26,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen ohne Vorzeichen eingegeben werden.)"},
      {27, R"(Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Stellen enthalten.)"},
      {28,
       R"(Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Stellen und ein negatives Vorzeichen enthalten.)"},
      {29, R"(Im Feld '$<fieldName>$' sind führende Nullen nicht zulässig.)"},
      {30, R"(Das Feld '$<fieldName>$' muss mindestens <minLength> Zeichen enthalten.)"},
      {31, R"(Das Feld '$<fieldName>$' darf maximal <maxLength> Zeichen enthalten.)"},
      {32, R"(Der im Feld '$<fieldName>$' eingegebene Wert muss größer oder gleich <minValue> sein.)"},
      {33, R"(Der im Feld '$<fieldName>$' eingegebene Wert muss kleiner oder gleich <maxValue> sein.)"},
      {34,
       R"(Feld '$<fieldName>$': Geldbeträge müssen vom Format '0<decimalSeparator>00' mit genau 2 Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig.)"},
      {35,
       R"(Feld '$<fieldName>$': Geldbeträge müssen vom Format '0<decimalSeparator>00' oder '-0<decimalSeparator>00' mit genau 2 Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig.)"},
      {36,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen eingetragen werden.)"},
      {37,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie positive Beträge müssen ohne Vorzeichen eingetragen werden.)"},
      {38,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie positive Beträge müssen ohne Vorzeichen eingegeben werden.)"},
      {39,
       R"(Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Vorkommastellen enthalten.)"},
      {40,
       R"(Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Vorkommastellen und ein negatives Vorzeichen enthalten.)"},
      {41, R"(Im Feld '$<fieldName>$' sind führende Nullen nicht zulässig.)"},
      {42, R"(Das Feld '$<fieldName>$' muss mindestens <minLength> Zeichen enthalten.)"},
      {43, R"(Das Feld '$<fieldName>$' darf maximal <maxLength> Zeichen enthalten.)"},
      {44, R"(Der im Feld '$<fieldName>$' eingegebene Wert muss größer oder gleich <minValue> sein.)"},
      {45, R"(Der im Feld '$<fieldName>$' eingegebene Wert muss kleiner oder gleich <maxValue> sein.)"},
      {46, R"(Das Feld '$<fieldName>$' muss mindestens <minLength> Zeichen enthalten.)"},
      {47, R"(Das Feld '$<fieldName>$' darf maximal <maxLength> Zeichen enthalten.)"},
      {48, R"(Das Feld '$<fieldName>$' darf keine Zeilenumbrüche enthalten.)"},
      {49,
       R"('$<fieldName>$': Unzulässiges Zeichen: Es darf nur '<trueValue>' (für Ja) oder '<falseValue>' (für Nein) eingetragen werden.)"},
      {50,
       R"('$<fieldName>$': Unzulässiges Zeichen: Es darf nur '<trueValue>' (für Ja) eingetragen werden.)"},
      {51, R"(Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: <dateFormat>).)"},
      {52,
       R"(Das Datum im Feld '$<fieldName>$' darf nicht vor dem Jahr 1900 liegen. (Erforderliches Format: <dateFormat>).)"},
      {53,
       R"('$<fieldName>$': Es wurde '00' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen muss.)"},
      {54,
       R"('$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen muss.)"},
      {55,
       R"('$<fieldName>$': Es wurde '0000' für das Jahr spezifiziert, obwohl eine Jahresangabe erfolgen muss.)"},
      {56,
       R"('$<fieldName>$': Es wurde '00' für den Monat spezifiziert, daher muss '00' für den Tag spezifiziert werden.)"},
      {57, R"('$<fieldName>$': Es wurde '0' für den Monat spezifiziert. Dies ist nicht zulässig.)"},
      {58,
       R"('$<fieldName>$': Es wurde '0000' für das Jahr spezifiziert, daher muss '00' für den Tag und '00' für den Monat spezifiziert werden.)"},
      {59,
       R"('$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl eine genaue Monatsangabe oder die Angabe '00' erfolgen muss.)"},
      {60,
       R"('$<fieldName>$': Es wurde '0' für den Tag spezifiziert, obwohl eine genaue Tagesangabe oder die Angabe '00' erfolgen muss.)"},
      {61,
       R"('$<fieldName>$': Es wurde '0' für den Tag spezifiziert, obwohl die Angabe '00' erfolgen muss.)"},
      {62,
       R"('$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl die Angabe '00' erfolgen muss.)"},
      {63,
       R"(Der Datumsbereich im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: <timeIntervalFormat>).)"},
      {64,
       R"(Der Datumsbereich im Feld '$<fieldName>$' beschreibt kein gültiges Datumsintervall, da das Ende des Datumsbereiches vor dem Anfang des Datumsbereiches liegt. (Erforderliches Format: <timeIntervalFormat>).)"},
      {65,
       R"(Datumsangaben für das Feld '$<fieldName>$' dürfen nicht vor dem Jahr 1900 liegen. (Erforderliches Format: <timeIntervalFormat>).)"},
      {66, R"(Das Feld '$<fieldName>$' befindet sich auf einem Vordruck mit ungültiger Nummer.)"},
      {67,
       R"(Laufende Nummer für das Feld '$<fieldName>$' ist größer als die maximal erlaubte laufende Nummer.)"},
      {68, R"(Das Feld '$<fieldName>$' hat eine ungültige Zeilennummer.)"},
      {69, R"(Zeilenangabe für das Feld '$<fieldName>$' ist größer als die maximal erlaubte Zeilenangabe.)"},
      {70, R"(Das Feld '$<fieldName>$' hat einen ungültigen USB.)"},
      {71, R"(Der angegebene USB für das Feld '$<fieldName>$' ist größer als der maximal erlaubte USB.)"},
      {72, R"(Für das Feld '$<fieldName>$' wurde kein oder ein ungültiger USB angegeben.)"},
      {73,
       R"(Für das Feld '$<fieldName>$' wurde ein USB angegeben, obwohl es auf einem Vordruck ohne USB liegt.)"},
      {74, R"(Der Wert des Feldes '$<fieldName>$' darf kein Leerstring sein.)"},
      {75, R"(Der Wert des Feldes '$<fieldName>$' überschreitet die maximal erlaubte Anzahl an Zeichen.)"},
      {76, R"(Der Wert des Feldes '$<fieldName>$' darf nicht mit einem Leerzeichen beginnen.)"},
      {77, R"(Der Wert des Feldes '$<fieldName>$' darf nicht mit einem Leerzeichen enden.)"},
      {78,
       R"(Das Feld '$<fieldName>$' wird im angegebenen Veranlagungszeitraum bzw. bei der angegebenen Veranlagungsart nicht unterstützt.)"},
      {79, R"(Das Feld '$<fieldName>$' enthält ein oder mehrere ungültige Zeichen.)"},
      {80,
       R"(Für das Feld '<fieldPathName>' wurden <numberOfIndicesSpecified> Indices spezifiziert, aber <numberOfIndicesExpected> Indices erwartet.)"},
      {81,
       R"(Die Instanznummer für Kontext '<groupName>' wurde mit <groupIndexSpecified> spezifiziert, es sind aber nur Zahlen größer 0 erlaubt.)"},
      {82,
       R"(Die Instanznummer für Kontext '<groupName>' wurde mit <groupIndexSpecified> spezifiziert, es sind aber maximal <maxGroupIndex> erlaubt.)"},
      {83, R"('$<fieldName>$': Das Feld muss angegeben werden.)"},
      {84, R"('$<fieldName>$': Die Werte des Feldes müssen eindeutig sein.)"},
      {85,
       R"(Feld '$<fieldName>$' ist eine Test-Identifikationsnummer und nur für den Testbetrieb zugelassen.)"},
  };
  return cases;
}

// One row of the field type table. Key and code are needed together: the code 401 stands under
// both ungueltigesDatumMMJJ and ungueltigesDatumTTMMJJ with different texts, and one key such as
// ungueltigeIBAN has several codes.
struct FeldtypCase {
  std::string key;
  // Not 0 in any row, because 0 has a meaning of its own: the lookup answers it with an empty text
  // whatever the key.
  int code;
  std::string text;
};

// Expected default texts for each pair of key and code. Several codes of one key may share a text,
// as 701 to 704 do, or only some of them may, as with 1303 and 1304 of
// ungueltigeRegistrierungsnummer, whose codes 1301 and 1302 have their own. The one Ulda wording
// that differs is not in this table but stands in the test that walks it.
const std::vector<FeldtypCase>& feldtypTexte() {
  static const std::vector<FeldtypCase>
      cases =
          {
              {"ungueltigeIDNummer", 701, R"(Feld '$<fieldName>$': Ungültige Identifikationsnummer.)"},
              {"ungueltigeIDNummer", 702, R"(Feld '$<fieldName>$': Ungültige Identifikationsnummer.)"},
              {"ungueltigeIDNummer", 703, R"(Feld '$<fieldName>$': Ungültige Identifikationsnummer.)"},
              {"ungueltigeIDNummer", 704, R"(Feld '$<fieldName>$': Ungültige Identifikationsnummer.)"},
              {"ungueltigeSteuernummer", 1001,
               R"(Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.)"},
              {"ungueltigeSteuernummer", 1002,
               R"(Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.)"},
              {"ungueltigeSteuernummer", 1003,
               R"(Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.)"},
              {"ungueltigeSteuernummer", 1004,
               R"(Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.)"},
              {"ungueltigeSteuernummer", 1005,
               R"(Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.)"},
              {"ungueltigeBundesfinanzamtsnummer", 201,
               R"(Feld '$<fieldName>$': Ungültige Bundesfinanzamtsnummer: Der formale Aufbau der angegebenen Bundesfinanzamtsnummer ist ungültig. Die Bundesfinanzamtsnummer ist als vierstellige Zahl anzugeben.)"},
              {"ungueltigeBundesfinanzamtsnummer", 202,
               R"(Feld '$<fieldName>$': Ungültige Bundesfinanzamtsnummer: Die Bundesfinanzamtsnummer ist ungültig oder wird aktuell im BRISEL-Verfahren nicht unterstützt.)"},
              {"ungueltigesLaenderkuerzel", 801,
               R"(Feld '$<fieldName>$': Ungültiges Länderkürzel: Das Länderkürzel ist ungültig oder wird aktuell im BRISEL-Verfahren nicht unterstützt.)"},
              {"ungueltigeUStIDNr", 901,
               R"(Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. Die UStIDNr muss mit zwei Großbuchstaben beginnen, dem Länderkürzel. Die folgenden Zeichen können Kleinbuchstaben, Großbuchstaben oder Ziffern, jedoch keine Leerzeichen, keine Sonderzeichen und keine Umlaute sein.)"},
              {"ungueltigeUStIDNr", 902,
               R"(Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. In Deutschland muss die UStIDNr nach dem zweistelligen Länderkürzel genau 9 Zeichen enthalten.)"},
              {"ungueltigeUStIDNr", 903,
               R"(Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. Die UStIDNr muss nach dem zweistelligen Länderkürzel mindestens 5 Zeichen enthalten.)"},
              {"ungueltigeUStIDNr", 904,
               R"(Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. Die UStIDNr darf nach dem zweistelligen Länderkürzel maximal 12 Zeichen enthalten.)"},
              {"ungueltigeUStIDNr", 905,
               R"(Feld '$<fieldName>$': Ungültige UStIDNr: Die angegebene Umsatzsteuer-Identifikationsnummer ist ungültig.)"},
              {"ungueltigeBundessteuernummer", 301,
               R"(Feld '$<fieldName>$': Sie haben eine ungültige Bundessteuernummer angegeben.)"},
              {"ungueltigeEmail", 501, R"(Feld '$<fieldName>$': ungültige E-Mail-Adresse.)"},
              {"ungueltigeIBAN", 601,
               R"(Feld '$<fieldName>$': Ungültige IBAN: IBAN muss aus zweistelligem Ländercode gefolgt von zweistelliger Prüfziffer gefolgt von der Basic Bank Account Number bestehen. Achten Sie auch darauf, keine Leerzeichen einzugeben.)"},
              {"ungueltigeIBAN", 602,
               R"(Feld '$<fieldName>$': Ungültige IBAN: Der angegebene Ländercode ist ungültig oder wird aktuell im BRISEL-Verfahren nicht unterstützt.)"},
              {"ungueltigeIBAN", 603,
               R"(Feld '$<fieldName>$': Ungültige IBAN: Die angegebene IBAN entspricht nicht dem für das angegebene Land definierten formalen Aufbau der IBAN.)"},
              {"ungueltigeIBAN", 604,
               R"(Feld '$<fieldName>$': Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen IBAN führt zu einer abweichenden Prüfziffer.)"},
              {"ungueltigeBIC", 101,
               R"(Feld '$<fieldName>$': Ungültiger BIC: Der formale Aufbau des angegebenen BIC ist ungültig.)"},
              {"ungueltigeBIC", 102,
               R"(Feld '$<fieldName>$': Ungültiger BIC: Der angegebene Ländercode ist ungültig oder wird aktuell im BRISEL-Verfahren nicht unterstützt.)"},
              {"ungueltigesDatumMMJJ", 401,
               R"(Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: MM.JJ).)"},
              {"ungueltigesDatumTTMMJJ", 401,
               R"(Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: TT.MM.JJ).)"},
              {"ungueltigeDeutscheUStIDNr", 1101,
               R"(Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. In Deutschland muss die UStIDNr genau 9 Ziffern enthalten.)"},
              {"ungueltigeDeutscheUStIDNr", 1102,
               R"(Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. In Deutschland besteht die UStIDNr aus 9 Ziffern, wobei die erste Ziffer von 0 verschieden ist.)"},
              {"ungueltigeDeutscheUStIDNr", 1103,
               R"(Feld '$<fieldName>$': Ungültige UStIDNr: Die angegebene Umsatzsteuer-Identifikationsnummer ist ungültig.)"},
              {"ungueltigeVerfahrenskennung", 1201,
               R"(Feld '$<fieldName>$': Ungültige Verfahrenskennung bzw. Zulassungsnummer: Der formale Aufbau der angegebenen Verfahrenskennung bzw. Zulassungsnummer ist ungültig. Die Verfahrenskennung bzw. Zulassungsnummer muss genau 11 Ziffern enthalten.)"},
              {"ungueltigeVerfahrenskennung", 1202,
               R"(Feld '$<fieldName>$': Ungültige Verfahrenskennung bzw. Zulassungsnummer: Der formale Aufbau der angegebenen Verfahrenskennung bzw. Zulassungsnummer ist ungültig. Die Verfahrenskennung bzw. Zulassungsnummer besteht aus 11 Ziffern, wobei die erste Ziffer von 0 verschieden ist.)"},
              {"ungueltigeVerfahrenskennung", 1203,
               R"(Feld '$<fieldName>$': Ungültige Verfahrenskennung bzw. Zulassungsnummer: Die angegebene Verfahrenskennung bzw. Zulassungsnummer ist ungültig.)"},
              {"ungueltigeRegistrierungsnummer", 1301,
               R"(Feld '$<fieldName>$': Ungültige Registrierungsnummer: Der formale Aufbau der angegebenen Registrierungsnummer ist ungültig. Die Registrierungsnummer muss genau 11 Zeichen enthalten.)"},
              {"ungueltigeRegistrierungsnummer", 1302,
               R"(Feld '$<fieldName>$': Ungültige Registrierungsnummer: Der formale Aufbau der angegebenen Registrierungsnummer ist ungültig. Die Registrierungsnummer muss nach dem Präfix EU 9 Ziffern enthalten.)"},
              {"ungueltigeRegistrierungsnummer", 1303,
               R"(Feld '$<fieldName>$': Ungültige Registrierungsnummer: Die angegebene Registrierungsnummer ist ungültig.)"},
              {"ungueltigeRegistrierungsnummer", 1304,
               R"(Feld '$<fieldName>$': Ungültige Registrierungsnummer: Die angegebene Registrierungsnummer ist ungültig.)"},
              {"ungueltigerFAMKASchluessel", 1401,
               R"(Feld '$<fieldName>$': Ungültiger FAMKA-Schlüssel: Der formale Aufbau des angegebenen FAMKA-Schlüssels ist ungültig. Der FAMKA-Schlüssel beginnt mit dem Präfix FK. Danach folgen 9 Ziffern.)"},
              {"ungueltigerFAMKASchluessel", 1402,
               R"(Feld '$<fieldName>$': Ungültiger FAMKA-Schlüssel: Der angegebene FAMKA-Schlüssel ist ungültig.)"},
              {"ungueltigerFAMKASchluesselNurNumerischerTeil", 1501,
               R"(Feld '$<fieldName>$': Ungültiger FAMKA-Schlüssel (nur numerischer Teil): Der formale Aufbau des angegebenen FAMKA-Schlüssels ist ungültig. Der Schlüssel muss aus genau 9 Ziffern bestehen.)"},
              {"ungueltigerFAMKASchluesselNurNumerischerTeil", 1502,
               R"(Feld '$<fieldName>$': Ungültiger FAMKA-Schlüssel (nur numerischer Teil): Die Prüfziffernberechnung zum angegebenen FAMKA-Schlüssel führt zu einer abweichenden Prüfziffer.)"},
          };
  return cases;
}

// Only the formal ids whose Ulda wording differs from the default. An id missing here means that
// Ulda must return the default text, so a new Ulda wording needs a row in this map. Distinctions
// of the default table can vanish: 22 and 23 differ there on negative amounts but have one text
// here, and so do 25 and 26.
const std::map<int, std::string>& uldaTexte() {
  static const std::map<int, std::string> texts = {
      {7, R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Werte dürfen keine Vorzeichen enthalten.)"},
      {8,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte dürfen kein Vorzeichen enthalten.)"},
      {10,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte dürfen kein Vorzeichen enthalten.)"},
      {15, R"(Der im Feld '$<fieldName>$' enthaltene Wert muss größer als 0 sein.)"},
      {16, R"(Der im Feld '$<fieldName>$' enthaltene Wert muss ungleich 0 sein.)"},
      {20, R"(Der im Feld '$<fieldName>$' enthaltene Wert muss größer oder gleich <minValue> sein.)"},
      {21, R"(Der im Feld '$<fieldName>$' enthaltene Wert muss kleiner oder gleich <maxValue> sein.)"},
      {22,
       R"(Feld '$<fieldName>$': Volle Geldbeträge dürfen keinen Punkt, Leerzeichen oder Komma enthalten.)"},
      {23,
       R"(Feld '$<fieldName>$': Volle Geldbeträge dürfen keinen Punkt, Leerzeichen oder Komma enthalten.)"},
      {24, R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Geldbeträge dürfen kein Vorzeichen enthalten.)"},
      {25,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge dürfen kein Vorzeichen enthalten.)"},
      {26,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge dürfen kein Vorzeichen enthalten.)"},
      {32, R"(Der im Feld '$<fieldName>$' enthaltene Wert muss größer oder gleich <minValue> sein.)"},
      {33, R"(Der im Feld '$<fieldName>$' enthaltene Wert muss kleiner oder gleich <maxValue> sein.)"},
      {36, R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Geldbeträge dürfen kein Vorzeichen enthalten.)"},
      {37,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie positive Beträge dürfen kein Vorzeichen enthalten.)"},
      {38,
       R"(Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie positive Beträge dürfen kein Vorzeichen enthalten.)"},
      {44, R"(Der im Feld '$<fieldName>$' enthaltene Wert muss größer oder gleich <minValue> sein.)"},
      {45, R"(Der im Feld '$<fieldName>$' enthaltene Wert muss kleiner oder gleich <maxValue> sein.)"},
      {49,
       R"(Der im Feld '$<fieldName>$' enthaltene Wert darf nur '<trueValue>' (für Ja) oder '<falseValue>' (für Nein) sein.)"},
      {50, R"(Der im Feld '$<fieldName>$' enthaltene Wert darf nur '<trueValue>' (für Ja) sein.)"},
  };
  // Callers look an id up with one call and compare the iterator with end() from another. That is
  // valid only because each call returns the same static map; returning a copy would compare
  // iterators of different containers.
  return texts;
}

// Copies the message into a string, since the pointer from what() need not outlive the exception,
// which ends with the catch block. Taking the base class by reference keeps the call virtual, so
// the message of the thrown type is returned.
std::string fehlertext(const std::exception& e) { return e.what(); }

// Runs f and turns the outcome into a string, so that a test can check both that something was
// thrown and its exact text with one EXPECT_EQ. Whatever f returns is discarded.
template <typename F>
std::string meldungVon(F&& f) {
  try {
    // Only runtime_error and types derived from it count as the expected failure. Any other
    // exception passes through and makes GoogleTest fail the calling test, so the kind of
    // exception is checked as well as its message.
    f();
  } catch (const std::runtime_error& e) {
    return fehlertext(e);
  }
  // Reached only when f did not throw. The marker matches none of the expected messages, so a
  // missing exception fails the comparison and is readable in the output.
  return "(kein Fehler)";
}

// Walks the formal table once and checks three things for each id: the default text, the Ulda text
// with its fallback, and that a call through the base class reaches the Ulda version.
TEST(FehlerLookup, EveryFormalIdHasItsExactText) {
  // Guards the loop below, which would pass without complaint if rows were lost. Ids 0 to 85 make
  // 86 rows, so adding a formal id means changing this number too.
  ASSERT_EQ(formaleTexte().size(), 86u);
  const DefaultFehlerLookup& lookup = getDefaultFehlerLookup();
  const UldaFehlerLookup& ulda = getUldaFehlerLookup();
  for (const FormalCase& c : formaleTexte()) {
    // Adds the id to each failure message inside this pass. Without it a mismatch would show two
    // texts but not the row they belong to, which matters where several ids share one wording.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(lookup.getFormalerFehlertext(c.id), c.text);
    auto eigen = uldaTexte().find(c.id);
    // For id 15 the map has an entry and the text with "enthaltene" is expected; for id 14 find()
    // gives end() and the default text from the row applies.
    EXPECT_EQ(ulda.getFormalerFehlertext(c.id), eigen == uldaTexte().end() ? c.text : eigen->second);
    // Through the base, as the checks call it.
    const DefaultFehlerLookup& basis = ulda;
    // Holds only if the lookup function is virtual. With a plain member function the base
    // reference would give the default text, and ids such as 7 or 15 would differ.
    EXPECT_EQ(basis.getFormalerFehlertext(c.id), ulda.getFormalerFehlertext(c.id));
  }
}

// The texts built once per process are those the lookups give, in the
// data's encoding.
TEST(FehlerLookup, FormalTextsForTheDataAreTheLookupsTexts) {
  // Both lookups go through the same checks. The flag picks the lookup object here and is also
  // passed to the free functions, so the two ways of asking must agree on which wording it means.
  for (const bool ulda : {false, true}) {
    const DefaultFehlerLookup& lookup = ulda ? getUldaFehlerLookup() : getDefaultFehlerLookup();
    // The upper limit is exclusive. The lookups throw for id 86, so a kAnzahlFormaleIds above 86
    // would make this test fail inside the loop.
    for (std::int32_t id = 0; id < kAnzahlFormaleIds; ++id) {
      SCOPED_TRACE(id);
      // The last argument selects the encoding: true gives UTF-8, false gives the form with one
      // byte per umlaut that is spelled out at the end of this test.
      const std::string* utf8 = formalerFehlertextFuerDaten(id, ulda, true);
      // An ASSERT rather than an EXPECT, because the next check dereferences the pointer and a
      // null one would crash the test program instead of failing this test.
      ASSERT_NE(utf8, nullptr);
      EXPECT_EQ(*utf8, lookup.getFormalerFehlertext(id));
      // Compares addresses, not contents. A second call must hand out the very same string, so an
      // implementation that built a new one for each call would fail even with the right text.
      EXPECT_EQ(formalerFehlertextFuerDaten(id, ulda, true), utf8);
      ASSERT_NE(formalerFehlertextFuerDaten(id, ulda, false), nullptr);
      // Compared with the free function and not with the lookup object, whose texts are UTF-8 and
      // so differ in bytes wherever an umlaut occurs.
      EXPECT_EQ(*formalerFehlertextFuerDaten(id, ulda, false), getFormalerFehlertext(id, ulda, false));
    }
    // Ids outside the range give a null pointer here, whereas the lookup objects throw for them.
    // Callers of this function have to test the pointer before using it. Both ends are tried: one
    // below the first id and one past the last.
    EXPECT_EQ(formalerFehlertextFuerDaten(-1, ulda, true), nullptr);
    EXPECT_EQ(formalerFehlertextFuerDaten(kAnzahlFormaleIds, ulda, false), nullptr);
  }
  // Here ö is the single byte F6 and ß the single byte DF. The literal is split after DF because a
  // hex escape takes in every hex digit that follows: written in one piece, the "e" of "er" would
  // become part of the escape.
  EXPECT_EQ(*formalerFehlertextFuerDaten(15, false, false),
            "Der im Feld '$<fieldName>$' eingegebene Wert muss gr\xF6\xDF"
            "er als 0 sein.");
  // The same id with the Ulda flag set: "enthaltene" replaces "eingegebene", which shows that the
  // flag also works in the single-byte form.
  EXPECT_EQ(*formalerFehlertextFuerDaten(15, true, false),
            "Der im Feld '$<fieldName>$' enthaltene Wert muss gr\xF6\xDF"
            "er als 0 sein.");
}

// Walks the field type table for both lookups. The trace carries key and code, since neither alone
// names a row.
TEST(FehlerLookup, EveryVerifierCodeHasItsExactText) {
  const DefaultFehlerLookup& lookup = getDefaultFehlerLookup();
  const UldaFehlerLookup& ulda = getUldaFehlerLookup();
  for (const FeldtypCase& c : feldtypTexte()) {
    SCOPED_TRACE(c.key + " " + std::to_string(c.code));
    EXPECT_EQ(lookup.getFeldtypFehlertext(c.key, c.code), c.text);
    // Code 0 gives an empty text for every key in the table, including those that otherwise accept
    // any code.
    EXPECT_EQ(lookup.getFeldtypFehlertext(c.key, 0), "");
    // The only key with an Ulda wording of its own. Every other row must come back with the
    // default text, so a second Ulda wording would need another branch here.
    if (c.key == "ungueltigeBundessteuernummer")
      EXPECT_EQ(ulda.getFeldtypFehlertext(c.key, c.code),
                "Feld '$<fieldName>$': Die angegebene Bundessteuernummer ist ungültig.");
    else
      EXPECT_EQ(ulda.getFeldtypFehlertext(c.key, c.code), c.text);
  }
}

// The expected bytes are written as escapes, so this check does not depend on how the source file
// itself is encoded. In the table tests a wrong encoding on both sides could cancel out; here ö
// must be C3 B6 and ß must be C3 9F.
TEST(FehlerLookup, TextsAreUtf8) {
  // "größer": the umlauts as two-byte sequences.
  EXPECT_NE(getDefaultFehlerLookup().getFormalerFehlertext(15).find("gr\xC3\xB6\xC3\x9F"
                                                                    "er"),
            std::string::npos);
}

// Compares lookup results with each other instead of with a table, to pin which ids share a
// wording and which must stay apart.
TEST(FehlerLookup, SharedTexts) {
  const DefaultFehlerLookup& l = getDefaultFehlerLookup();
  // Id 0 is a known id with an empty text and does not throw, unlike -1 and 86.
  EXPECT_EQ(l.getFormalerFehlertext(0), "");
  EXPECT_EQ(l.getFormalerFehlertext(9), l.getFormalerFehlertext(1));
  EXPECT_EQ(l.getFormalerFehlertext(8), l.getFormalerFehlertext(10));
  // The minimum length text is the same under four ids: 18, 30, 42 and 46.
  for (int id : {30, 42, 46}) EXPECT_EQ(l.getFormalerFehlertext(id), l.getFormalerFehlertext(18));
  // Sharing also crosses keys: code 905 of one key and code 1103 of another must give an identical
  // text.
  EXPECT_EQ(l.getFeldtypFehlertext("ungueltigeUStIDNr", 905),
            l.getFeldtypFehlertext("ungueltigeDeutscheUStIDNr", 1103));
  // Wording that differs only slightly must survive.
  EXPECT_NE(l.getFormalerFehlertext(25), l.getFormalerFehlertext(26));
  // Id 44 has an Ulda wording and id 43 has none, so the two lookups differ on the first and agree
  // on the second.
  EXPECT_NE(getUldaFehlerLookup().getFormalerFehlertext(44), l.getFormalerFehlertext(44));
  EXPECT_EQ(getUldaFehlerLookup().getFormalerFehlertext(43), l.getFormalerFehlertext(43));
}

// Covers the keys that have a single text for all their codes. For these any code other than 0
// gives the text, listed in the table or not, so an unlisted code does not throw as it would for
// ungueltigeIBAN.
TEST(FehlerLookup, KeysWithOneTextAcceptEveryCode) {
  const DefaultFehlerLookup& l = getDefaultFehlerLookup();
  // The table lists only 501 for this key; 7 still finds the text.
  EXPECT_EQ(l.getFeldtypFehlertext("ungueltigeEmail", 7), "Feld '$<fieldName>$': ungültige E-Mail-Adresse.");
  // Exactly the keys whose table rows all carry one text. If such a key gains a second wording for
  // some code, it has to leave this list.
  for (const char* key : {"ungueltigeIDNummer", "ungueltigeSteuernummer", "ungueltigesLaenderkuerzel",
                          "ungueltigeBundessteuernummer", "ungueltigeEmail", "ungueltigesDatumMMJJ",
                          "ungueltigesDatumTTMMJJ"}) {
    SCOPED_TRACE(key);
    // Needed beside the comparison below, which would also hold if both codes gave an empty text.
    EXPECT_FALSE(l.getFeldtypFehlertext(key, 1).empty());
    EXPECT_EQ(l.getFeldtypFehlertext(key, -7), l.getFeldtypFehlertext(key, 99999));
  }
  // Code 0 wins over the Ulda wording too: this key has its own text there, yet the answer is
  // empty.
  EXPECT_EQ(getUldaFehlerLookup().getFeldtypFehlertext("ungueltigeBundessteuernummer", 0), "");
}

// Pins the failure side: which requests throw, and the message character by character, including
// the line break at its end.
TEST(FehlerLookup, UnknownIdsAndCombinationsThrowWithTheirText) {
  const DefaultFehlerLookup& l = getDefaultFehlerLookup();
  const UldaFehlerLookup& u = getUldaFehlerLookup();
  struct Case {
    int id;
    std::string message;
  };
  // The type is named in both elements because a loop over a braced list must deduce its element
  // type, which bare braces would not allow. The two ids lie directly outside the valid range, 86
  // after 85 and -1 before 0.
  for (const Case& c : {Case{86, "Unbekannte fehlerId '86'\n"}, Case{-1, "Unbekannte fehlerId '-1'\n"}}) {
    EXPECT_EQ(meldungVon([&] { l.getFormalerFehlertext(c.id); }), c.message);
    EXPECT_EQ(meldungVon([&] { u.getFormalerFehlertext(c.id); }), c.message);
  }
  // 604 is the last code of this key in the table, so 605 is the first one past it.
  EXPECT_EQ(meldungVon([&] { l.getFeldtypFehlertext("ungueltigeIBAN", 605); }),
            "Unbekannte Kombination aus errorKey 'ungueltigeIBAN' und fehlerId '605'\n");
  // 601 is a valid code, but for ungueltigeIBAN. The pair has to match, so a known key with a
  // known code of another key still throws.
  EXPECT_EQ(meldungVon([&] { u.getFeldtypFehlertext("ungueltigeBIC", 601); }),
            "Unbekannte Kombination aus errorKey 'ungueltigeBIC' und fehlerId '601'\n");
  EXPECT_EQ(meldungVon([&] { l.getFeldtypFehlertext("foo", 1); }),
            "Unbekannte Kombination aus errorKey 'foo' und fehlerId '1'\n");
  // The same unknown key threw with code 1 just above. With code 0 the answer is an empty text, so
  // 0 takes precedence over the check of the key.
  EXPECT_EQ(l.getFeldtypFehlertext("foo", 0), "");
  EXPECT_EQ(l.getFeldtypFehlertext("ungueltigeIBAN", 0), "");
}

// Pins constants to literal values, so renaming a key in one place only would show up here.
TEST(FehlerLookup, KeyConstants) {
  EXPECT_EQ(IFormaleFehlerConstants::kFormalePruefung, "formalePruefung");
  // This value starts with a capital letter, unlike the other keys checked here, so a comparison
  // that respects case needs exactly this spelling.
  EXPECT_EQ(IFormaleFehlerConstants::kZeichenNichtImZeichensatz, "ZeichenNichtImZeichensatz");
  EXPECT_EQ(IFormaleFehlerConstants::kUngueltigerFAMKASchluesselNurNumerischerTeil,
            "ungueltigerFAMKASchluesselNurNumerischerTeil");
  EXPECT_EQ(IFormaleFehlerConstants::kDatumBereichUmfasstMehrAlsEinJahr, "datumBereichUmfasstMehrAlsEinJahr");
  // The same number as the table row for ungueltigerFAMKASchluesselNurNumerischerTeil whose text
  // reports a differing check digit. If one of them changes, the other must follow.
  EXPECT_EQ(IFeldtypVordefiniertFehlerIds::kFamkaNumerischPruefziffer, 1502);
}

}  // namespace
}  // namespace briselrules_35_0
