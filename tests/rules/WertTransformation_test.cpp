/*
 * Checks how a value is carried from a source field to a target field. A conversion kind is known
 * by name and by number, the type of the source field picks the transformation object, and that
 * object applies the kind and writes the value the way the target's keys ask for. Most tests build
 * both fields with baue and call the transformation directly. The last one goes through
 * getWertParams of a source field in a small table, where the result is also checked against the
 * target and errors arrive as exceptions.
 */
#include "rules/engine/WertTransformation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FakeMeta.h"

namespace briselrules_35_0 {
namespace {

using ust_test::FakeMetaFeld;

// The keys a transformation reads, with the defaults of a plain field.
struct Feld {
  // Not explicit, so that the tables can write a field as a plain brace list such as {"String"}.
  // The arguments go by position: {"Zahl", ',', 0, 2} means no required decimals and at most two,
  // and a later key can be set only by spelling out the ones before it.
  Feld(std::string t, char tr = ',', int n = 0, int m = 0, std::string fo = "", int max = 100, bool u = false,
       std::string w = "X", std::string f = "")
      : typ(std::move(t)),
        trenner(tr),
        nachkomma(n),
        maxNachkomma(m),
        format(std::move(fo)),
        maxLaenge(max),
        utf8(u),
        wahr(std::move(w)),
        falsch(std::move(f)) {}
  std::string typ;
  char trenner;
  int nachkomma;
  int maxNachkomma;
  std::string format;
  int maxLaenge;
  bool utf8;
  std::string wahr;
  std::string falsch;
};

// Builds a field with the keys from Feld. The value table of an enumeration is not among them, so
// a test that needs one has to add it afterwards.
FakeMetaFeld baue(const Feld& f, const std::string& name) {
  FakeMetaFeld feld(name, "/T/" + name, name);
  feld.setze(KEY_Feldtyp, MetaText(f.typ));
  feld.setze(KEY_DezimalTrenner, MetaZeichen(f.trenner));
  feld.setze(KEY_Nachkommastellen, MetaZahl(f.nachkomma));
  feld.setze(KEY_MaxNachkommastellen, MetaZahl(f.maxNachkomma));
  feld.setze(KEY_Format, MetaText(f.format));
  feld.setze(KEY_MaxLaenge, MetaZahl(f.maxLaenge));
  feld.setze(KEY_EncodingUTF8, MetaFlag(f.utf8));
  feld.setze(KEY_WertWahr, MetaText(f.wahr));
  feld.setze(KEY_WertFalsch, MetaText(f.falsch));
  return feld;
}

TEST(WertTransformation, KindNamesAndTexts) {
  struct Case {
    const char* name;
    std::int32_t art;
  };
  // Names are read without regard to case, and an empty name counts as NONE, number 11. The way
  // back gives upper case and covers 0 to 11, so 12 and -1 are the first numbers outside on either
  // side.
  for (const Case& c : {Case{"", 11}, Case{"NONE", 11}, Case{"none", 11}, Case{"truncate", 3},
                        Case{"Runden", 0}, Case{"AUFRUNDEN_UND_VORZEICHEN_WECHSEL", 5}, Case{"folge_jahr", 9},
                        Case{"Konstante_Zuordnung", 10}, Case{"werte_zuordnung", 8}}) {
    EXPECT_EQ(konvertierungsartAusText(c.name), c.art) << c.name;
  }
  EXPECT_THROW_MSG(konvertierungsartAusText("FOO"), std::runtime_error,
                   "Die Konvertierungsart 'FOO' wird nicht unterstuetzt.");
  EXPECT_EQ(konvertierungsartAlsText(6), "ABRUNDEN_UND_VORZEICHEN_WECHSEL");
  EXPECT_THROW_MSG(konvertierungsartAlsText(12), std::runtime_error, "Unbekannte KovnertierungsArt.");
  EXPECT_THROW_MSG(konvertierungsartAlsText(-1), std::runtime_error, "Unbekannte KovnertierungsArt.");
}

TEST(WertTransformation, ClassesByTypeWithTheirKinds) {
  struct Case {
    const char* typ;
    std::set<std::int32_t> arten;
  };
  // NONE (11) is allowed for each type here. Rounding and sign change belong to numbers alone, 3
  // cuts text, 9 is for single dates and 8 for enumerations. The order inside the braces does not
  // matter, since both sides are sets.
  for (const Case& c :
       {Case{"String", {11, 10, 3}}, Case{"NichtAbgeschlosseneEnumeration", {11, 10, 3}},
        Case{"Zahl", {0, 1, 2, 4, 5, 6, 7, 11}}, Case{"GeldBetragMitCent", {0, 1, 2, 4, 5, 6, 7, 11}},
        Case{"Datum", {11, 9, 10}}, Case{"DatumBereich", {11, 10}}, Case{"Ja", {11, 10}},
        Case{"JaNein", {11, 10}}, Case{"Enumeration", {11, 10, 8}}, Case{"IDNr", {11, 10}},
        Case{"DATUM_TTMMJJ", {11, 10}}})
    EXPECT_EQ(getWertTransformation(c.typ).getKonvertierungsarten(), c.arten) << c.typ;
  // Comparing addresses shows that number and money types share one object, so it must not keep
  // anything about a single field.
  EXPECT_EQ(&getWertTransformation("GeldBetragOhneCent"), &getWertTransformation("Zahl"));
  EXPECT_THROW_MSG(getWertTransformation("FAMKASchluessel"), std::runtime_error,
                   "Der Feldtyp 'FAMKASchluessel' wird nicht unterstuetzt.");
  // Unlike the names of the kinds, type names must match in case.
  EXPECT_THROW_MSG(getWertTransformation("zahl"), std::runtime_error,
                   "Der Feldtyp 'zahl' wird nicht unterstuetzt.");
}

TEST(WertTransformation, TransformsByKind) {
  const Feld zahl2{"Zahl", ',', 2, 2};
  // The literal is split because a hex escape takes in all hex digits that follow, so \xBC
  // directly before abcdef would become one oversized escape. The text has 18 bytes: six umlauts
  // of two bytes and six letters. Cut to length 10, it keeps 10 characters or 16 bytes with UTF-8
  // on, but only 10 bytes or five umlauts with it off.
  const std::string umlaute =
      "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC"
      "abcdef";  // 12 code points
  struct Case {
    const char* wert;
    Feld quelle;
    Feld ziel;
    KonvertierungsInformation info;
    std::string erwartet;
  };
  // Numbers are computed first and then written for the target: 12,5 rounds to 13 and becomes
  // 13,00 with two required decimals, but -12,50 becomes -12,5 where none are required. With the
  // third argument of KonvertierungsInformation true, a result of -13 turns into 0,00. A constant
  // replaces the value as it stands, even for numbers, whose set of kinds lacks 10. Dates are
  // rearranged only for a date target; a string target gets 20151231 unchanged. Likewise J is
  // translated to 1 between two JaNein fields but stays J when the target is a Ja field.
  const Case cases[] = {
      {"12,5", zahl2, zahl2, KonvertierungsInformation(Konvertierungsart::RUNDEN), "13,00"},
      {"12,5", zahl2, zahl2, KonvertierungsInformation(Konvertierungsart::ABRUNDEN), "12,00"},
      {"12,1", zahl2, zahl2, KonvertierungsInformation(Konvertierungsart::AUFRUNDEN), "13,00"},
      {"12,5", zahl2, zahl2, KonvertierungsInformation(Konvertierungsart::RUNDEN_UND_VORZEICHEN_WECHSEL),
       "-13,00"},
      {"12,5", zahl2, zahl2,
       KonvertierungsInformation(Konvertierungsart::RUNDEN_UND_VORZEICHEN_WECHSEL, "", true), "0,00"},
      {"12,1", zahl2, zahl2, KonvertierungsInformation(Konvertierungsart::AUFRUNDEN_UND_VORZEICHEN_WECHSEL),
       "-13,00"},
      {"12,9", zahl2, zahl2, KonvertierungsInformation(Konvertierungsart::ABRUNDEN_UND_VORZEICHEN_WECHSEL),
       "-12,00"},
      {"12,50",
       zahl2,
       {"Zahl", ',', 0, 2},
       KonvertierungsInformation(Konvertierungsart::VORZEICHEN_WECHSEL),
       "-12,5"},
      {"-3",
       zahl2,
       {"Zahl", ',', 0, 2},
       KonvertierungsInformation(Konvertierungsart::VORZEICHEN_WECHSEL),
       "3"},
      {"12", {"Zahl", '.'}, zahl2, KonvertierungsInformation(Konvertierungsart::NONE), "12,00"},
      // The padding appends "." which is no source separator and stays.
      {"12", {"Zahl", ','}, zahl2, KonvertierungsInformation(Konvertierungsart::NONE), "12.00"},
      {"12,5", zahl2, {"String"}, KonvertierungsInformation(Konvertierungsart::RUNDEN), "13"},
      {"7", zahl2, zahl2, KonvertierungsInformation(std::string("K")), "K"},
      {"29.02.2012",
       {"Datum", ',', 0, 0, "TT.MM.JJJJ"},
       {"Datum", ',', 0, 0, "TT.MM.JJJJ"},
       KonvertierungsInformation(Konvertierungsart::FOLGE_JAHR),
       "28.02.2013"},
      {"29.02.2013",
       {"Datum", ',', 0, 0, "TT.MM.JJJJ"},
       {"Datum", ',', 0, 0, "TT.MM.JJJJ"},
       KonvertierungsInformation(Konvertierungsart::FOLGE_JAHR),
       "29.02.2014"},
      {"01.01.0000",
       {"Datum", ',', 0, 0, "TT.MM.JJJJ"},
       {"Datum", ',', 0, 0, "TT.MM.JJJJ"},
       KonvertierungsInformation(Konvertierungsart::FOLGE_JAHR),
       "01.01.0000"},
      {"20151231",
       {"Datum", ',', 0, 0, "JJJJMMTT"},
       {"Datum", ',', 0, 0, "TT.MM.JJJJ"},
       KonvertierungsInformation(Konvertierungsart::NONE),
       "31.12.2015"},
      {"20151231",
       {"Datum", ',', 0, 0, "JJJJMMTT"},
       {"String"},
       KonvertierungsInformation(Konvertierungsart::NONE),
       "20151231"},
      {"01.02.2015-28.02.2015",
       {"DatumBereich", ',', 0, 0, "TT.MM.JJJJ-TT.MM.JJJJ"},
       {"DatumBereich", ',', 0, 0, "JJJJMMTT JJJJMMTT"},
       KonvertierungsInformation(Konvertierungsart::NONE),
       "20150201 20150228"},
      {"X",
       {"Ja", ',', 0, 0, "", 1, false, "X"},
       {"Ja", ',', 0, 0, "", 1, false, "1"},
       KonvertierungsInformation(Konvertierungsart::NONE),
       "1"},
      {"J",
       {"JaNein", ',', 0, 0, "", 1, false, "J", "N"},
       {"JaNein", ',', 0, 0, "", 1, false, "1", "2"},
       KonvertierungsInformation(Konvertierungsart::NONE),
       "1"},
      {"N",
       {"JaNein", ',', 0, 0, "", 1, false, "J", "N"},
       {"JaNein", ',', 0, 0, "", 1, false, "1", "2"},
       KonvertierungsInformation(Konvertierungsart::NONE),
       "2"},
      {"J",
       {"JaNein", ',', 0, 0, "", 1, false, "J", "N"},
       {"Ja", ',', 0, 0, "", 1, false, "1", "2"},
       KonvertierungsInformation(Konvertierungsart::NONE),
       "J"},
      {umlaute.c_str(),
       {"String"},
       {"String", ',', 0, 0, "", 10, true},
       KonvertierungsInformation(Konvertierungsart::TRUNCATE),
       umlaute.substr(0, 16)},
      {umlaute.c_str(),
       {"String"},
       {"String", ',', 0, 0, "", 10, false},
       KonvertierungsInformation(Konvertierungsart::TRUNCATE),
       umlaute.substr(0, 10)},
      {"abc",
       {"String"},
       {"String", ',', 0, 0, "", 10},
       KonvertierungsInformation(Konvertierungsart::NONE),
       "abc"},
      {"DE1", {"IBAN"}, {"String"}, KonvertierungsInformation(Konvertierungsart::NONE), "DE1"},
  };
  for (const Case& c : cases) {
    const FakeMetaFeld quelle = baue(c.quelle, "Q");
    const FakeMetaFeld ziel = baue(c.ziel, "Z");
    // The source type picks the transformation; the target only shapes the output. That is why a
    // number source with a string target still rounds 12,5 to 13.
    EXPECT_EQ(getWertTransformation(c.quelle.typ).transformiere(c.wert, c.info, quelle, ziel), c.erwartet)
        << c.wert << " " << c.quelle.typ << " -> " << c.ziel.typ << " art " << c.info.konvertierungsart;
  }
}

TEST(WertTransformation, ValueTableOfAnEnumeration) {
  FakeMetaFeld quelle = baue({"Enumeration"}, "Q");
  // The table sits on the source field and is used only with WERTE_ZUORDNUNG: A becomes Alpha, B
  // has no entry and passes unchanged, and with NONE even A stays A.
  quelle.setze(KEY_WertZuordnung, MetaWertZuordnung{{"A", "Alpha"}});
  const FakeMetaFeld ziel = baue({"String"}, "Z");
  const WertTransformation& t = getWertTransformation("Enumeration");
  const KonvertierungsInformation tabelle(Konvertierungsart::WERTE_ZUORDNUNG);
  EXPECT_EQ(t.transformiere("A", tabelle, quelle, ziel), "Alpha");
  EXPECT_EQ(t.transformiere("B", tabelle, quelle, ziel), "B");
  EXPECT_EQ(t.transformiere("A", KonvertierungsInformation(Konvertierungsart::NONE), quelle, ziel), "A");
}

TEST(WertTransformation, RefusesKindsAndShortValues) {
  const FakeMetaFeld text = baue({"String"}, "Q");
  const FakeMetaFeld zahl = baue({"Zahl"}, "Q");
  const FakeMetaFeld datum = baue({"Datum", ',', 0, 0, "TT.MM.JJJJ"}, "D");
  // transformiere refuses a kind outside the set of its type, and the message names the source
  // field. The next check calls transformiereWert directly, where the number transformation
  // refuses by itself and gives the kind by number.
  EXPECT_THROW_MSG(getWertTransformation("String").transformiere(
                       "a", KonvertierungsInformation(Konvertierungsart::ABRUNDEN), text, text),
                   std::runtime_error,
                   "Die Konvertierungsart 'ABRUNDEN' wird fuer das Feld 'Q' nicht unterstuetzt\n");
  EXPECT_THROW_MSG(getWertTransformation("Zahl").transformiereWert(
                       "1", KonvertierungsInformation(Konvertierungsart::FOLGE_JAHR), zahl, zahl),
                   std::runtime_error,
                   "Konvertierungsart '9' fuer Quellfelder vom Typ Zahl und GeldBetrag nicht erlaubt.");
  // A value shorter than its format fails without reading past its end.
  EXPECT_THROW(getWertTransformation("Datum").transformiere(
                   "29.02", KonvertierungsInformation(Konvertierungsart::NONE), datum, datum),
               std::exception);
  // The target format asks for a day that the source format does not hold, so there is nothing to
  // copy and the call must throw.
  EXPECT_THROW(
      konvertiereDatum("2015", KonvertierungsInformation(Konvertierungsart::NONE), "JJJJ", "TT.JJJJ"),
      std::exception);
}

TEST(WertTransformation, DecimalHelpers) {
  struct Case {
    const char* text;
    int n;
    const char* gefuellt;
    const char* bereinigt;
  };
  // Filling only adds zeros and never shortens: 12.500 with one decimal stays as it is. A number
  // without a separator gets a point, 12 to 12.00, while an existing comma is kept, 12,5 to 12,50.
  // Stripping goes the other way and drops the separator once no decimals are left, 12,000 to 12,
  // but it does not pad 12 when two decimals are given.
  for (const Case& c :
       {Case{"12", 2, "12.00", "12"}, Case{"12,5", 2, "12,50", "12,5"}, Case{"12.500", 1, "12.500", "12.5"},
        Case{"12,000", 0, "12,000", "12"}, Case{"-0,10", 3, "-0,100", "-0,1"}, Case{"7", 0, "7", "7"}}) {
    EXPECT_EQ(fuelleNachkommastellen(c.text, c.n), c.gefuellt) << c.text;
    // The row with 3 decimals serves both helpers with different counts: -0,10 is filled to
    // -0,100, but stripped with 1 so that -0,1 can come out.
    EXPECT_EQ(entferneNachkommaNullen(c.text, c.n == 3 ? 1 : c.n), c.bereinigt) << c.text;
  }
}

}  // namespace
}  // namespace briselrules_35_0

