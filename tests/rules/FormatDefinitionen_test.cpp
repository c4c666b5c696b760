// Text, enumeration, yes, yes/no and predefined-type formats, and the factory.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/FormatDefinitionJa.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/FormatDefinitionVordefiniert.h"
#include "rules/values/FormatDefinitionZahl.h"
#include "rules/values/FormatFactory.h"
#include "tests/support/FormatKontext.h"

namespace briselrules_35_0 {
namespace {

using ust_test::FormatKontext;
using ust_test::info;

// The return code can be 0, 1 or 2, where 2 marks a value that is valid but meant for tests only.
struct Bericht {
  int ergebnis;
  std::string schluessel, meldung;  // "" when nothing was reported
};

// Takes a prepared context, so a test can set flags such as uldaTexte first. Old reports are
// removed before the check, but the new one stays in k afterwards; a test that then calls
// validiere directly has to clear it.
Bericht pruefe(const IFormatDefinition& f, FormatKontext& k, const FeldWertKontext& kontext) {
  k.ergebnis.aufrufe.clear();
  const int r = f.validiere(kontext, k.meta);
  if (k.ergebnis.aufrufe.empty()) return {r, "", ""};
  EXPECT_EQ(k.ergebnis.aufrufe.size(), 1u);
  return {r, k.ergebnis.aufrufe[0].fehlerId, k.ergebnis.aufrufe[0].text};
}

// Shortcut for values that need no flags. The encoding matters, because it decides how length is
// counted and in which encoding the message is written.
Bericht pruefe(const IFormatDefinition& f, FormatKontext& k, const std::string& wert, bool utf8 = true) {
  return pruefe(f, k, k.fuer(wert, utf8));
}

// These lists carry no length; the closing nullptr marks their end and must stay the last element.
const char* const kWerte[] = {"01", "02", "03", nullptr};
// "03" has no counterpart here and is therefore left unchanged by conversion.
const char* const kAnzeige[] = {"Eins", "Zwei", nullptr};  // shorter than the values
// The number of names gives the row width of the table below: two names, so two cells for each
// enumeration value.
const char* const kKategorien[] = {"Gruppe", "Farbe", nullptr};
// Read row by row in the order of kWerte: "01" gets A and rot, "02" gets A and blau, "03" only B.
const char* const kKategorieWerte[] = {"A", "rot", "A", "blau", "B", nullptr};  // the last row is incomplete

// Two pairs of limits: 2 and 5 are used by the check and shown as parameters, 1 and 6 are returned
// by getMinLaenge and getMaxLaenge.
const FormatParameterString kText = {2, 5, 1, 6, "", "", false, false};
// Line breaks are allowed, so a value containing one reaches the pattern. The text has
// placeholders for the field and for the value itself.
const FormatParameterString kMitMuster = {
    -1, 10, -1, 10, "S|O", "Im Feld $Feld$ ist $Feld.Wert$ nicht erlaubt.", true, true};
// A closed list has no length limits of its own; a value outside kWerte is answered with the text
// of this record.
const FormatParameterEnumeration kGeschlossen = {
    "Bei der Umsatzsteuererklärung ist im Feld '$Feld$' nur der Wert \"01\" zulässig.",
    kWerte,
    kAnzeige,
    kKategorien,
    kKategorieWerte,
    "S1"};
// An open list does not restrict the value to its entries. Only the maximum of 4 characters
// applies, so "frei" passes and "freier" fails.
const FormatParameterOffeneEnumeration kOffen = {4, kWerte};

TEST(FormatDefinitionString, TextChecks) {
  const FormatDefinitionString f(kText);
  FormatKontext k;
  struct Fall {
    std::string wert;
    bool utf8;
    std::string schluessel, meldung;
  };
  // Length means code points for UTF-8 and bytes otherwise. "Ärger" has 5 code points but 6 bytes,
  // so the flag alone decides whether it fits into 5. In the other direction "Ä" is too short as
  // one code point and long enough as two bytes. The values with line breaks stay within the
  // limits, so nothing but the break can refuse them.
  const std::vector<Fall> faelle = {
      {"abc", true, "", ""},
      {"Ärger", true, "", ""},  // 6 bytes, 5 code points
      {"Ärger", false, "stringZuLang", "Das Feld '$PF1$' darf maximal 5 Zeichen enthalten."},
      {"Ärgern", true, "stringZuLang", "Das Feld '$PF1$' darf maximal 5 Zeichen enthalten."},
      {"a", true, "stringZuKurz", "Das Feld '$PF1$' muss mindestens 2 Zeichen enthalten."},
      {"Ä", true, "stringZuKurz", "Das Feld '$PF1$' muss mindestens 2 Zeichen enthalten."},
      {"Ä", false, "", ""},     // two bytes
      {"\xC3(", true, "", ""},  // no valid UTF-8: bytes are counted
      {"ab\ncd", true, "stringMitNewline", "Das Feld '$PF1$' darf keine Zeilenumbrüche enthalten."},
      {"ab\rc", true, "stringMitNewline", "Das Feld '$PF1$' darf keine Zeilenumbrüche enthalten."},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.wert);
    const Bericht b = pruefe(f, k, c.wert, c.utf8);
    EXPECT_EQ(b.ergebnis, c.schluessel.empty() ? 0 : 1);
    EXPECT_EQ(b.schluessel, c.schluessel);
    // Not UTF-8: the message goes out in ISO-8859-15.
    EXPECT_EQ(b.meldung,
              c.utf8 || c.meldung.empty() ? c.meldung : "Das Feld '$PF1$' darf maximal 5 Zeichen enthalten.");
  }
  // The literal is split because a hexadecimal escape takes in every hex digit that follows;
  // without the gap the "c" of "che" would become part of the number.
  EXPECT_EQ(pruefe(f, k, "a\nb", false).meldung,
            "Das Feld '$PF1$' darf keine Zeilenumbr\xFC"
            "che enthalten.");

