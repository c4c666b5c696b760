/*
 * Checks how display settings, given as key and value texts, are validated and then used to
 * convert dates and date ranges between their stored and their displayed form. The entries become
 * a DarstellungsInformation, and the constructor of DarstellungsKonfiguration rejects inconsistent
 * ones, so conversions run on settings that passed. Its last argument is the year that completes
 * patterns without one. The closing flag of the conversion calls is the direction: true goes from
 * stored to displayed, false back.
 */
#include "rules/values/DarstellungsKonfiguration.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FormatKontext.h"

namespace briselrules_35_0 {
namespace {

using ust_test::Eintraege;
using ust_test::info;

// Year, month, day with "/" between them. The "j" makes leading zeros optional, which shortens the
// display pattern to "yyyy/M/d" while converted dates are still written with zeros.
const Eintraege kJmtSlash = {{"DatumTrenner", "/"},
                             {"DatumBereichTrenner", "-"},
                             {"DatumReihenfolge", "JMT"},
                             {"DatumNullenOptional", "j"}};

TEST(DarstellungsInformation, SetAndGet) {
  DarstellungsInformation i;
  EXPECT_TRUE(i.empty());
  // A missing key reads as the text "null", not as an empty string, so callers have to compare
  // with that word.
  EXPECT_EQ(i.get("DatumTrenner"), "null");
  i.set("WertWahr", "", "J");
  // The same key and second argument replace the value, whereas "andere" opens an entry of its
  // own. Three calls therefore leave two entries.
  i.set("WertWahr", "", "X");
  i.set("WertWahr", "andere", "Y");
  EXPECT_EQ(i.get("WertWahr"), "X");
  EXPECT_EQ(i.get("WertWahr", "andere"), "Y");
  EXPECT_EQ(i.size(), 2u);
  EXPECT_THROW_MSG(
      i.set("", "", "x"), std::runtime_error,
      "Ungueltiger (leerer) Schluessel fuer Darstellungsinformation (Schluessel = '', Wert = 'x')");
}

TEST(DarstellungsKonfiguration, InconsistentInformationIsRejectedWithItsText) {
  struct Case {
    Eintraege eintraege;
    std::string meldung;
  };
  // The three date keys are accepted together or not at all, since a date or range cannot be
  // rebuilt from some of them.
  const std::string alleOderKeiner =
      "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' oder 'DatumReihenfolge' ein Wert "
      "spezifiziert wird, muss fuer die anderen Schluessel auch ein Wert spezifiziert werden.";
  // Several rows break two rules at once and so fix which one is reported. "XYZ" alone also lacks
  // both separators, but the message names the bad order: single values are checked before the
  // keys are checked against each other.
  const std::vector<Case> cases = {
      {{{"DatumReihenfolge", "XYZ"}}, "Ungueltige Reihenfolge 'XYZ' fuer Datumsbestandteile."},
      {{{"DatumNullenOptional", "x"}}, "Schluessel 'DatumNullenOptional' hat unzulaessigen Wert 'x'"},
      {{{"DatumTrenner", " "}}, "Datumstrenner darf nicht das Leerzeichen sein"},
      {{{"DatumTrenner", "//"}}, "Datumstrenner darf nur ein Zeichen umfassen ('//')"},
      {{{"DatumBereichTrenner", "--"}}, "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
      {{{"DatumTrenner", "/"}}, alleOderKeiner},
      {{{"DatumTrenner", "/"}, {"DatumBereichTrenner", "-"}}, alleOderKeiner},
      {{{"DatumNullenOptional", "j"}},
       "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert."},
      {{{"DatumTrenner", "."}, {"DatumBereichTrenner", "."}, {"DatumReihenfolge", "TMJ"}},
       "DatumTrenner und DatumBereichTrenner muessen verschieden sein."},
      {{{"DezimalTrenner", ";"}}, "Ungueltiger Dezimaltrenner ';' in Darstellungsinformation."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meldung);
    EXPECT_THROW_MSG(DarstellungsKonfiguration k(',', info(c.eintraege), 2015),
                     UngueltigeDarstellungsInformationException, c.meldung);
  }
}

TEST(DarstellungsKonfiguration, SeparatorsAndFlags) {
  const DarstellungsKonfiguration standard(',', DarstellungsInformation(), 2015);
  EXPECT_EQ(standard.getDezimalTrenner(), ',');
  // The index follows the separator in force: 1 for the comma here, 0 for the point below.
  EXPECT_EQ(standard.getDezimalTrennerIndex(), 1);
  EXPECT_FALSE(standard.isDezimalTrennerGesetzt());
  EXPECT_EQ(standard.getWertWahr(), "null");
  EXPECT_FALSE(standard.getKonvertiereSteuernummer());

  const DarstellungsKonfiguration k(',',
                                    info({{"DezimalTrenner", "."},
                                          {"WertWahr", "J"},
                                          {"WertFalsch", "N"},
                                          {"KonvertiereSteuernummer", "j"},
                                          {"KonvertiereEnumerationen", "n"}}),
                                    2015);
  EXPECT_EQ(k.getDezimalTrenner(), '.');
  // The setting replaces the separator in force but not the standard one from the constructor,
  // which stays available beside it.
  EXPECT_EQ(k.getStandardDezimalTrenner(), ',');
  EXPECT_EQ(k.getDezimalTrennerIndex(), 0);
  EXPECT_TRUE(k.isDezimalTrennerGesetzt());
  EXPECT_EQ(k.getWertWahr(), "J");
  EXPECT_EQ(k.getWertFalsch(), "N");
  EXPECT_TRUE(k.getKonvertiereSteuernummer());
  EXPECT_FALSE(k.getKonvertiereEnumerationen());
  EXPECT_EQ(k.get("WertFalsch"), "N");

  // An explicit "null" is a separator that was not given, not an invalid one.
  const DarstellungsKonfiguration ohne(',', info({{"DezimalTrenner", "null"}, {"WertWahr", "null"}}), 2015);
  EXPECT_EQ(ohne.getDezimalTrenner(), ',');
  EXPECT_FALSE(ohne.isDezimalTrennerGesetzt());
  EXPECT_EQ(ohne.getWertWahr(), "null");
}

TEST(DarstellungsKonfiguration, WithoutInformationDatesKeepTheirStoredForm) {
  const DarstellungsKonfiguration k(',', DarstellungsInformation(), 2015);
  EXPECT_EQ(k.getAnzeigeDatumsformat("dd.MM.yyyy"), "dd.MM.yyyy");
  // 31 February passes unchanged because without settings the text is not parsed at all. With
  // settings the same date throws, as a later test shows.
  EXPECT_EQ(k.konvertiereDatum("31.02.2015", "dd.MM.yyyy", kBekannt, true), "31.02.2015");
  EXPECT_EQ(k.konvertiereDatumBereich("31.12-01.01", "dd.MM", "-", 0, true), "31.12-01.01");
  EXPECT_EQ(k.getAnzeigeBereichTrenner("-"), "-");
}

TEST(DarstellungsKonfiguration, DatesInAnotherOrderBothWays) {
  const DarstellungsKonfiguration k(',', info(kJmtSlash), 2015);
  EXPECT_EQ(k.getAnzeigeDatumsformat("dd.MM.yyyy"), "yyyy/M/d");
  // The output keeps its zeros, 07 and 05, although the display pattern says M and d. Optional
  // zeros matter when reading: the next two checks accept "2015/7/5" and "2015/07/05" for the same
  // date.
  EXPECT_EQ(k.konvertiereDatum("05.07.2015", "dd.MM.yyyy", kBekannt, true), "2015/07/05");
  EXPECT_EQ(k.konvertiereDatum("2015/7/5", "dd.MM.yyyy", kBekannt, false), "05.07.2015");
  EXPECT_EQ(k.konvertiereDatum("2015/07/05", "dd.MM.yyyy", kBekannt, false), "05.07.2015");

  // One row serves both directions: the stored text must give the displayed one, and that must
  // lead back to exactly the stored text.
  struct Case {
    Eintraege eintraege;
    std::string muster, gespeichert, angezeigt;
    std::int32_t art;
  };
  const Eintraege tmjStrich = {
      {"DatumTrenner", "-"}, {"DatumBereichTrenner", "~"}, {"DatumReihenfolge", "TMJ"}};
  const Eintraege mtj = {{"DatumTrenner", "/"}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "MTJ"}};
  const std::vector<Case> cases = {
      {tmjStrich, "dd.MM.yyyy", "05.07.2015", "05-07-2015", kBekannt},
      {mtj, "dd.MM.yyyy", "05.07.2015", "07/05/2015", kBekannt},
      {mtj, "MM.yyyy", "07.2015", "07/2015", kBekannt},
      // Unknown parts stay unknown in both forms.
      {mtj, "dd.MM.yyyy", "00.07.2015", "07/00/2015", kTagOptional},
      {mtj, "dd.MM.yyyy", "00.00.0000", "00/00/0000", kJahrOptional},
      // A pattern without year: the year is added for reading only; 29.02 needs
      // a leap year of the data kind.
      {mtj, "dd.MM", "05.07", "07/05", kBekannt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gespeichert);
    // 2016 is a leap year, so 29.02 in a pattern without year exists for these rows'
    // configuration.
    const DarstellungsKonfiguration kc(',', info(c.eintraege), 2016);
    EXPECT_EQ(kc.konvertiereDatum(c.gespeichert, c.muster, c.art, true), c.angezeigt);
    EXPECT_EQ(kc.konvertiereDatum(c.angezeigt, c.muster, c.art, false), c.gespeichert);
  }
  // The year from the constructor is used for the check but does not appear in the output, which
  // has just month and day.
  EXPECT_EQ(
      DarstellungsKonfiguration(',', info(mtj), 2016).konvertiereDatum("29.02", "dd.MM", kBekannt, true),
      "02/29");
}

TEST(DarstellungsKonfiguration, TrailingSeparatorsOfPatternsWithoutYear) {
  const DarstellungsKonfiguration k(
      ',', info({{"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}}), 2015);
  // The pattern's closing "." is not displayed, even though "." is also the chosen date separator.
  EXPECT_EQ(k.getAnzeigeDatumsformat("dd.MM."), "dd.MM");
  EXPECT_TRUE(k.isStandardDatumsform("dd.MM."));
  EXPECT_EQ(k.konvertiereDatum("05.07.", "dd.MM.", kBekannt, true), "05.07");
  // Going back, the dot that the stored pattern asks for is added again: "05.07" becomes "05.07.".
  EXPECT_EQ(k.konvertiereDatum("05.07", "dd.MM.", kBekannt, false), "05.07.");
  // Text that already ends with the dot is accepted and does not get a second one.
  EXPECT_EQ(k.konvertiereDatum("05.07.", "dd.MM.", kBekannt, false), "05.07.");
  EXPECT_EQ(k.konvertiereDatum("05.07", "dd.MM", kBekannt, true), "05.07");
  // Here the stored pattern has no closing dot, so one typed by the user is dropped.
  EXPECT_EQ(k.konvertiereDatum("05.07.", "dd.MM", kBekannt, false), "05.07");
}

TEST(DarstellungsKonfiguration, ADateThatDoesNotExistThrowsTheRuntimesException) {
  const DarstellungsKonfiguration k(',', info(kJmtSlash), 2015);
  // These settings force the text to be parsed and rebuilt in another order, and parsing is where
  // a date that does not exist is noticed.
  EXPECT_THROW(k.konvertiereDatum("31.02.2015", "dd.MM.yyyy", kBekannt, true), UngueltigesDatumException);
  EXPECT_THROW(k.konvertiereDatum("29.02", "dd.MM", kBekannt, true),
               std::runtime_error);  // 2015 is no leap year
}

TEST(DarstellungsKonfiguration, RangesBothWays) {
  const Eintraege mtj = {{"DatumTrenner", "/"}, {"DatumBereichTrenner", "~"}, {"DatumReihenfolge", "MTJ"}};
  const DarstellungsKonfiguration k(',', info(mtj), 2015);
  EXPECT_EQ(k.getAnzeigeBereichTrenner("-"), "~");
  // Both ends are converted one by one and joined with the display separator "~". The separator
  // argument "-" belongs to the stored form, also when reading back in the next check.
  EXPECT_EQ(k.konvertiereDatumBereich("31.12-01.01", "dd.MM", "-", 1, true), "12/31~01/01");
  EXPECT_EQ(k.konvertiereDatumBereich("12/31~01/01", "dd.MM", "-", 1, false), "31.12-01.01");
  EXPECT_EQ(k.konvertiereDatumBereich("01.01.2015-31.12.2015", "dd.MM.yyyy", "-", 0, true),
            "01/01/2015~12/31/2015");
  // 29 February in the year after a leap year's predecessor: flag 1 moves the end into 2016.
  EXPECT_EQ(k.konvertiereDatumBereich("01.12-29.02", "dd.MM", "-", 1, true), "12/01~02/29");
  // With flag 0 the end stays in 2015, which has no 29 February, so the range accepted above is
  // refused.
  EXPECT_THROW(k.konvertiereDatumBereich("01.12-29.02", "dd.MM", "-", 0, true), UngueltigesDatumException);
  // An empty separator cuts the text in halves.
  EXPECT_EQ(k.konvertiereDatumBereich("31.1201.01", "dd.MM", "", 0, true), "12/31~01/01");
}

TEST(DarstellungsKonfiguration, LengthsForTheMetaModel) {
  struct Case {
    Eintraege eintraege;
    std::string muster;
    // For a date and for a range, first the length with leading zeros, then that of the display
    // pattern. A range takes two dates and one separator character: 2 * 10 + 1 = 21, and 2 * 8 + 1
    // = 17.
    int laenge, intern, bereich, bereichIntern;
  };
  const Eintraege tmjPunkt = {
      {"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}};
  // Differs from its source in the optional zeros alone, which leaves the first length at 6 and
  // cuts the second from 5 to 3.
  Eintraege tmjPunktOhneNullen = tmjPunkt;
  tmjPunktOhneNullen.push_back({"DatumNullenOptional", "j"});
  const std::vector<Case> cases = {
      {{}, "dd.MM.yyyy", 10, 10, 21, 21},         {kJmtSlash, "dd.MM.yyyy", 10, 8, 21, 17},  // yyyy/M/d
      {tmjPunkt, "dd.MM", 6, 5, 13, 11},           // standard form: the trailing "." counts
      {tmjPunktOhneNullen, "dd.MM", 6, 3, 13, 7},  // d.M
      {tmjPunkt, "dd.MM.yyyy", 10, 10, 21, 21},    // with a year: no standard form
  };
  for (const Case& c : cases) {
    // Patterns repeat between rows, so the number of entries is added to tell them apart in a
    // failure message.
    SCOPED_TRACE(c.muster + " " + std::to_string(c.eintraege.size()));
    const DarstellungsKonfiguration k(',', info(c.eintraege), 2015);
    EXPECT_EQ(k.getDatumslaenge(c.muster), c.laenge);
    EXPECT_EQ(k.getDatumslaengeIntern(c.muster), c.intern);
    EXPECT_EQ(k.getDatumsbereichslaenge(c.muster, "-"), c.bereich);
    EXPECT_EQ(k.getDatumsbereichslaengeIntern(c.muster, "-"), c.bereichIntern);
  }
  const DarstellungsKonfiguration mjt(
      ',', info({{"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "JTM"}}), 2015);
  EXPECT_TRUE(mjt.isStandardDatumsform("dd.MM"));  // ends with the month
  // Without the year, MTJ leaves the day at the end, so this is no standard form although the
  // separator is "." as well.
  EXPECT_FALSE(
      DarstellungsKonfiguration(
          ',', info({{"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "MTJ"}}), 2015)
          .isStandardDatumsform("dd.MM"));
}

}  // namespace
}  // namespace briselrules_35_0
