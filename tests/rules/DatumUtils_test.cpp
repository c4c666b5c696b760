/*
 * Checks how dates are built, parsed, completed and compared against fixed expected values. An
 * impossible day from makeDate or parseDate comes back as not_a_date, while liesDatum throws, so
 * callers of each must handle failure differently. The constants from selectDateConstant are
 * handed to parseDate and formatPartiallyKnownDate and decide whether missing parts go to the
 * start or the end of the period. Two-digit years depend on the current year, which the test pins
 * with FesteJahresquelle objects.
 */
#include "rules/values/DatumUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FesteJahresquelle.h"

namespace briselrules_35_0 {
namespace {

namespace greg = boost::gregorian;

// Impossible input has to give not_a_date and not an exception. The rows are written day, month,
// year, but greg::date takes year, month, day, hence the reversed arguments in the last
// comparison.
TEST(DatumUtils, MakeDate) {
  struct Case {
    int t, m, j;
    bool gueltig;
  };
  // The years 1399/1400 and 9999/10000 lie on either side of the range limits. 1900 is divisible
  // by 100 but not by 400 and has no 29 February; 2000 is divisible by 400 and has one.
  for (const Case& c : {Case{29, 2, 2015, false}, Case{29, 2, 2016, true}, Case{1, 1, 1399, false},
                        Case{1, 1, 1400, true}, Case{31, 12, 9999, true}, Case{1, 1, 10000, false},
                        Case{0, 1, 2015, false}, Case{32, 1, 2015, false}, Case{1, 13, 2015, false},
                        Case{31, 4, 2015, false}, Case{29, 2, 1900, false}, Case{29, 2, 2000, true}}) {
    SCOPED_TRACE(std::to_string(c.t) + "." + std::to_string(c.m) + "." + std::to_string(c.j));
    const greg::date d = makeDate(c.t, c.m, c.j);
    EXPECT_EQ(!d.is_not_a_date(), c.gueltig);
    // Only valid rows may reach this comparison: the greg::date constructor itself throws on an
    // impossible day, month or year.
    if (c.gueltig) {
      EXPECT_EQ(d, greg::date(c.j, c.m, c.t));
    }
  }
}

// Three outcomes are kept apart: a date, 1970-01-01 for a text that does not fit the pattern, and
// not_a_date for a text that fits but names no real day.
TEST(DatumUtils, ParseDate) {
  EXPECT_EQ(parseDate("05.07", "dd.MM", 2015), greg::date(2015, 7, 5));
  EXPECT_EQ(parseDate("05.07.", "dd.MM.", 2015), greg::date(2015, 7, 5));
  // The passed year 2000 is ignored because the text carries its own; it is used only where the
  // pattern has no year.
  EXPECT_EQ(parseDate("05.07.2015", "dd.MM.yyyy", 2000), greg::date(2015, 7, 5));
  EXPECT_EQ(parseDate("ab.cd.efgh", "dd.MM.yyyy", 2015), greg::date(1970, 1, 1));
  EXPECT_TRUE(parseDate("31.02.2015", "dd.MM.yyyy", 2015).is_not_a_date());
  // The passed year takes part in the validity check: 29 February fails because 2015 is no leap
  // year.
  EXPECT_TRUE(parseDate("29.02", "dd.MM", 2015).is_not_a_date());
  EXPECT_TRUE(parseDate("05.07.1399", "dd.MM.yyyy", 2015).is_not_a_date());
  EXPECT_EQ(parseDate("2015", "yyyy", 2000), greg::date(2015, 1, 1));

  const greg::date& anfang = selectDateConstant(true);
  const greg::date& ende = selectDateConstant(false);
  EXPECT_TRUE(istBereichsanfang(anfang));
  EXPECT_FALSE(istBereichsanfang(ende));
  // With the range end, a missing day becomes the last of the month, 29 February in 2016; with the
  // range start it becomes 1. A pattern of only a year moves to 31 December or 1 January in the
  // same way.
  EXPECT_EQ(parseDate("02.2016", "MM.yyyy", ende, 2016), greg::date(2016, 2, 29));
  EXPECT_EQ(parseDate("02.2016", "MM.yyyy", anfang, 2016), greg::date(2016, 2, 1));
  EXPECT_EQ(parseDate("2015", "yyyy", ende, 2000), greg::date(2015, 12, 31));
  EXPECT_EQ(parseDate("2015", "yyyy", anfang, 2000), greg::date(2015, 1, 1));
  // Day and month are both in the text, so the range end changes nothing.
  EXPECT_EQ(parseDate("05.07", "dd.MM", ende, 2015), greg::date(2015, 7, 5));
}

// A day or month of "00" is filled in from the range constant. The last day depends on the month
// and year beside it: February ends on the 29th in 2016 and on the 28th in 2015.
TEST(DatumUtils, PartiallyKnownDatesForRangeEnds) {
  const greg::date& anfang = selectDateConstant(true);
  const greg::date& ende = selectDateConstant(false);
  EXPECT_EQ(formatPartiallyKnownDate("00.00.2016", "dd.MM.yyyy", anfang), "01.01.2016");
  EXPECT_EQ(formatPartiallyKnownDate("00.00.2016", "dd.MM.yyyy", ende), "31.12.2016");
  EXPECT_EQ(formatPartiallyKnownDate("00.02.2016", "dd.MM.yyyy", ende), "29.02.2016");
  EXPECT_EQ(formatPartiallyKnownDate("00.02.2015", "dd.MM.yyyy", ende), "28.02.2015");
  EXPECT_EQ(formatPartiallyKnownDate("14.07.2015", "dd.MM.yyyy", ende), "14.07.2015");
  EXPECT_TRUE(istJahrUnbekannt("01.01.0000", "dd.MM.yyyy"));
  EXPECT_FALSE(istJahrUnbekannt("01.01.2000", "dd.MM.yyyy"));
  // The year is located through the pattern, here in the first four characters.
  EXPECT_TRUE(istJahrUnbekannt("00000101", "yyyyMMdd"));
}

// A two-digit year is placed relative to the pinned year 2026: 00 becomes 2000, but 27 would lie
// ahead and becomes 1927.
TEST(DatumUtils, IstGueltigesDatumWithAFixedCurrentYear) {
  ust_test::FesteJahresquelle jahr(2026);
  struct Case {
    const char* text;
    const char* format;
    bool gueltig;
  };
  for (const Case& c :
       {Case{"310415", "ddMMyy", false}, Case{"300415", "ddMMyy", true},
        Case{"000229", "yyMMdd", true},    // 2000: a leap year
        Case{"270229", "yyMMdd", false},   // 27 lies ahead: 1927, no leap year
        Case{"960229", "yyMMdd", true},    // 1996
        Case{"3004150", "ddMMyy", false},  // one character too long
        Case{"1299", "MMyy", true}, Case{"1399", "MMyy", false}, Case{"29022015", "ddMMyyyy", false},
        Case{"29022016", "ddMMyyyy", true}, Case{"2902", "ddMM", false},  // without year February has 28 days
        Case{"15", "dd", false},                                          // a day without month
        Case{"ab0415", "ddMMyy", false}, Case{"1504", "xxxx", false}}) {
    SCOPED_TRACE(std::string(c.text) + " " + c.format);
    EXPECT_EQ(istGueltigesDatum(c.text, c.format), c.gueltig);
  }
  // This second object is created while the first still exists, and the next check needs its year
  // to be the one in force.
  ust_test::FesteJahresquelle frueher(1990);
  EXPECT_FALSE(istGueltigesDatum("000229", "yyMMdd"));  // 1900
}

// An id of 0 means the combination is accepted. The parts are passed as text because "0" and "00"
// differ: with kTagOptional, 00.05.2015 is accepted while 0.05.2015 gives 60.
TEST(DatumUtils, PartialKnowledgeIds) {
  struct Case {
    std::int32_t art;
    const char *t, *m, *j;
    int id;
  };
  // Several rows have more than one flaw and so fix which id wins: 0.0.0000 under kJahrOptional
  // gives 61, not 62. kBekannt reports 0 even for zeros throughout.
  const std::vector<Case> cases = {
      {kBekannt, "0", "0", "0000", 0},          {kTagOptional, "00", "05", "2015", 0},
      {kTagOptional, "0", "05", "2015", 60},    {kTagOptional, "01", "0", "2015", 54},
      {kTagOptional, "00", "00", "2015", 53},   {kTagOptional, "01", "05", "0000", 55},
      {kMonatOptional, "00", "00", "2015", 0},  {kMonatOptional, "0", "00", "2015", 61},
      {kMonatOptional, "0", "05", "2015", 60},  {kMonatOptional, "00", "0", "2015", 59},
      {kMonatOptional, "05", "0", "2015", 57},  {kMonatOptional, "05", "00", "2015", 56},
      {kMonatOptional, "05", "05", "0000", 55}, {kJahrOptional, "00", "00", "0000", 0},
      {kJahrOptional, "00", "05", "0000", 58},  {kJahrOptional, "05", "00", "0000", 58},
      {kJahrOptional, "0", "00", "0000", 61},   {kJahrOptional, "0", "0", "0000", 61},
      {kJahrOptional, "00", "0", "0000", 62},   {kJahrOptional, "0", "05", "2015", 60},
      {kJahrOptional, "0", "00", "2015", 61},   {kJahrOptional, "00", "0", "2015", 59},
      {kJahrOptional, "05", "0", "2015", 57},   {kJahrOptional, "05", "00", "2015", 56},
      {kJahrOptional, "05", "05", "2015", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.art) + " " + c.t + "." + c.m + "." + c.j);
    EXPECT_EQ(teilBekanntFehlerId(c.art, c.t, c.m, c.j), c.id);
  }
  EXPECT_THROW_MSG(teilBekanntFehlerId(7, "", "", ""), std::runtime_error,
                   "Unbekannte Art der Teilbekanntheit: '7");
  EXPECT_THROW_MSG(teilBekanntArtName(4), std::runtime_error, "Unbekannte Art der Teilbekanntheit: '4");
}

// The first message means the text does not fit the pattern, the second that its parts were read
// but form no date. 5.7.2015 is readable with d.M.yyyy, yet not with dd.MM.yyyy, which demands two
// digits.
TEST(DatumUtils, ReadingReportsTheParserTexts) {
  EXPECT_EQ(liesDatum("05.07.2015", "dd.MM.yyyy"), greg::date(2015, 7, 5));
  EXPECT_EQ(liesDatum("5.7.2015", "d.M.yyyy"), greg::date(2015, 7, 5));
  EXPECT_EQ(liesDatum("07.2015", "MM.yyyy"), greg::date(2015, 7, 1));
  EXPECT_THROW_MSG(liesDatum("5.7.2015", "dd.MM.yyyy"), std::runtime_error,
                   R"(ParserFehler - es konnte keine "datumPartsList" aufgebaut werden.)");
  EXPECT_THROW_MSG(liesDatum("05/07.2015", "dd.MM.yyyy"), std::runtime_error,
                   R"(ParserFehler - es konnte keine "datumPartsList" aufgebaut werden.)");
  EXPECT_THROW_MSG(liesDatum("31.02.2015", "dd.MM.yyyy"), std::runtime_error,
                   "ParserFehler - Die einzelnen Werte fuer Tag, Monat und Jahr sind ungueltig.");
  EXPECT_THROW_MSG(liesDatum("01.13.2015", "dd.MM.yyyy"), std::runtime_error,
                   "ParserFehler - Die einzelnen Werte fuer Tag, Monat und Jahr sind ungueltig.");
  EXPECT_THROW_MSG(liesDatum("01.01.1399", "dd.MM.yyyy"), std::runtime_error,
                   "ParserFehler - Die einzelnen Werte fuer Tag, Monat und Jahr sind ungueltig.");
  // A digit where the separator stands would shift the parts: unreadable.
  EXPECT_TRUE(liesDatumsTeile("0511112015", "dd.MM.yyyy").empty());
}

// Both ends belong to the range, so a and b overlap through the single shared day, 31 January. For
// a list, one overlapping member is enough.
TEST(DatumUtils, DatumBereich) {
  const DatumBereich a(greg::date(2015, 1, 1), greg::date(2015, 1, 31));
  const DatumBereich b(greg::date(2015, 1, 31), greg::date(2015, 2, 28));
  const DatumBereich c(greg::date(2015, 3, 1), greg::date(2015, 3, 2));
  EXPECT_TRUE(a.ueberschneidet(b));
  EXPECT_FALSE(a.ueberschneidet(c));
  EXPECT_TRUE(c.ueberschneidetEinen({a, c}));
  EXPECT_FALSE(c.ueberschneidetEinen({a, b}));
  EXPECT_THROW_MSG(DatumBereich(ungueltigesDatum(), greg::date(2015, 1, 1)), std::runtime_error,
                   "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
  // makeDate turns the year 10000 into not_a_date, so the constructor rejects a bad end as it does
  // a bad start.
  EXPECT_THROW(DatumBereich(greg::date(2015, 1, 1), makeDate(1, 1, 10000)), std::runtime_error);
}

}  // namespace
}  // namespace briselrules_35_0
