/*
 * Feeds dates and date ranges to their format classes and compares return code, error key and
 * message with tables of expected outcomes. A case builds its own FormatKontext, applies display
 * settings with setInfo where it has some, and sends the value through pruefe, which calls
 * validiere and condenses the recorded report into an Erwartung. Settings have to be in place
 * before the check, because accepted spelling and expected message both depend on them. Further
 * tests cover parameters, debug logging, sort order and conversion between standard and displayed
 * form.
 */
#include "rules/values/FormatDefinitionDatum.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/engine/ValidationLogger.h"
#include "rules/values/DatumUtils.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/FormatKontext.h"

namespace briselrules_35_0 {
namespace {

using ust_test::FormatKontext;

using ust_test::Eintraege;
using ust_test::info;

// Same order and separators as the standard pattern, but zeros may be dropped. With it "5.7.2015"
// is valid, and "0.05.2015" is read far enough to be refused as an incomplete day (60) instead of
// as unreadable (51).
const Eintraege kOhneNullen = {{"DatumTrenner", "."},
                               {"DatumBereichTrenner", "-"},
                               {"DatumReihenfolge", "TMJ"},
                               {"DatumNullenOptional", "j"}};
// Leaves DatumNullenOptional out. The "dd.MM." cases use it to show that configured separators
// give the same results as empty settings, with and without the trailing dot.
const Eintraege kTmjPunkt = {
    {"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}};
// Changes order and separator at once, so the standard spelling stops being readable: "2015/7/5"
// passes and "05.07.2015" fails with 51.
const Eintraege kJmtSlash = {{"DatumTrenner", "/"},
                             {"DatumBereichTrenner", "-"},
                             {"DatumReihenfolge", "JMT"},
                             {"DatumNullenOptional", "j"}};

// Outcome of one check. The return code is kept apart from the strings, because a check can fail
// and still report nothing when the caller asks for silence.
struct Erwartung {
  int ergebnis;
  std::string schluessel;  // "" when valid
  std::string meldung;
};

// Clears the recorder first, since reports pile up in k across calls; that makes it possible to
// use one context for several values. The rule name, category and count of referenced fields are
// the same for every report and are checked here, so the tables need not carry them.
Erwartung pruefe(const IFormatDefinition& format, FormatKontext& k, const std::string& wert) {
  k.ergebnis.aufrufe.clear();
  const int r = format.validiere(k.fuer(wert), k.meta);
  if (k.ergebnis.aufrufe.empty()) return {r, "", ""};
  // A fatal ASSERT cannot be used in a function that returns a value. front() is still valid here,
  // because the empty case has already returned.
  EXPECT_EQ(k.ergebnis.aufrufe.size(), 1u);
  const auto& a = k.ergebnis.aufrufe.front();
  EXPECT_EQ(a.regelName, "formalePruefung");
  EXPECT_EQ(a.kategorie, 1);
  EXPECT_EQ(a.anzahlReferenziert, 1u);
  return {r, a.fehlerId, a.text};
}

// Only 51 and 52 use the format argument. '$PF1$' stays in the text as the marker for the field.
// An id without a case yields "?", which makes the comparison fail visibly.
std::string datumText(int id, const std::string& format) {
  switch (id) {
    case 51:
      return "Das Datum im Feld '$PF1$' ist nicht gültig. (Erforderliches Format: " + format + ").";
    case 52:
      return "Das Datum im Feld '$PF1$' darf nicht vor dem Jahr 1900 liegen. (Erforderliches Format: " +
             format + ").";
    case 53:
      return "'$PF1$': Es wurde '00' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen muss.";
    case 58:
      return "'$PF1$': Es wurde '0000' für das Jahr spezifiziert, daher muss '00' für den Tag und '00' für "
             "den Monat spezifiziert werden.";
    case 60:
      return "'$PF1$': Es wurde '0' für den Tag spezifiziert, obwohl eine genaue Tagesangabe oder die Angabe "
             "'00' erfolgen muss.";
    default:
      return "?";
  }
}

TEST(FormatDefinitionDatum, Parameters) {
  const FormatParameterDatum p = {"dd.MM.yyyy", true, kTagOptional};
  std::unique_ptr<IFormatDefinition> f(createFormatDefinition(2, &p));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->getTyp(), 2);
  EXPECT_EQ(boost::any_cast<MetaText>(f->getParameter(KEY_Feldtyp)), "Datum");
  // The pattern letters are translated for German readers, dd to TT and yyyy to JJJJ. Both length
  // limits equal the 10 characters of "TT.MM.JJJJ".
  EXPECT_EQ(boost::any_cast<MetaText>(f->getParameter(KEY_Format)), "TT.MM.JJJJ");
  EXPECT_EQ(boost::any_cast<MetaZahl>(f->getParameter(KEY_MinLaenge)), 10);
  EXPECT_EQ(boost::any_cast<MetaZahl>(f->getParameter(KEY_MaxLaenge)), 10);
  EXPECT_EQ(boost::any_cast<MetaText>(f->getParameter(KEY_TeilBekanntArt)), "TagOptional");
  // A parameter that the format does not have comes back as an empty any. Callers must test for
  // that before any_cast, which throws on an empty value.
  EXPECT_TRUE(f->getParameter(KEY_Muster).empty());
  auto* datum = dynamic_cast<FormatDefinitionDatum*>(f.get());
  ASSERT_NE(datum, nullptr);
  EXPECT_EQ(datum->getDatumsformat(), "dd.MM.yyyy");
  EXPECT_EQ(datum->getFormatPlatzhalter(), "<dateFormat>");
  FormatKontext k;
  EXPECT_EQ(f->getNullwert(k.meta, DarstellungsInformation()), "");

  // The range format joins pattern, separator and pattern, so "dd.MM" with "-" gives 5 + 1 + 5 =
  // 11 characters.
  const FormatParameterDatumBereich b = {"dd.MM", false, "-", 1};
  std::unique_ptr<IFormatDefinition> r(createFormatDefinition(3, &b));
  EXPECT_EQ(r->getTyp(), 3);
  EXPECT_EQ(boost::any_cast<MetaText>(r->getParameter(KEY_Feldtyp)), "DatumBereich");
  EXPECT_EQ(boost::any_cast<MetaText>(r->getParameter(KEY_Format)), "TT.MM-TT.MM");
  EXPECT_EQ(boost::any_cast<MetaZahl>(r->getParameter(KEY_MaxLaenge)), 11);
  EXPECT_TRUE(r->getParameter(KEY_TeilBekanntArt).empty());
  EXPECT_EQ(dynamic_cast<FormatDefinitionDatum*>(r.get())->getFormatPlatzhalter(), "<timeIntervalFormat>");
  // A kind code the factory does not know gives null, not an exception.
  EXPECT_EQ(createFormatDefinition(9, &b), nullptr);

  // The parameter keeps the digit count of the pattern, whereas deutschesDatumsformat widens day
  // and month to two letters. The messages use the widened form.
  const FormatParameterDatum einstellig = {"d.M.yyyy", false, kBekannt};
  EXPECT_EQ(boost::any_cast<MetaText>(FormatDefinitionDatum(einstellig).getParameter(KEY_Format)),
            "T.M.JJJJ");
  EXPECT_EQ(deutschesDatumsformat("d.M.yyyy"), "TT.MM.JJJJ");
}

TEST(FormatDefinitionDatum, Checks) {
  // The loop derives the return code and the key from id alone, so a row needs no further expected
  // values.
  struct Case {
    const char* muster;
    std::int32_t art;
    bool nichtVor1900;
    Eintraege eintraege;
    const char* wert;
    int id;  // 0 valid
  };
  // Reading comes first: a value that does not fit the pattern or the calendar gets 51, as
  // "31.02.2015" does, while "29.02.2016" falls in a leap year and passes. kTagOptional accepts
  // "00" for the day only, kMonatOptional for day and month. An unknown year requires both to be
  // "00" as well, so "00.05.0000" fails with 58.
  const std::vector<Case> cases = {
      {"dd.MM.yyyy", kBekannt, false, {}, "05.07.2015", 0},
      {"dd.MM.yyyy", kBekannt, false, {}, "31.02.2015", 51},
      {"dd.MM.yyyy", kBekannt, false, {}, "29.02.2016", 0},
      {"dd.MM.yyyy", kBekannt, true, {}, "05.07.1899", 52},
      {"dd.MM.yyyy", kBekannt, false, {}, "05.07.1899", 0},
      {"dd.MM.yyyy", kBekannt, false, {}, "5.7.2015", 51},
      {"dd.MM.yyyy", kBekannt, false, {}, "", 51},
      {"dd.MM.yyyy", kBekannt, false, {}, "05.07.20150", 51},
      {"dd.MM.yyyy", kBekannt, false, {}, "00.05.2015", 51},
      {"dd.MM.yyyy", kTagOptional, false, {}, "00.05.2015", 0},
      {"dd.MM.yyyy", kTagOptional, false, {}, "00.00.2015", 53},
      // A one-digit day does not match "dd": the reading fails first (51); the
      // partial-knowledge id 60 needs a pattern that reads one digit.
      {"dd.MM.yyyy", kTagOptional, false, {}, "0.05.2015", 51},
      {"dd.MM.yyyy", kTagOptional, false, kOhneNullen, "0.05.2015", 60},
      {"dd.MM.yyyy", kTagOptional, false, kOhneNullen, "5.7.2015", 0},
      {"dd.MM.yyyy", kJahrOptional, false, {}, "00.00.0000", 0},
      {"dd.MM.yyyy", kJahrOptional, false, {}, "00.05.0000", 58},
      {"dd.MM.yyyy", kJahrOptional, true, {}, "00.00.0000", 0},  // the year 2000 stands in
      {"dd.MM.yyyy", kMonatOptional, false, {}, "00.00.2015", 0},
      // Displayed form: yyyy/M/d.
      {"dd.MM.yyyy", kBekannt, false, kJmtSlash, "2015/7/5", 0},
      {"dd.MM.yyyy", kBekannt, false, kJmtSlash, "05.07.2015", 51},
      // Patterns without year get the data kind's year (2015: no 29 February).
      {"dd.MM", kBekannt, false, {}, "05.07", 0},
      {"dd.MM", kBekannt, false, {}, "29.02", 51},
      {"dd.MM.", kBekannt, false, {}, "05.07.", 0},
      {"dd.MM.", kBekannt, false, {}, "05.07", 0},
      // The standard form shows the trailing separator; both forms are read.
      {"dd.MM.", kBekannt, false, kTmjPunkt, "05.07.", 0},
      {"dd.MM.", kBekannt, false, kTmjPunkt, "05.07", 0},
      {"dd.MM.", kBekannt, false, kTmjPunkt, "31.04.", 51},
      {"MM.yyyy", kBekannt, false, {}, "13.2015", 51},
      {"MM.yyyy", kBekannt, false, {}, "12.2015", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.muster) + " art " + std::to_string(c.art) + " " + c.wert);
    FormatKontext k;
    // The context is new for each row, so display settings cannot leak into the next one.
    k.setInfo(info(c.eintraege));
    const FormatDefinitionDatum f({c.muster, c.nichtVor1900, c.art});
    const Erwartung e = pruefe(f, k, c.wert);
    EXPECT_EQ(e.ergebnis, c.id == 0 ? 0 : 1);
    if (c.id == 0) {
      EXPECT_EQ(e.schluessel, "");
      continue;
    }
    // Only 51 has a key of its own. The other ids share "datumFalsch" and can be told apart by
    // their text alone.
    EXPECT_EQ(e.schluessel, c.id == 51 ? "datumFormatFalsch" : "datumFalsch");
    // Two translations in a row: the configuration turns the standard pattern into the displayed
    // one, then the letters become German. With kJmtSlash "dd.MM.yyyy" turns into yyyy/M/d and
    // then into "JJJJ/MM/TT". This needs the settings made by setInfo above.
    const std::string format = deutschesDatumsformat(k.konfiguration->getAnzeigeDatumsformat(c.muster));
    // For id 51 the text is compared for the full pattern only; rows with shorter patterns are
    // checked by return code and key.
    if (c.id != 51 || std::string(c.muster) == "dd.MM.yyyy") {
      EXPECT_EQ(e.meldung, datumText(c.id, format));
    }
  }
}

TEST(FormatDefinitionDatum, MessagesNameTheDisplayedFormatAndNothingIsReportedOnRequest) {
  FormatKontext k;
  k.setInfo(info(kJmtSlash));
  const FormatDefinitionDatum f({"dd.MM.yyyy", false, kBekannt});
  EXPECT_EQ(pruefe(f, k, "2015/2/31").meldung,
            "Das Datum im Feld '$PF1$' ist nicht gültig. (Erforderliches Format: JJJJ/MM/TT).");
  // validiere is called directly below, without pruefe, so the report of the previous check has to
  // be removed by hand.
  k.ergebnis.aufrufe.clear();
  // The third argument suppresses the report, yet the return code still tells the caller that the
  // value is invalid.
  EXPECT_EQ(f.validiere(k.fuer("2015/2/31", true, true), k.meta), 1);
  EXPECT_TRUE(k.ergebnis.aufrufe.empty());
  // ISO-8859-15 when the data is not UTF-8: "ü" is one byte.
  f.validiere(k.fuer("x", false), k.meta);
  ASSERT_EQ(k.ergebnis.aufrufe.size(), 1u);
  // In ISO-8859-15 "ü" is the single byte FC. A UTF-8 message would hold C3 BC there and the
  // search would find nothing.
  EXPECT_NE(k.ergebnis.aufrufe[0].text.find("g\xFCltig"), std::string::npos);
}

TEST(FormatDefinitionDatum, WritesItsDebugLineOnlyWhenEnabled) {
  FormatKontext k;
  const FormatDefinitionDatum f({"dd.MM.yyyy", false, kBekannt});
  // The fake logger and its wrapper are linked by raw pointers and the context points to the
  // wrapper, so both must live until validiere has returned.
  ust_test::FakeLogger aus;
  ValidationLogger stumm(&aus);
  FeldWertKontext kontext = k.fuer("05.07.2015");
  kontext.logger = &stumm;
  EXPECT_EQ(f.validiere(kontext, k.meta), 0);  // FakeLogger fails on a message of a disabled level
  ust_test::FakeLogger::Levels levels;
  levels.debug = true;
  ust_test::FakeLogger an(levels);
  ValidationLogger laut(&an);
  kontext.logger = &laut;
  EXPECT_EQ(f.validiere(kontext, k.meta), 0);
  ASSERT_EQ(an.zeilen().size(), 1u);
  // The whole line is compared, which also proves that the date itself does not appear in the log.
  EXPECT_EQ(an.zeilen()[0].text, "Validiere Datum <###> .");
}

TEST(FormatDefinitionDatum, RangeChecks) {
  // Here schluessel is listed per row, because id 63 occurs with two keys: one for a missing
  // separator and one for an unreadable half.
  struct Case {
    const char* muster;
    const char* trenner;
    std::int32_t flag;
    bool nichtVor1900;
    const char* wert;
    const char* schluessel;
    int id;
  };
  // With flag 0 an end before the start is an error (64). Flags 1 and 2 accept it for patterns
  // without a year, but only flag 1 moves the end into the next year, which decides whether 29.02
  // exists. When the pattern contains the year, flag 1 does not help: "01.01.2016-31.12.2015"
  // still fails.
  const std::vector<Case> cases = {
      {"dd.MM", "-", 0, false, "01.01-31.12", "", 0},
      {"dd.MM", "-", 0, false, "31.12-01.01", "datumBereichNichtGueltig", 64},
      {"dd.MM", "-", 1, false, "31.12-01.01", "", 0},
      {"dd.MM", "-", 2, false, "31.12-01.01", "", 0},
      {"dd.MM", "-", 0, false, "31.12", "datumBereichTrennerFehlt", 63},
      {"dd.MM", "-", 0, false, "-01.01", "datumBereichFormatFalsch", 63},
      {"dd.MM", "-", 0, false, "31.12-", "datumBereichFormatFalsch", 63},
      {"dd.MM", "-", 0, false, "31.02-01.03", "datumBereichFormatFalsch", 63},
      // 29 February: 2015 has none, but with flag 1 an end before the start lies in 2016.
      {"dd.MM", "-", 1, false, "01.12-29.02", "", 0},
      {"dd.MM", "-", 2, false, "01.12-29.02", "datumBereichFormatFalsch", 63},
      {"dd.MM.yyyy", "-", 0, true, "01.01.1899-31.12.2015", "datumBereichDatumFalsch", 65},
      {"dd.MM.yyyy", "-", 0, false, "01.01.1899-31.12.2015", "", 0},
      {"dd.MM.yyyy", "-", 1, false, "01.01.2016-31.12.2015", "datumBereichNichtGueltig", 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wert);
    FormatKontext k;
    const FormatDefinitionDatumBereich f({c.muster, c.nichtVor1900, c.trenner, c.flag});
    const Erwartung e = pruefe(f, k, c.wert);
    EXPECT_EQ(e.ergebnis, c.id == 0 ? 0 : 1);
    EXPECT_EQ(e.schluessel, c.schluessel);
    const std::string format = deutschesDatumsformat(std::string(c.muster) + c.trenner + c.muster);
    // Stays empty for id 0 and so equals the empty message from pruefe; the comparison at the end
    // covers valid rows too.
    std::string text;
    if (c.id == 63)
      text = "Der Datumsbereich im Feld '$PF1$' ist nicht gültig. (Erforderliches Format: " + format + ").";
    if (c.id == 64)
      text =
          "Der Datumsbereich im Feld '$PF1$' beschreibt kein gültiges Datumsintervall, da das Ende des "
          "Datumsbereiches vor dem Anfang des Datumsbereiches liegt. (Erforderliches Format: " +
          format + ").";
    if (c.id == 65)
      text =
          "Datumsangaben für das Feld '$PF1$' dürfen nicht vor dem Jahr 1900 liegen. (Erforderliches "
          "Format: " +
          format + ").";
    EXPECT_EQ(e.meldung, text);
  }
  // Displayed separators.
  FormatKontext k;
  // The configured "~" takes the place of the "-" given to the constructor, and the order MTJ
  // turns "dd.MM" into MM/TT.
  k.setInfo(info({{"DatumTrenner", "/"}, {"DatumBereichTrenner", "~"}, {"DatumReihenfolge", "MTJ"}}));
  const FormatDefinitionDatumBereich f({"dd.MM", false, "-", 0});
  EXPECT_EQ(pruefe(f, k, "01/31~12/31").ergebnis, 0);
  // The standard spelling contains no "~", so it is refused, and the message names the displayed
  // form.
  EXPECT_EQ(pruefe(f, k, "31.01-31.12").meldung,
            "Der Datumsbereich im Feld '$PF1$' ist nicht gültig. (Erforderliches Format: MM/TT~MM/TT).");
}

TEST(FormatDefinitionDatum, OrderingAndConversion) {
  const FormatDefinitionDatum f({"dd.MM.yyyy", false, kTagOptional});
  // A date with an unknown day sorts behind the last day of its month and ahead of the next month:
  // 30.04., then 00.04., then 01.05.
  EXPECT_EQ(f.vergleiche("30.04.2015", "00.04.2015"), -1);
  EXPECT_EQ(f.vergleiche("00.04.2015", "01.05.2015"), -1);
  EXPECT_EQ(f.vergleiche("01.05.2015", "00.04.2015"), 1);
  EXPECT_EQ(f.vergleiche("05.07.2015", "05.07.2015"), 0);
  EXPECT_EQ(f.vergleiche("00.12.2015", "00.00.2015"), -1);  // one unknown part before two
  EXPECT_EQ(f.vergleiche("00.00.2015", "00.00.0000"), -1);
  EXPECT_EQ(f.vergleiche("31.12.9999", "00.00.0000"), 1);  // an unknown year counts as 4000
  const FormatDefinitionDatumBereich r({"dd.MM", false, "-", 0});
  EXPECT_EQ(r.vergleiche("01.01-31.12", "02.01-03.01"), -1);
  // Ranges are ordered by their start alone. Both begin on 02.01, so the different ends do not
  // matter.
  EXPECT_EQ(r.vergleiche("02.01-03.01", "02.01-31.12"), 0);

  FormatKontext k;
  k.setInfo(info(kJmtSlash));
  // True converts from the standard to the displayed form, false goes back. Output always has two
  // digits here, although one digit is accepted on input, as "2015/7/00" shows; the unknown day
  // survives as "00".
  EXPECT_EQ(f.konvertiere("05.07.2015", *k.konfiguration, true, nullptr), "2015/07/05");
  EXPECT_EQ(f.konvertiere("2015/7/00", *k.konfiguration, false, nullptr), "00.07.2015");
  EXPECT_EQ(f.konvertiere("", *k.konfiguration, true, nullptr), "");
  // Both halves are converted separately. The order of start and end is not checked, so a range
  // that validiere would refuse with flag 0 is converted all the same.
  EXPECT_EQ(r.konvertiere("31.12-01.01", *k.konfiguration, true, nullptr), "12/31-01/01");
  EXPECT_EQ(r.konvertiere("12/31-01/01", *k.konfiguration, false, nullptr), "31.12-01.01");
}

}  // namespace
}  // namespace briselrules_35_0
