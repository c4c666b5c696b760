/*
 * Pins how a date, a time of day and their combination behave: lenient parsing, pattern
 * formatting, day arithmetic, comparison and reading the clock. Fields are stored unchecked, so
 * many expected texts show impossible dates; day arithmetic goes from the fields to a day number
 * and back, which turns them into real ones. TavoDate is also viewed as SimpleDate and SimpleTime
 * to test each half alone. The clock tests share one global counter, which has to be zeroed before
 * each step that counts readings.
 */
#include "util/TavoDate.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>

#include "util/Clock.h"

namespace {

using tavo::util::SimpleDate;
using tavo::util::SimpleTime;
using tavo::util::TavoDate;

std::string iso(const SimpleDate& d) { return d.formatYear() + "-" + d.formatMonth() + "-" + d.formatDay(); }

std::string full(const TavoDate& d) { return iso(d) + " " + d.formatTime() + "." + d.formatMillisecond(); }

TEST(TavoDateTest, LeapYearsAndDayNumbers) {
  for (int y : {2000, 2016, 2012, 4, 400}) EXPECT_TRUE(tavo::util::isLeapYear(y)) << y;
  // Years 0 and -4 are refused although divisibility alone would accept them.
  for (int y : {1900, 2015, 2100, 0, -4, 1}) EXPECT_FALSE(tavo::util::isLeapYear(y)) << y;

  struct Case {
    int y, m, d;
    std::int64_t day;
  };
  // Day 1 is 0001-01-01. For 2015-01-01 the 2014 years before it give 2014 * 365 = 735110 days
  // plus 503 - 20 + 5 = 488 leap days, so the day itself is 735599.
  const Case cases[] = {
      {1, 1, 1, 1},          {2015, 1, 1, 735599},   {2015, 1, 31, 735629}, {2015, 12, 31, 735963},
      {2016, 2, 29, 736023}, {2016, 12, 31, 736329}, {2000, 3, 1, 730180},  {1900, 3, 1, 693655},
  };
  for (const Case& c : cases) {
    SimpleDate date(c.y, c.m, c.d);
    EXPECT_EQ(date.getDayNumber(), c.day) << c.y << "-" << c.m << "-" << c.d;
    SimpleDate back(0, 0, 0);
    // Despite its name, setDayNumber takes milliseconds, hence the factor. The product needs the
    // 64-bit type of day.
    back.setDayNumber(c.day * 86400000);
    EXPECT_EQ(iso(back), iso(date));
  }
  EXPECT_EQ(SimpleDate(2016, 12, 31).getDayOfYear(), 366);
  EXPECT_EQ(SimpleDate(2015, 3, 1).getDayOfYear(), 60);
}

TEST(TavoDateTest, DayArithmeticAcrossMonthsLeapDaysAndYears) {
  struct Case {
    SimpleDate from;
    int days;
    const char* expected;
  };
  // The step of -3650 days from 2015-03-05 lands on 03-07 because those ten years hold the leap
  // days of 2008 and 2012 and so span 3652 days.
  const Case cases[] = {
      {{2015, 2, 28}, 1, "2015-03-01"},  {{2016, 2, 28}, 1, "2016-02-29"},
      {{2016, 2, 29}, 1, "2016-03-01"},  {{2015, 1, 1}, -1, "2014-12-31"},
      {{2014, 12, 31}, 1, "2015-01-01"}, {{2000, 2, 28}, 1, "2000-02-29"},
      {{1900, 2, 28}, 1, "1900-03-01"},  {{2015, 1, 1}, 365, "2016-01-01"},
      {{2016, 1, 1}, 365, "2016-12-31"}, {{2015, 3, 5}, -3650, "2005-03-07"},
      {{1, 1, 1}, 0, "0001-01-01"},
  };
  for (const Case& c : cases) {
    SimpleDate d = c.from;
    d += c.days;
    EXPECT_EQ(iso(d), c.expected);
    EXPECT_EQ(iso(c.from + c.days), c.expected);
    EXPECT_EQ(iso(d - c.days), iso(c.from));
  }

  TavoDate t(2015, 12, 31, 23, 59, 58, 7);
  t += 1;
  EXPECT_EQ(full(t), "2016-01-01 23:59:58.007");
  EXPECT_EQ(full(t - 366), "2014-12-31 23:59:58.007");

  // Every day number maps back to a date with a day inside its month, also
  // before year 1 where the truncating year term has its oddities.
  SimpleDate d(0, 0, 0);
  for (std::int64_t n = -3000; n <= 3000; ++n) {
    d.setDayNumber(n * 86400000);
    ASSERT_GE(d.getDay(), 1) << n;
    ASSERT_LE(d.getDay(), 31) << n;
    ASSERT_GE(d.getMonth(), 1) << n;
    ASSERT_LE(d.getMonth(), 12) << n;
  }
}

TEST(TavoDateTest, MonthsOutsideTheTableNeverReadPastIt) {
  // Stored unchecked through the setters; the day count stops at the year.
  EXPECT_EQ(tavo::util::daysBeforeMonth(13, 2015), 365);
  EXPECT_EQ(tavo::util::daysBeforeMonth(99, 2016), 366);
  EXPECT_EQ(tavo::util::daysBeforeMonth(0, 2016), 0);
  EXPECT_EQ(tavo::util::daysBeforeMonth(-5, 2016), 0);
  SimpleDate odd(2015, 99, 1);
  // Month 99 contributes the 365 days of 2015, so day 1 falls on 2016-01-01. Adding a day then
  // writes back real fields.
  EXPECT_EQ(odd.getDayNumber(), SimpleDate(2016, 1, 1).getDayNumber());
  odd += 1;
  EXPECT_EQ(iso(odd), "2016-01-02");
}

TEST(TavoDateTest, ParseTimestamp) {
  TavoDate d(1999, 1, 2, 3, 4, 5, 6);
  EXPECT_TRUE(tavo::util::parseTimestamp("20150305130509", d));
  EXPECT_EQ(full(d), "2015-03-05 13:05:09.000");

  for (const char* bad : {"", "   ", "abc"}) {
    TavoDate kept(1999, 1, 2, 3, 4, 5, 6);
    EXPECT_FALSE(tavo::util::parseTimestamp(bad, kept)) << '"' << bad << '"';
    EXPECT_EQ(full(kept), "1999-01-02 03:04:05.006");
  }

  // Fields the text doesn't reach become 0, not 1, so the result is no calendar date.
  EXPECT_TRUE(tavo::util::parseTimestamp("2015", d));
  EXPECT_EQ(full(d), "2015-00-00 00:00:00.000");
  EXPECT_TRUE(tavo::util::parseTimestamp("  20151", d));  // blanks skipped, month 1
  EXPECT_EQ(iso(d), "2015-01-00");

  // Out-of-range fields are stored as they are.
  EXPECT_TRUE(tavo::util::parseTimestamp("20151399", d));
  EXPECT_EQ(full(d), "2015-13-99 00:00:00.000");
}

TEST(TavoDateTest, OutOfRangeTimestampsAreReadAndWrittenAsTheyStand) {
  struct Case {
    const char* text;
    int read;  // numbers read; 0: refused
    const char* fields;
    const char* compact;  // "%Y%m%d%H%M%S"
    const char* dotted;   // "%d.%m.%Y %H:%M:%S"
  };
  // The year takes up to four characters and each later field up to two, sign included: "2015-3"
  // gives month -3. Reading stops at the first field that is no number, so "20$160420" yields year
  // 20 and a count of 1, while "00200000" gives the same fields with a count of 3. Blanks before a
  // field don't use up its width. Refused texts leave the start values untouched.
  const Case cases[] = {
      {"20151399", 3, "2015-13-99 00:00:00.000", "20151399000000", "99.13.2015 00:00:00"},
      {"20150005", 3, "2015-00-05 00:00:00.000", "20150005000000", "05.00.2015 00:00:00"},
      {"2015", 1, "2015-00-00 00:00:00.000", "20150000000000", "00.00.2015 00:00:00"},
      {"20$160420", 1, "0020-00-00 00:00:00.000", "00200000000000", "00.00.0020 00:00:00"},
      {"00200000", 3, "0020-00-00 00:00:00.000", "00200000000000", "00.00.0020 00:00:00"},
      {"2015-3", 2, "2015--03-00 00:00:00.000", "2015-0300000000", "00.-03.2015 00:00:00"},
      {"20151312000000", 6, "2015-13-12 00:00:00.000", "20151312000000", "12.13.2015 00:00:00"},
      {"20151299996161", 6, "2015-12-99 99:61:61.000", "20151299996161", "99.12.2015 99:61:61"},
      {"20150305256099", 6, "2015-03-05 25:60:99.000", "20150305256099", "05.03.2015 25:60:99"},
      {"20150305-1-1-1", 6, "2015-03-05 -01:-01:-01.000", "20150305-01-01-01", "05.03.2015 -01:-01:-01"},
      {"00000000000000", 6, "0000-00-00 00:00:00.000", "00000000000000", "00.00.0000 00:00:00"},
      {"201513991305", 5, "2015-13-99 13:05:00.000", "20151399130500", "99.13.2015 13:05:00"},
      {"2015 3 5", 3, "2015-03-05 00:00:00.000", "20150305000000", "05.03.2015 00:00:00"},
      {"", 0, "1999-01-02 03:04:05.006", "19990102030405", "02.01.1999 03:04:05"},
      {"$2015", 0, "1999-01-02 03:04:05.006", "19990102030405", "02.01.1999 03:04:05"},
      {"-", 0, "1999-01-02 03:04:05.006", "19990102030405", "02.01.1999 03:04:05"},
  };
  for (const Case& c : cases) {
    TavoDate d(1999, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(tavo::util::readTimestamp(c.text, d), c.read) << c.text;
    EXPECT_EQ(full(d), c.fields) << c.text;
    EXPECT_EQ(d.format("%Y%m%d%H%M%S"), c.compact) << c.text;
    EXPECT_EQ(d.format("%d.%m.%Y %H:%M:%S"), c.dotted) << c.text;
    TavoDate again(1999, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(tavo::util::parseTimestamp(c.text, again), c.read > 0) << c.text;
    EXPECT_EQ(full(again), c.fields) << c.text;
  }
}

TEST(TavoDateTest, SinglePartCodes) {
  const TavoDate d(2015, 3, 5, 13, 5, 9, 7);
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // Several codes differ from strftime: %e is the month without padding, %X the milliseconds, and
  // %D and %F are dotted with the day first. A percent sign that starts no known code is copied
  // and scanning goes on behind it, so "%%H" becomes "%13".
  const Case cases[] = {
      {"%d.%m.%Y", "05.03.2015"},
      {"%H:%M:%S", "13:05:09"},
      {"%e", "3"},
      {"%D", "05.03.15"},
      {"%F", "05.03.2015"},
      {"%C", "20"},
      {"%y", "15"},
      {"%R", "13:05"},
      {"%T", "13:05:09"},
      {"%r", "01:05:09 pm"},
      {"%X", "007"},
      {"%c", "13:05:09 05.03.2015"},
      {"%%H", "%13"},
      {"%Q %", "%Q %"},
      {"[%Y%m%d%H%M%S]", "[20150305130509]"},
  };
  for (const Case& c : cases) EXPECT_EQ(d.format(c.pattern), c.expected) << c.pattern;
  // The type the call goes through decides which codes are known: as a SimpleDate the object
  // leaves %H as text, as a SimpleTime it leaves %d.
  EXPECT_EQ(static_cast<const SimpleDate&>(d).format("%d.%H"), "05.%H");
  EXPECT_EQ(static_cast<const SimpleTime&>(d).format("%d.%H"), "%d.13");
}

TEST(TavoDateTest, TwelveHourClock) {
  struct Case {
    int hour;
    const char* hour12;
    const char* amPm;
  };
  const Case cases[] = {{0, "12", "pm"},  {12, "12", "am"}, {13, "01", "pm"},
                        {11, "11", "am"}, {1, "01", "am"},  {23, "11", "pm"}};
  for (const Case& c : cases) {
    const SimpleTime t(c.hour, 15, 0, 0);
    EXPECT_EQ(t.format("%I"), c.hour12) << c.hour;
    EXPECT_EQ(t.format("%p"), c.amPm) << c.hour;
  }
}

TEST(TavoDateTest, OutOfRangeFieldsAreFormattedAsTheyAre) {
  EXPECT_EQ(SimpleDate(12345, 1, 1).format("%Y"), "12345");
  EXPECT_EQ(SimpleDate(2015, 1, -3).format("%d"), "-03");
  EXPECT_EQ(SimpleDate(-5, 1, 1).format("%y"), "-05");
  EXPECT_EQ(SimpleDate(5, 1, 1).format("%Y %C"), "0005 00");
}

TEST(TavoDateTest, MillisOfDay) {
  EXPECT_EQ(SimpleTime(24, 0, 0, 0).getMillisOfDay(), 0);
  // A field outside its range counts as 0 without spoiling the others, so only the 5 ms remain.
  EXPECT_EQ(SimpleTime(-1, 60, 61, 5).getMillisOfDay(), 5);
  EXPECT_EQ(SimpleTime(1, 2, 3, 4).getMillisOfDay(), 3723004);
  struct Case {
    std::int64_t millis;
    const char* expected;
  };
  // Values outside 0 to 86399999 set midnight; -1 isn't wrapped round to 23:59:59.999.
  const Case cases[] = {{86400000, "00:00:00.000"},
                        {-1, "00:00:00.000"},
                        {3723004, "01:02:03.004"},
                        {86399999, "23:59:59.999"},
                        {0, "00:00:00.000"}};
  for (const Case& c : cases) {
    SimpleTime t(9, 9, 9, 9);
    t.setMillisOfDay(c.millis);
    EXPECT_EQ(t.format("%T.%X"), c.expected) << c.millis;
  }
}

TEST(TavoDateTest, ValuesOrderDatesAndTimes) {
  // Values count milliseconds from day number 0, so day 1 is already 86400000, and 2015-01-01 is
  // 735599 * 86400000.
  EXPECT_EQ(TavoDate(1, 1, 1, 0, 0, 0, 0).toValue(), 86400000);
  EXPECT_EQ(TavoDate(2015, 1, 1, 0, 0, 0, 0).toValue(), 63555753600000);
  const TavoDate a(2015, 12, 31, 23, 59, 59, 999);
  const TavoDate b(2016, 1, 1, 0, 0, 0, 0);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b >= a);
  EXPECT_TRUE(a != b);
  // a is one millisecond before b, yet its time of day alone is the later one.
  EXPECT_TRUE(static_cast<const SimpleTime&>(a) > static_cast<const SimpleTime&>(b));
  EXPECT_TRUE(static_cast<const SimpleDate&>(a) < static_cast<const SimpleDate&>(b));
  // Equality goes by day number: 31 + 33 and 31 + 28 + 5 are both day 64 of 2015.
  EXPECT_TRUE(SimpleDate(2015, 3, 5) == SimpleDate(2015, 2, 33));

  const auto diff = b.difference(TavoDate(2015, 12, 30, 22, 58, 57, 996));
  EXPECT_TRUE(diff.notEarlier);
  EXPECT_EQ(diff.days, 1);
  EXPECT_EQ(diff.hours, 1);
  EXPECT_EQ(diff.minutes, 1);
  EXPECT_EQ(diff.seconds, 2);
  EXPECT_EQ(diff.milliseconds, 4);
  // With an earlier left side the parts still hold the size of the gap, here 1 ms; only notEarlier
  // tells the direction.
  EXPECT_FALSE(a.difference(b).notEarlier);
  EXPECT_EQ(a.difference(b).milliseconds, 1);
  // Nine million years are about 3.29 billion days, more than the 2147483647 a 32-bit int holds,
  // and the checked conversion throws.
  EXPECT_THROW(TavoDate(9000000, 1, 1, 0, 0, 0, 0).difference(TavoDate(1, 1, 1, 0, 0, 0, 0)),
               boost::numeric::positive_overflow);
}

TEST(TavoDateTest, ParsesDottedText) {
  EXPECT_EQ(full(TavoDate("05.03.2015 13:05:09")), "2015-03-05 13:05:09.000");
  EXPECT_EQ(full(TavoDate("31.12.2016")), "2016-12-31 00:00:00.000");
  // Unlike parseTimestamp, this constructor throws when a field is not a number.
  EXPECT_THROW(TavoDate("05.x.2015"), boost::bad_lexical_cast);
  EXPECT_THROW(TavoDate("05.03.2015 ab:05:09"), boost::bad_lexical_cast);
}

int readings = 0;
// Reading n gives day 30 + n, second 56 + n and 100 * n ms with no carry into month or minute, so
// a stored field tells which reading it came from.
tavo::util::LocalTime countingClock() {
  ++readings;
  // Each reading one day and one second later than the one before.
  return {2015, 12, 30 + readings, 23, 59, 56 + readings, 100 * readings};
}

TEST(TavoDateTest, DefaultConstructorsReadTheInstalledClock) {
  // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before any
  // date is built.
  tavo::util::ScopedClock clock(countingClock);
  readings = 0;
  const SimpleDate today;
  EXPECT_EQ(iso(today), "2015-12-31");
  readings = 0;
  const SimpleTime now;
  EXPECT_EQ(now.format("%T.%X"), "23:59:57.100");
  // Date, time, then the time and the date again: the last two stand.
  readings = 0;
  const TavoDate both;
  EXPECT_EQ(readings, 4);
  EXPECT_EQ(both.format("%T.%X"), "23:59:59.300");
  EXPECT_EQ(iso(both), "2015-12-34");

  // setNow on a date made otherwise: the time, then the date, both replaced.
  TavoDate fixed(1999, 1, 2, 3, 4, 5, 6);
  readings = 0;
  fixed.setNow();
  EXPECT_EQ(readings, 2);
  EXPECT_EQ(fixed.format("%T.%X"), "23:59:57.100");
  EXPECT_EQ(iso(fixed), "2015-12-32");
}

TEST(TavoDateTest, SystemClockGivesAPlausibleLocalTime) {
  // The real time can't be predicted, so only ranges are checked: a full year, and months counted
  // from 1.
  const tavo::util::LocalTime now = tavo::util::systemLocalClock();
  EXPECT_GE(now.year, 2000);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
}

}  // namespace