  // The pattern has to match the whole value: "S" passes, whereas "SO" fails although each letter
  // alone would match.
  const FormatDefinitionString muster(kMitMuster);
  EXPECT_EQ(pruefe(muster, k, "S").ergebnis, 0);
  EXPECT_EQ(pruefe(muster, k, "a\nb|").schluessel, "stringFalschesMuster");
  const Bericht so = pruefe(muster, k, "SO");
  EXPECT_EQ(so.schluessel, "stringFalschesMuster");
  // $Feld$ becomes the field marker $PF1$ and $Feld.Wert$ becomes the value as entered.
  EXPECT_EQ(so.meldung, "Im Feld $PF1$ ist SO nicht erlaubt.");
  // An invalid pattern throws out of the check.
  const FormatParameterString kaputt = {-1, -1, -1, -1, "(", "x", false, false};
  // The statement includes the construction, so a throw from there would satisfy the test as well.
  EXPECT_THROW(FormatDefinitionString(kaputt).validiere(k.fuer("a"), k.meta), std::runtime_error);
}

TEST(FormatDefinitionString, Enumerations) {
  const FormatDefinitionString f(kGeschlossen);
  FormatKontext k;
  EXPECT_EQ(pruefe(f, k, "01").ergebnis, 0);
  // Membership is an exact comparison: neither "1" nor "01" with a line break counts as "01".
  const Bericht b = pruefe(f, k, "1");
  EXPECT_EQ(b.ergebnis, 1);
  EXPECT_EQ(b.schluessel, "stringFalschesMuster");
  EXPECT_EQ(b.meldung, "Bei der Umsatzsteuererklärung ist im Feld '$PF1$' nur der Wert \"01\" zulässig.");
  EXPECT_EQ(pruefe(f, k, "Eins").ergebnis, 1);
  EXPECT_EQ(pruefe(f, k, "01\n").schluessel, "stringFalschesMuster");
  // This setting swaps the accepted form. The displayed text "Eins" becomes valid and the stored
  // value "01" invalid, so values must be in displayed form once it is on.
  k.setInfo(info({{"KonvertiereEnumerationen", "j"}}));
  EXPECT_EQ(pruefe(f, k, "Eins").ergebnis, 0);
  EXPECT_EQ(pruefe(f, k, "01").ergebnis, 1);
  EXPECT_EQ(f.konvertiere("02", *k.konfiguration, true, nullptr), "Zwei");
  EXPECT_EQ(f.konvertiere("Zwei", *k.konfiguration, false, nullptr), "02");
  // Neither a value without displayed text nor an empty one is an error in conversion; both come
  // back unchanged.
  EXPECT_EQ(f.konvertiere("03", *k.konfiguration, true, nullptr), "03");
  EXPECT_EQ(f.konvertiere("", *k.konfiguration, true, nullptr), "");
  // Default settings replace the earlier ones completely, which switches the conversion off again.
  k.setInfo(DarstellungsInformation());
  EXPECT_EQ(f.konvertiere("02", *k.konfiguration, true, nullptr), "02");

  const FormatDefinitionString offen(kOffen);
  EXPECT_EQ(pruefe(offen, k, "frei").ergebnis, 0);
  EXPECT_EQ(pruefe(offen, k, "freier").meldung, "Das Feld '$PF1$' darf maximal 4 Zeichen enthalten.");

  EXPECT_EQ(f.findEnumerationValue("01").at("Farbe"), "rot");
  EXPECT_EQ(f.findEnumerationValue("02").at("Gruppe"), "A");
  // The incomplete row yields a map with just the first category, so callers cannot rely on every
  // name being present.
  EXPECT_EQ(f.findEnumerationValue("03").size(), 1u);
  // An unknown value gives an empty map and no exception.
  EXPECT_TRUE(f.findEnumerationValue("99").empty());
}

TEST(FormatDefinitionString, ParametersAndOrder) {
  const FormatDefinitionString text(kText), muster(kMitMuster), geschlossen(kGeschlossen), offen(kOffen);
  EXPECT_EQ(boost::any_cast<MetaText>(text.getParameter(KEY_Feldtyp)), "String");
  EXPECT_EQ(boost::any_cast<MetaText>(geschlossen.getParameter(KEY_Feldtyp)), "Enumeration");
  EXPECT_EQ(boost::any_cast<MetaText>(offen.getParameter(KEY_Feldtyp)), "NichtAbgeschlosseneEnumeration");
  // Plain text and enumerations share type 1. Code that has to tell them apart needs KEY_Feldtyp.
  EXPECT_EQ(text.getTyp(), 1);
  EXPECT_EQ(geschlossen.getTyp(), 1);
  EXPECT_EQ(boost::any_cast<MetaZahl>(text.getParameter(KEY_MinLaenge)), 2);
  EXPECT_EQ(boost::any_cast<MetaZahl>(text.getParameter(KEY_MaxLaenge)), 5);
  EXPECT_EQ(text.getMinLaenge(), 1);
  EXPECT_EQ(text.getMaxLaenge(), 6);
  // An unset minimum is shown as 1, while an unset maximum stays -1, as the closed list shows.
  EXPECT_EQ(boost::any_cast<MetaZahl>(muster.getParameter(KEY_MinLaenge)), 1);
  EXPECT_EQ(boost::any_cast<MetaZahl>(geschlossen.getParameter(KEY_MinLaenge)), 1);
  EXPECT_EQ(boost::any_cast<MetaZahl>(geschlossen.getParameter(KEY_MaxLaenge)), -1);
  EXPECT_EQ(boost::any_cast<MetaZahl>(offen.getParameter(KEY_MaxLaenge)), 4);
  // An empty pattern or error text is reported as an empty any. An empty KEY_SValue, in contrast,
  // is a real empty string and can be cast.
  EXPECT_TRUE(text.getParameter(KEY_Muster).empty());
  EXPECT_EQ(boost::any_cast<MetaText>(muster.getParameter(KEY_Muster)), "S|O");
  EXPECT_TRUE(text.getParameter(KEY_Fehlertext).empty());
  EXPECT_FALSE(boost::any_cast<MetaFlag>(text.getParameter(KEY_Zeilenumbruch)));
  // Enumerations have no setting for line breaks, so this parameter is absent, not false.
  EXPECT_TRUE(geschlossen.getParameter(KEY_Zeilenumbruch).empty());
  EXPECT_TRUE(boost::any_cast<MetaFlag>(muster.getParameter(KEY_NoValueValidation)));
  EXPECT_TRUE(muster.isOhneWertpruefung());
  EXPECT_FALSE(boost::any_cast<MetaFlag>(geschlossen.getParameter(KEY_NoValueValidation)));
  EXPECT_TRUE(text.getParameter(KEY_EnumerationWerte).empty());
  // The terminating nullptr does not become an element of the list.
  EXPECT_EQ(boost::any_cast<MetaTextListe>(geschlossen.getParameter(KEY_EnumerationWerte)),
            (MetaTextListe{"01", "02", "03"}));
  EXPECT_EQ(boost::any_cast<MetaTextListe>(offen.getParameter(KEY_EnumerationWerte)).size(), 3u);
  EXPECT_EQ(boost::any_cast<MetaTextListe>(geschlossen.getParameter(KEY_EnumerationOberflaechenwerte)),
            (MetaTextListe{"Eins", "Zwei"}));
  EXPECT_TRUE(offen.getParameter(KEY_EnumerationOberflaechenwerte).empty());
  // One entry for each enumeration value, including the third with its incomplete row.
  EXPECT_EQ(boost::any_cast<MetaKategorien>(geschlossen.getParameter(KEY_EnumerationCategoryValues)).size(),
            3u);
  EXPECT_EQ(boost::any_cast<MetaText>(geschlossen.getParameter(KEY_SValue)), "S1");
  EXPECT_EQ(boost::any_cast<MetaText>(text.getParameter(KEY_SValue)), "");
  FormatKontext k;
  EXPECT_EQ(text.getNullwert(k.meta, DarstellungsInformation()), "");

  // By position in the list when there is an error text; unknown values last.
  EXPECT_EQ(geschlossen.vergleiche("03", "01"), 1);
  // "99" is not in the list and sorts behind every listed value. Two unknown values are equal,
  // even if their texts differ.
  EXPECT_EQ(geschlossen.vergleiche("01", "99"), -1);
  EXPECT_EQ(geschlossen.vergleiche("98", "99"), 0);
  // Otherwise case-insensitive.
  std::locale::global(std::locale::classic());
  // By bytes "a" (97) would sort behind "A" (65), so -1 is possible only if case is ignored. The
  // classic locale set above makes the result independent of the environment; it stays in force
  // for later tests in the same process.
  EXPECT_EQ(text.vergleiche("abc", "ABD"), -1);
  EXPECT_EQ(text.vergleiche("ABC", "abc"), 0);
  // The open list has no error text, so its values are compared as text and not by position.
  EXPECT_EQ(offen.vergleiche("02", "01"), 1);
}

TEST(FormatDefinitionJa, YesAndYesNo) {
  const FormatDefinitionJa ja({"X"});
  const FormatDefinitionJaNein jaNein({"1", "2"});
  FormatKontext k;
  EXPECT_EQ(pruefe(ja, k, "X").ergebnis, 0);
  Bericht b = pruefe(ja, k, "J");
  EXPECT_EQ(b.schluessel, "feldJaFalsch");
  EXPECT_EQ(b.meldung, "'$PF1$': Unzulässiges Zeichen: Es darf nur 'X' (für Ja) eingetragen werden.");
  EXPECT_EQ(pruefe(jaNein, k, "2").ergebnis, 0);
  b = pruefe(jaNein, k, "0");
  EXPECT_EQ(b.schluessel, "feldJaNeinFalsch");
  EXPECT_EQ(
      b.meldung,
      "'$PF1$': Unzulässiges Zeichen: Es darf nur '1' (für Ja) oder '2' (für Nein) eingetragen werden.");

  // Configured values replace those of the record: with "J" set, the original "X" is refused and
  // the message names "J".
  k.setInfo(info({{"WertWahr", "J"}, {"WertFalsch", "N"}}));
  EXPECT_EQ(pruefe(ja, k, "J").ergebnis, 0);
  EXPECT_EQ(pruefe(ja, k, "X").meldung,
            "'$PF1$': Unzulässiges Zeichen: Es darf nur 'J' (für Ja) eingetragen werden.");
  EXPECT_EQ(pruefe(jaNein, k, "N").ergebnis, 0);
  // "1" is invalid here because J and N are configured. The flag changes the wording of the
  // message only.
  FeldWertKontext ulda = k.fuer("1");
  ulda.uldaTexte = true;
  EXPECT_EQ(pruefe(jaNein, k, ulda).meldung,
            "Der im Feld '$PF1$' enthaltene Wert darf nur 'J' (für Ja) oder 'N' (für Nein) sein.");

  EXPECT_EQ(ja.konvertiere("X", *k.konfiguration, true, nullptr), "J");
  EXPECT_EQ(ja.konvertiere("J", *k.konfiguration, false, nullptr), "X");
  EXPECT_EQ(ja.konvertiere("", *k.konfiguration, true, nullptr), "");
  EXPECT_EQ(jaNein.konvertiere("1", *k.konfiguration, true, nullptr), "J");
  EXPECT_EQ(jaNein.konvertiere("2", *k.konfiguration, true, nullptr), "N");
  EXPECT_EQ(jaNein.konvertiere("N", *k.konfiguration, false, nullptr), "2");
  // A value that is neither of the two configured ones passes through unchanged, so conversion
  // does not replace the check.
  EXPECT_EQ(jaNein.konvertiere("x", *k.konfiguration, false, nullptr), "x");
  // Each value is converted only if its own setting exists. With WertFalsch alone "2" becomes "N",
  // while "1" and the "X" of the yes format remain.
  k.setInfo(info({{"WertFalsch", "N"}}));
  EXPECT_EQ(ja.konvertiere("X", *k.konfiguration, true, nullptr), "X");
  EXPECT_EQ(jaNein.konvertiere("1", *k.konfiguration, true, nullptr), "1");
  EXPECT_EQ(jaNein.konvertiere("2", *k.konfiguration, true, nullptr), "N");

  // The yes format does not order its values: even "X" and an empty value are equal.
  EXPECT_EQ(ja.vergleiche("X", ""), 0);
  EXPECT_EQ(jaNein.vergleiche("1", "2"), -1);
  EXPECT_EQ(jaNein.vergleiche("2", "1"), 1);
  EXPECT_EQ(jaNein.vergleiche("2", "2"), 0);

  EXPECT_EQ(ja.getTyp(), 4);
  EXPECT_EQ(jaNein.getTyp(), 5);
  EXPECT_EQ(boost::any_cast<MetaText>(ja.getParameter(KEY_Feldtyp)), "Ja");
  EXPECT_EQ(boost::any_cast<MetaZahl>(ja.getParameter(KEY_MaxLaenge)), 1);
  // The lengths follow from the two words: 2 characters for "Ja" as minimum, 4 for "Nein" as
  // maximum.
  const FormatDefinitionJaNein lang({"Ja", "Nein"});
  EXPECT_EQ(boost::any_cast<MetaText>(lang.getParameter(KEY_Feldtyp)), "JaNein");
  EXPECT_EQ(boost::any_cast<MetaText>(lang.getParameter(KEY_WertFalsch)), "Nein");
  EXPECT_EQ(boost::any_cast<MetaZahl>(lang.getParameter(KEY_MinLaenge)), 2);
  EXPECT_EQ(boost::any_cast<MetaZahl>(lang.getParameter(KEY_MaxLaenge)), 4);
}

TEST(FormatDefinitionVordefiniert, HandOverToTheVerifiers) {
  FormatKontext k;
  const FormatDefinitionVordefiniert idnr({11, 11, "IDNr"});
  EXPECT_EQ(pruefe(idnr, k, "81234567892").ergebnis, 0);
  Bericht b = pruefe(idnr, k, "01234567888");  // valid, but a test number
  EXPECT_EQ(b.ergebnis, 2);
  EXPECT_EQ(b.schluessel, "testIDNummer");
  EXPECT_EQ(b.meldung,
            "Feld '$PF1$' ist eine Test-Identifikationsnummer und nur für den Testbetrieb zugelassen.");
  // pruefe has left its report in the context, so it is removed before the silent call. The return
  // code 2 must survive without a report, since it is then the caller's only hint.
  k.ergebnis.aufrufe.clear();
  EXPECT_EQ(idnr.validiere(k.fuer("01234567888", true, true), k.meta), 2);
  EXPECT_TRUE(k.ergebnis.aufrufe.empty());
  b = pruefe(idnr, k, "01234567880");  // a failing number beginning with 0 is just invalid
  EXPECT_EQ(b.ergebnis, 1);
  EXPECT_EQ(b.schluessel, "ungueltigeIDNummer");
  EXPECT_EQ(b.meldung, "Feld '$PF1$': Ungültige Identifikationsnummer.");

  // Only the last digit differs between the two values, which breaks the check digits and leads to
  // the specific reason in the message.
  const FormatDefinitionVordefiniert iban({-1, 34, "IBAN"});
  EXPECT_EQ(pruefe(iban, k, "DE89370400440532013000").ergebnis, 0);
  b = pruefe(iban, k, "DE89370400440532013001");
  EXPECT_EQ(b.schluessel, "ungueltigeIBAN");
  EXPECT_EQ(b.meldung,
            "Feld '$PF1$': Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen IBAN führt zu einer "
            "abweichenden Prüfziffer.");

  // Only "EMail" values get the length check.
  const FormatDefinitionVordefiniert mail({8, 12, "EMail"});
  // The limits are inclusive: 8 and 12 characters pass, 7 and 13 fail.
  EXPECT_EQ(pruefe(mail, k, "ab@cd.de").ergebnis, 0);
  EXPECT_EQ(pruefe(mail, k, "a@cd.de").meldung, "Das Feld '$PF1$' muss mindestens 8 Zeichen enthalten.");
  EXPECT_EQ(pruefe(mail, k, "abcdef@cd.de").ergebnis, 0);
  EXPECT_EQ(pruefe(mail, k, "abcdefg@cd.de").meldung, "Das Feld '$PF1$' darf maximal 12 Zeichen enthalten.");
  // "kein-at" has only 7 characters and would also be too short, yet the address is reported. The
  // address check therefore comes before the length check.
  EXPECT_EQ(pruefe(mail, k, "kein-at").meldung, "Feld '$PF1$': ungültige E-Mail-Adresse.");

  // Ulda: the tax-data types are not checked.
  const FormatDefinitionVordefiniert stnr({-1, -1, "Steuernummer"});
  // "irgendwas" is no tax number; it passes because this type is skipped when the flag is set.
  FeldWertKontext ulda = k.fuer("irgendwas");
  ulda.uldaTexte = true;
  EXPECT_EQ(pruefe(stnr, k, ulda).ergebnis, 0);
  EXPECT_EQ(k.ergebnis.aufrufe.size(), 0u);

  // The constructor accepts any type name. An unknown one surfaces only in validiere, as an
  // exception and not as a failed check.
  const FormatDefinitionVordefiniert unbekannt({-1, -1, "Unbekannt"});
  EXPECT_THROW(unbekannt.validiere(k.fuer("x"), k.meta), std::runtime_error);
  // The key is the type name with a prefix whose ending varies: "ungueltiger" here, "ungueltige"
  // for the IBAN.
  EXPECT_EQ(getFehlerschluesselVordefiniert("FAMKASchluesselNurNumerischerTeil"),
            "ungueltigerFAMKASchluesselNurNumerischerTeil");
  EXPECT_THROW(getFehlerschluesselVordefiniert("Unbekannt"), std::runtime_error);

  EXPECT_EQ(iban.getTyp(), 6);
  EXPECT_EQ(boost::any_cast<MetaText>(iban.getParameter(KEY_Feldtyp)), "IBAN");
  EXPECT_EQ(boost::any_cast<MetaZahl>(iban.getParameter(KEY_MaxLaenge)), 34);
  // Conversion leaves the value as it is, lower case included, whereas comparison ignores case.
  EXPECT_EQ(iban.konvertiere("de12", *k.konfiguration, true, nullptr), "de12");
  EXPECT_EQ(iban.vergleiche("de12", "DE12"), 0);
  EXPECT_EQ(iban.vergleiche("DE11", "de12"), -1);
}

TEST(FormatFactory, CreatesTheClassOfEachKindCode) {
  const FormatParameterZahl zahl = {true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""};
  const FormatParameterString text = {-1, 10, -1, 10, "", "", false, false};
  const FormatParameterDatum datum = {"dd.MM.yyyy", false, kBekannt};
  const FormatParameterDatumBereich bereich = {"dd.MM", false, "-", 0};
  const FormatParameterJa ja = {"X"};
  const FormatParameterJaNein jaNein = {"1", "2"};
  const FormatParameterVordefiniert vordefiniert = {-1, -1, "BIC"};
  // The lists for displayed texts and categories may be null when an enumeration has none.
  const FormatParameterEnumeration geschlossen = {"x", kWerte, nullptr, nullptr, nullptr, ""};
  const FormatParameterOffeneEnumeration offen = {5, nullptr};
  // The position in this array is the kind code. The pointers are untyped, so each must refer to
  // the record type of its code; the compiler cannot notice a swap.
  const void* parameter[] = {&zahl,   &text,         &datum,       &bereich, &ja,
                             &jaNein, &vordefiniert, &geschlossen, &offen};
  // Codes 7 and 8 create text formats and therefore report type 1, so the type cannot be turned
  // back into the code.
  const int typen[] = {0, 1, 2, 3, 4, 5, 6, 1, 1};
  for (int code = 0; code < 9; ++code) {
    std::unique_ptr<IFormatDefinition> f(createFormatDefinition(code, parameter[code]));
    ASSERT_NE(f, nullptr) << code;
    EXPECT_EQ(f->getTyp(), typen[code]) << code;
  }
  std::unique_ptr<IFormatDefinition> z(createFormatDefinition(0, &zahl));
  EXPECT_NE(dynamic_cast<FormatDefinitionZahl*>(z.get()), nullptr);
  std::unique_ptr<IFormatDefinition> e(createFormatDefinition(7, &geschlossen));
  EXPECT_NE(dynamic_cast<FormatDefinitionString*>(e.get()), nullptr);
  // Codes on either side of 0 to 8 and a missing record give null, so callers have to test the
  // result before using it.
  EXPECT_EQ(createFormatDefinition(9, &zahl), nullptr);
  EXPECT_EQ(createFormatDefinition(-1, &zahl), nullptr);
  EXPECT_EQ(createFormatDefinition(0, nullptr), nullptr);
  std::unique_ptr<IFormatDefinition> o(createFormatDefinition(8, &offen));
  // A null value list is read as an empty one.
  EXPECT_TRUE(boost::any_cast<MetaTextListe>(o->getParameter(KEY_EnumerationWerte)).empty());

  // The typed overloads: the record decides the kind, the same as its code.
  const std::unique_ptr<IFormatDefinition> typisiert[] = {
      createFormatDefinition(zahl),         createFormatDefinition(text),
      createFormatDefinition(datum),        createFormatDefinition(bereich),
      createFormatDefinition(ja),           createFormatDefinition(jaNein),
      createFormatDefinition(vordefiniert), createFormatDefinition(geschlossen),
      createFormatDefinition(offen)};
  // Builds every kind both ways and compares them, so a typed overload cannot drift away from its
  // numeric code.
  for (int code = 0; code < 9; ++code) {
    ASSERT_NE(typisiert[code], nullptr) << code;
    EXPECT_EQ(typisiert[code]->getTyp(), typen[code]) << code;
    std::unique_ptr<IFormatDefinition> ungetypt(createFormatDefinition(code, parameter[code]));
    // typeid looks at the object behind the pointer, so this compares the created classes and not
    // the common interface.
    EXPECT_EQ(typeid(*typisiert[code]), typeid(*ungetypt)) << code;
    // Codes 1, 7 and 8 agree in type, so the field type is needed to tell them apart.
    EXPECT_EQ(boost::any_cast<MetaText>(typisiert[code]->getParameter(KEY_Feldtyp)),
              boost::any_cast<MetaText>(ungetypt->getParameter(KEY_Feldtyp)))
        << code;
  }
  // Checked at compile time: a changed mapping from record to code stops the build.
  static_assert(kFormatArt<FormatParameterZahl> == 0 && kFormatArt<FormatParameterString> == 1 &&
                kFormatArt<FormatParameterDatum> == 2 && kFormatArt<FormatParameterDatumBereich> == 3 &&
                kFormatArt<FormatParameterJa> == 4 && kFormatArt<FormatParameterJaNein> == 5 &&
                kFormatArt<FormatParameterVordefiniert> == 6 && kFormatArt<FormatParameterEnumeration> == 7 &&
                kFormatArt<FormatParameterOffeneEnumeration> == 8);
}

}  // namespace
}  // namespace briselrules_35_0
