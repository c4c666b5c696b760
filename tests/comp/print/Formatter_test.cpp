/*
 * Checks what the field formatters return for display and what they write as a second text through
 * an optional pointer. Most tests describe a field as a Case; formatiere turns it into a DataField
 * and a FieldContext, fetches the formatter from the registry by name and calls it. The remaining
 * tests cover a null second pointer, values that throw, and lookups that depend on print data or
 * on the state's local variables. The registry tests fix which names share one formatter instance,
 * since all callers get the same objects.
 */
#include "comp/tavoqor2/print/Formatter.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <typeinfo>

#include "tests/support/FakePrintDaten.h"
#include "tests/support/RecordingPrintLog.h"

namespace tavo::print2::businesslogic::formatter {
namespace {

using ust_test::FakePrintDaten;
using ust_test::FakePrintParameter;
using ust_test::PrintLogZeile;
using ust_test::RecordingPrintLog;

// One field with its expected results. Tests that compare the results themselves, or expect an
// exception, leave the last two members empty because nothing reads them there.
struct Case {
  const char* formatName;
  const char* kennung;
  const char* wert;
  const char* format;  // format text, also the date-format text
  int nachkommastellen;
  const char* typ;  // predefined-type name
  const char* anzeige;
  const char* zweiter;  // "<unberuehrt>": the second text is not written
};

// A marker that no formatter produces, needed to tell a second text that was never written from
// one written as empty: an empty Datum writes "", while Zahl with JJJJ leaves the marker standing.
const char* const kUnberuehrt = "<unberuehrt>";

// Both pointers default to null, so most rows also show that a formatter manages without state and
// print data. The context refers to the local item, so neither may be used after the call returns.
std::string formatiere(const Case& c, std::string& zweiter, FormatState* state = nullptr,
                       plugin2::iface::IPrintDaten* daten = nullptr) {
  DataField item;
  item.setKennung(c.kennung);
  item.setWert(c.wert);
  // A row has a single format text, which goes to both properties; number rows such as ha/a/m and
  // date rows such as TT.MM. can then share one table.
  item.setFormat(c.format);
  item.setDatumsformat(c.format);
  item.setNachkommastellen(c.nachkommastellen);
  item.setVordefinierterTyp(c.typ);
  item.setFeldformatName(c.formatName);
  FieldContext ctx(&item);
  // The assessment year is fixed here and shapes results: month "05" becomes "05.2015", and the
  // period fields are clipped to 2015.
  ctx.setVeranlagungszeitraum("2015");
  ctx.setFormatState(state);
  ctx.setPrintDaten(daten);
  // Set anew on each call, so a text left by an earlier call cannot pass for a result of this one.
  zweiter = kUnberuehrt;
  return Formatter::getRegistry().lookup(c.formatName)->format(ctx, &zweiter);
}

// Cent amounts are split by character count, sign included: one character gets "0,0" in front ("5"
// gives "0,05"), two get "0," ("12" gives "0,12"), and longer ones get a comma before the last two
// ("12345" gives "123,45"). A separator already in that place only becomes a comma. For ha/a/m the
// last two digits, the two before them and the rest form the groups, padded with zeros, so "123"
// becomes "0/01/23".
TEST(Formatter, TableOfFormatsAndValues) {
  // For ranges the display keeps the value and only the second text is clipped. With
  // 01.07.2015-31.12.2016 the end is drawn back to 31.12. and the years are dropped, giving
  // 01073112; a start in 2014 becomes 0101. A range wholly outside 2015 gives "keinWert". The
  // field number is what follows the last slash, so "0500703" without a slash is not recognised
  // and keeps all its digits, as does a single date.
  const Case cases[] = {
      // Cent amounts.
      {"GeldBetragMitCent", "/a/b", "", "", 2, "", "0,00", "0,00"},
      {"GeldBetragMitCent", "/a/b", "5", "", 2, "", "0,05", "0,05"},
      {"GeldBetragMitCent", "/a/b", "05", "", 2, "", "0,05", "0,05"},
      {"GeldBetragMitCent", "/a/b", "12345", "", 2, "", "123,45", "123,45"},
      {"GeldBetragMitCent", "/a/b", "123.45", "", 2, "", "123,45", "123,45"},
      {"GeldBetragMitCent", "/a/b", "123,45", "", 2, "", "123,45", "123,45"},
      {"GeldBetragMitCent", "/a/b", "1234567", "", 2, "", "12.345,67", "12.345,67"},
      {"GeldBetragMitCent", "/a/b", "1234.56", "", 2, "", "1.234,56", "1.234,56"},
      {"GeldBetragMitCent", "/a/b", "-123456", "", 2, "", "-1.234,56", "-1.234,56"},
      {"Zahl", "/a/b", "12", "", 2, "", "0,12", "0,12"},
      // The algorithm's results for signed short amounts and a one-digit
      // fraction look odd; they are what the print has always shown.
      {"GeldBetragMitCent", "/a/b", "-5", "", 2, "", "0,-5", "0,-5"},
      {"GeldBetragMitCent", "/a/b", "-50", "", 2, "", "-,50", "-,50"},
      {"GeldBetragMitCent", "/a/b", "1234.5", "", 2, "", "12.34,,5", "12.34,,5"},
      // Whole amounts and numbers.
      {"GeldBetragOhneCent", "/a/b", "1234567", "", 0, "", "1.234.567", "1.234.567"},
      {"GeldBetragOhneCent", "/a/b", "12", "", 0, "", "12", "12"},
      {"Zahl", "/a/b", "-1234", "", -1, "", "-1.234", "-1.234"},
      {"Zahl", "/a/b", "+123", "", 0, "", "+123", "+123"},
      {"Zahl", "/a/b", "123", "", 0, "", "123", "123"},
      {"Zahl", "/a/b", "0,05", "", 0, "", "0,05", "0,05"},
      {"Zahl", "/a/b", "1234,5", "", 3, "", "1.234,5", "1.234,5"},
      {"Zahl", "/a/b", "1", "ha/a/m", 0, "", "0/00/01", "0/00/01"},
      {"Zahl", "/a/b", "123", "ha/a/m", 0, "", "0/01/23", "0/01/23"},
      {"Zahl", "/a/b", "123456", "ha/a/m", 0, "", "12/34/56", "12/34/56"},
      {"Zahl", "/a/b", "2015", "JJJJ", 0, "", "2015", kUnberuehrt},
      {"Zahl", "/a/b", "", "JJJJ", 0, "", "", kUnberuehrt},
      // Dates (VZ 2015).
      {"Datum", "/a/b", "05", "MM", 0, "", "05.2015", "05.2015"},
      {"Datum", "/a/b", "31.12.", "TT.MM.", 0, "", "31.12.2015", "3112"},
      {"Datum", "/a/b", "20150331", "JJJJMMTT", 0, "", "31.03.2015", ""},
      {"Datum", "/a/b", "201503", "JJJJMMTT", 0, "", ".03.2015", ""},
      {"Datum", "/a/b", "31.03.2015", "TT.MM.JJJJ", 0, "", "31.03.2015", "31032015"},
      {"Datum", "/a/b", "", "TT.MM.JJJJ", 0, "", "", ""},
      // Date ranges: clipped to the year only for the three period fields.
      {"DatumBereich", "/USt2A/Zeitraum/0500703", "01.01.2014-31.12.2014", "", 0, "", "01.01.2014-31.12.2014",
       "keinWert"},
      {"DatumBereich", "/USt2A/Zeitraum/0501903", "01.01.2016-31.12.2016", "", 0, "", "01.01.2016-31.12.2016",
       "keinWert"},
      {"DatumBereich", "/USt2A/Zeitraum/0500703", "01.07.2015-31.12.2016", "", 0, "", "01.07.2015-31.12.2016",
       "01073112"},
      {"DatumBereich", "/USt2A/Zeitraum/0503903", "01.07.2014-30.06.2015", "", 0, "", "01.07.2014-30.06.2015",
       "01013006"},
      {"DatumBereich", "/USt2A/Zeitraum/0503903", "01.01.2015-31.12.2015", "", 0, "", "01.01.2015-31.12.2015",
       "01013112"},
      {"DatumBereich", "/USt2A/Zeitraum/0500704", "01.07.2015-31.12.2016", "", 0, "", "01.07.2015-31.12.2016",
       "0107201531122016"},
      {"DatumBereich", "/0500703", "01.07.2015-31.12.2016", "", 0, "", "01.07.2015-31.12.2016", "01073112"},
      {"DatumBereich", "0500703", "01.07.2015-31.12.2016", "", 0, "", "01.07.2015-31.12.2016",
       "0107201531122016"},
      {"DatumBereich", "/USt2A/Zeitraum/0500703", "01.07.2015", "", 0, "", "01.07.2015", "01072015"},
      {"DatumBereich", "/USt2A/Zeitraum/0500703", "", "", 0, "", "", ""},
      // Yes/no fields.
      {"Ja", "/EUn/Angaben/x", "true", "", 0, "", "ja", "ja"},
      {"Ja", "/USt2A/x", "true", "", 0, "", "true", "true"},
      {"Ja", "/EUn/Angaben/x", "", "", 0, "", "", ""},
      {"JaNein", "/ZMDO/Allgemeine_Daten/widerruf", "true", "", 0, "", "Ja", "Ja"},
      {"JaNein", "/ZMDO/Allgemeine_Daten/anzeige", "false", "", 0, "", "Nein", "Nein"},
      {"JaNein", "/ZMDO/Allgemeine_Daten/anzeige", "x", "", 0, "", "x", "x"},
      {"JaNein", "/EUn/a", "true", "", 0, "", "ja", "ja"},
      {"JaNein", "/EUn/a", "false", "", 0, "", "nein", "nein"},
      {"JaNein", "/X/y", "true", "", 0, "", "true", "true"},
      // Predefined field types.
      {"DATUM_TTMMJJ", "/a/b", "31.12.15", "", 0, "DATUM_TTMMJJ", "31.12.15", "311215"},
      {"DATUM_MMJJ", "/a/b", "12/15", "", 0, "DATUM_MMJJ", "12/15", "1215"},
      {"IBAN", "/a/b", "DE02120300000000202051", "", 0, "IBAN", "DE02120300000000202051",
       "DE02120300000000202051"},
      {"Steuernummer", "/a/b", "2181508150", "", 0, "Steuernummer", "2181508150", "2181508150"},
      {"Länderkürzel", "/a/b", "", "", 0, "Länderkürzel", "", ""},
      // Texts and enumerations.
      {"String", "/a/b", "Muster", "", 0, "", "Muster", "Muster"},
      {"String", "/a/b", "", "", 0, "", "", ""},
      {"Bundessteuernummer", "/a/b", "12", "", 2, "", "12", "12"},
      {"NichtAbgeschlosseneEnumeration", "/a/b", "02", "", 0, "", "02", "02"},
      {"Enumeration", "/a/b", "02", "", 0, "", "02", "02"},
  };
  // Opened before the loop and checked after it, so no row may log anything. The rows for
  // predefined types therefore need their type name filled in.
  RecordingPrintLog log;
  for (const Case& c : cases) {
    std::string zweiter;
    EXPECT_EQ(formatiere(c, zweiter), c.anzeige) << c.formatName << " " << c.kennung << " '" << c.wert << "'";
    EXPECT_EQ(zweiter, c.zweiter) << c.formatName << " " << c.kennung << " '" << c.wert << "'";
  }
  EXPECT_TRUE(log.zeilen.empty());
}

// Callers that want only the display pass null. The field is one of the clipped period fields, yet
// the full range comes back, as clipping concerns the second text alone.
TEST(Formatter, WithoutSecondTextPointerOnlyTheDisplay) {
  DataField item;
  item.setKennung("/USt2A/Zeitraum/0500703");
  item.setWert("01.07.2015-31.12.2016");
  // No format, date format, state or print data is set, so each of the formatters below falls back
  // to the unchanged value.
  FieldContext ctx(&item);
  ctx.setVeranlagungszeitraum("2015");
  for (const char* name : {"DatumBereich", "Datum", "String", "Ja", "JaNein", "Enumeration", "IBAN"}) {
    EXPECT_EQ(Formatter::getRegistry().lookup(name)->format(ctx, nullptr), "01.07.2015-31.12.2016") << name;
  }
}

TEST(Formatter, ValuesTheFormatterCannotTakeApartRaiseOutOfRange) {
  // An empty value is not an error everywhere: Zahl throws here but returns "" with the format
  // JJJJ, and GeldBetragMitCent shows "0,00". In a JJJJMMTT date the day starts after six
  // characters; "201503" ends exactly there and gives ".03.2015", while "20153" is shorter and
  // throws.
  const Case cases[] = {
      {"Zahl", "/a/b", "", "", 0, "", "", ""},
      {"GeldBetragOhneCent", "/a/b", "", "", -1, "", "", ""},
      {"Datum", "/a/b", "20153", "JJJJMMTT", 0, "", "", ""},
      // 21 characters, but not two complete dates.
      {"DatumBereich", "/USt2A/Zeitraum/0500703", "01.07.2015-xx.xx.xxxx", "", 0, "", "", ""},
  };
  for (const Case& c : cases) {
    std::string zweiter;
    EXPECT_THROW(formatiere(c, zweiter), std::out_of_range) << c.formatName << " '" << c.wert << "'";
  }
}

// The registry finds the formatter by "EMail", but the formatter itself goes by the predefined
// type, which is empty here. The display still shows the value, and the second text is written as
// empty, not left at the marker.
TEST(Formatter, PredefinedTypeWithoutNameLogsAndLeavesTheSecondTextEmpty) {
  RecordingPrintLog log;
  std::string zweiter;
  EXPECT_EQ(formatiere({"EMail", "/a/mail", "a@b.de", "", 0, "", "", ""}, zweiter), "a@b.de");
  EXPECT_EQ(zweiter, "");
  EXPECT_EQ(log.zeilen,
            (std::vector<PrintLogZeile>{{4, "Illegales Feldformat für VordefiniertFormatter: /a/mail"}}));
}

TEST(Formatter, TaxNumberUsesThePrintParametersConversionWhenItSucceeds) {
  FakePrintParameter parameter;
  // The fake knows this one number, so "99" below stands for a conversion that fails.
  parameter.steuernummern["2181508150"] = "21/815/08150";
  FakePrintDaten daten;
  const Case stnr{"Steuernummer", "/a/stnr", "2181508150", "", 0, "Steuernummer", "", ""};
  const Case fremd{"Steuernummer", "/a/stnr", "99", "", 0, "Steuernummer", "", ""};
  std::string zweiter;
  // No print parameter, no print data: the value itself.
  EXPECT_EQ(formatiere(stnr, zweiter, nullptr, &daten), "2181508150");
  EXPECT_EQ(formatiere(stnr, zweiter), "2181508150");
  // From here on the same field is converted, which shows that the print parameter is asked at
  // each call and no earlier answer is kept in the shared formatter.
  daten.druckParameter = &parameter;
  EXPECT_EQ(formatiere(stnr, zweiter, nullptr, &daten), "21/815/08150");
  // Only the display gets the slashes; the second text stays plain digits.
  EXPECT_EQ(zweiter, "2181508150");
  // A number that cannot be converted is shown as it is, in both texts.
  EXPECT_EQ(formatiere(fremd, zweiter, nullptr, &daten), "99");
  EXPECT_EQ(zweiter, "99");
}

// Three things must come together before the display text replaces the value: a local frame, the
// variable in it, and print data. The steps add them one at a time, so their order carries the
// test.
TEST(Formatter, EnumerationShowsTheDisplayTextOnlyWhenTheLayoutAsksForIt) {
  FakePrintDaten daten;
  daten.oberflaechenwerte[{"/a/enum", "02"}] = "nein";
  const Case c{"Enumeration", "/a/enum", "02", "", 0, "", "", ""};
  FormatState state;
  std::string zweiter;
  EXPECT_EQ(formatiere(c, zweiter, &state, &daten), "02");  // no local store
  // The frame alone changes nothing; it is the place where the variable is looked for.
  auto lokal = state.pushFrame(FormatState::FrameKind::Feld);
  EXPECT_EQ(formatiere(c, zweiter, &state, &daten), "02");
  lokal->setIntVariable("oberflaechenwertDrucken", 0);  // presence counts, not the value
  EXPECT_EQ(formatiere(c, zweiter, &state, nullptr), "02");
  EXPECT_EQ(formatiere(c, zweiter, &state, &daten), "nein");
  // The second text keeps the code "02" even when "nein" is displayed.
  EXPECT_EQ(zweiter, "02");
  // Of the calls made with print data only the last one asked for the display text; the earlier
  // ones returned before reaching the lookup.
  EXPECT_EQ(daten.aufrufe, (std::vector<std::string>{"getOberflaechenwert /a/enum 02"}));
}

TEST(FormatterRegistry, SharedInstancesAndTheStringFallback) {
  const FormatterRegistry& r = Formatter::getRegistry();
  // Both calls must give the same registry object, otherwise the pointer comparisons below would
  // mean nothing.
  EXPECT_EQ(&r, &Formatter::getRegistry());
  const Formatter* string = r.lookup("String");
  EXPECT_EQ(string, r.getDefault());
  EXPECT_EQ(r.lookup("NichtAbgeschlosseneEnumeration"), string);
  EXPECT_EQ(r.lookup("Bundessteuernummer"), string);
  EXPECT_NE(dynamic_cast<const StringFormatter*>(string), nullptr);

  const Formatter* vordefiniert = r.lookup("IBAN");
  EXPECT_NE(dynamic_cast<const VordefiniertFormatter*>(vordefiniert), nullptr);
  // All these names lead to one instance, which can tell the types apart only by the field's
  // predefined type. The two spellings with "ä" and "ae" are separate entries.
  for (const char* name : {"EMail", "IDNr", "IBAN", "BIC", "Steuernummer", "Bundesfinanzamtsnummer",
                           "Länderkürzel", "Laenderkuerzel", "UStIdNr", "DATUM_MMJJ", "DATUM_TTMMJJ"}) {
    EXPECT_EQ(r.lookup(name), vordefiniert) << name;
  }
  struct Einzeln {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. They compare typeid
    // and not the result of a dynamic_cast, which would also accept a derived class.
    bool (*istArt)(const Formatter*);
  };
  const Einzeln einzeln[] = {
      {"Zahl", [](const Formatter* f) { return typeid(*f) == typeid(ZahlFormatter); }},
      {"Datum", [](const Formatter* f) { return typeid(*f) == typeid(DatumFormatter); }},
      {"DatumBereich", [](const Formatter* f) { return typeid(*f) == typeid(DatumBereichFormatter); }},
      {"GeldBetragMitCent", [](const Formatter* f) { return typeid(*f) == typeid(GeldMitCentFormatter); }},
      {"GeldBetragOhneCent", [](const Formatter* f) { return typeid(*f) == typeid(GeldOhneCentFormatter); }},
      {"Ja", [](const Formatter* f) { return typeid(*f) == typeid(JaFormatter); }},
      {"JaNein", [](const Formatter* f) { return typeid(*f) == typeid(JaNeinFormatter); }},
      {"Enumeration", [](const Formatter* f) { return typeid(*f) == typeid(EnumerationFormatter); }},
  };
  // Starts with the two shared instances, so the insert below fails if a formatter is one of them
  // or was already returned for another name in the list.
  std::set<const Formatter*> verschieden{string, vordefiniert};
  for (const Einzeln& e : einzeln) {
    const Formatter* f = r.lookup(e.name);
    EXPECT_TRUE(e.istArt(f)) << e.name;
    EXPECT_TRUE(verschieden.insert(f).second) << e.name << " shares an instance";
  }
  // The lookup leaves the reference counts alone.
  EXPECT_EQ(string->getRefCount(), 4);
  // The counts match the registrations: three names plus the default hold the string formatter,
  // which makes 4, and the eleven names in the loop above hold this one. Adding a name for either
  // changes its number.
  EXPECT_EQ(vordefiniert->getRefCount(), 11);
}

// Lookup distinguishes upper and lower case, so "zahl" is unknown, and so is the empty name. Each
// miss logs once and still returns a usable formatter, never null.
TEST(FormatterRegistry, UnknownNameLogsAndGivesTheStringFormatter) {
  RecordingPrintLog log;
  const FormatterRegistry& r = Formatter::getRegistry();
  EXPECT_EQ(r.lookup("zahl"), r.getDefault());
  EXPECT_EQ(r.lookup(""), r.getDefault());
  EXPECT_EQ(log.zeilen, (std::vector<PrintLogZeile>{
                            {4, "Unbekanntes Feldformat: zahl. Es wird das Feldformat 'String' verwendet."},
                            {4, "Unbekanntes Feldformat: . Es wird das Feldformat 'String' verwendet."},
                        }));
}

TEST(Formatter, NurZiffern) {
  EXPECT_EQ(Formatter::nurZiffern("01.07.2014-30.06.2015"), "0107201430062015");
  // In UTF-8 the "ü" consists of two bytes outside the ASCII range, and neither may be taken for a
  // digit.
  EXPECT_EQ(Formatter::nurZiffern("a1ü2"), "12");
  EXPECT_EQ(Formatter::nurZiffern(""), "");
}

}  // namespace
}  // namespace tavo::print2::businesslogic::formatter