#include "rules/engine/MetaDatenartVZApp.h"
#include "tests/support/KleineMetaTabellen.h"

namespace briselrules_35_0 {
namespace {

TEST(WertTransformation, ThroughTheSourceField) {
  const auto meta = ust_test::kleineDatenart();
  // Looks a field up by its number. The any_cast throws if the table returns something other than
  // a MetaFeldZeiger.
  const auto feld = [&](const char* name) {
    return boost::any_cast<MetaFeldZeiger>(meta->getWertParams(KEY_MetaFeld, {std::string(name)}));
  };
  // The kind is given by name here, and erwartet holds either the converted value or the text of
  // the error.
  struct Case {
    const char* quelle;
    const char* ziel;
    const char* wert;
    const char* art;
    const char* konstante;
    std::string erwartet;
  };
  // 1,49 rounded down gives 1,00 in a number target, while 1,00 rounded into a text target is
  // written as 1. A value that cannot be read as a number and a result the target refuses give
  // different messages, and so does an unknown kind.
  const Case cases[] = {
      {"1001", "1008", "1,49", "ABRUNDEN", "", "1,00"},
      {"1001", "1001", "-3,50", "VORZEICHEN_WECHSEL", "", "3,50"},
      {"1001", "1001", "12,50", "KONSTANTE_ZUORDNUNG", "7,00", "7,00"},
      // An empty result is refused even where the target would accept it.
      {"1000", "1009", "abc", "KONSTANTE_ZUORDNUNG", "",
       "Der Wert '' ist fuer das Zielfeld '/DT1/Zeilen/Text' nicht gueltig."},
      // Into a text target the number keeps no decimals.
      {"1001", "1000", "1,00", "RUNDEN", "", "1"},
      {"1001", "1009", "123456,00", "RUNDEN", "",
       "Der Wert '123456' ist fuer das Zielfeld '/DT1/Zeilen/Text' nicht gueltig."},
      {"1000", "1001", "x", "ABRUNDEN", "",
       "Der Wert 'x' kann nicht vom Quellfeld '/DT1/Allgemein/Name' ins Zielfeld '/DT1/Allgemein/Betrag' "
       "transformiert werden."},
      {"1000", "1001", "x", "FOO", "", "Die Konvertierungsart 'FOO' wird nicht unterstuetzt."},
      // Tax numbers are not checked against the target.
      {"1006", "1001", "beliebig", "NONE", "", "beliebig"},
  };
  for (const Case& c : cases) {
    std::string ergebnis;
    try {
      // The parameters go in the order value, target field, kind, constant and flag. boost::any
      // gives a value back only as the exact type it was stored with, so the C strings are turned
      // into std::string before they are wrapped.
      ergebnis = boost::any_cast<MetaText>(feld(c.quelle)->getWertParams(
          KEY_WertTransformation,
          {boost::any(std::string(c.wert)), boost::any(feld(c.ziel)), boost::any(std::string(c.art)),
           boost::any(std::string(c.konstante)), boost::any(false)}));
    } catch (const std::runtime_error& f) {
      // The error text takes the place of the result, so one comparison serves both outcomes. A
      // failed any_cast is not a runtime_error; it leaves this handler and fails the test instead
      // of being compared as text.
      ergebnis = f.what();
    }
    EXPECT_EQ(ergebnis, c.erwartet) << c.quelle << " " << c.art;
  }
}

}  // namespace
}  // namespace briselrules_35_0
