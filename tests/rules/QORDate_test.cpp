/*
 * Checks date differences in months, years and days, the adding of months, and how the states of a
 * QORDate pass into numeric results. The plain functions work on library dates, while
 * dateDifference and datePart take QORDate values and a unit number and return a
 * QORRationalNumber. Those results are compared through describe, whose text shows the value and
 * its flags together.
 */
#include "rules/values/QORDate.h"

#include <stdexcept>

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include "tests/support/RuleValueText.h"

namespace briselrules_35_0 {
namespace {

using boost::gregorian::date;
using ust_test::describe;

TEST(DateArithmeticTest, DifferencesInWholeUnits) {
  struct Case {
    date d1;
    date d2;
    int months;
    int years;
    long days;
  };
  // Months count full steps with the day capped at the month's length, so 31 January reaches 28
  // February. Years are counted separately, not as months / 12: 28 February 2015 to 28 February
  // 2016 is 12 months but 0 years. The rows ending in December 9999 would throw if a count tried
  // one month further, as addMonths does below.
  const Case cases[] = {
      {date(2015, 1, 31), date(2015, 2, 28), 1, 0, 28},
      {date(2015, 1, 31), date(2015, 2, 27), 0, 0, 27},
      {date(2015, 2, 28), date(2016, 2, 28), 12, 0, 365},  // 28 February 2015 reaches 29 February 2016
      {date(2015, 2, 28), date(2016, 2, 29), 12, 1, 366},
      {date(2016, 2, 29), date(2017, 2, 28), 12, 1, 365},
      {date(2015, 3, 15), date(2015, 3, 15), 0, 0, 0},
      {date(2015, 3, 15), date(2015, 4, 14), 0, 0, 30},
      {date(2015, 3, 15), date(2015, 4, 15), 1, 0, 31},
      {date(2015, 3, 31), date(2015, 4, 30), 1, 0, 30},
      {date(2014, 12, 31), date(2015, 12, 30), 11, 0, 364},
      {date(2000, 1, 1), date(2015, 7, 17), 186, 15, 5676},
      // Reversed arguments negate the result.
      {date(2015, 2, 28), date(2015, 1, 31), -1, 0, -28},
      {date(2016, 2, 29), date(2015, 2, 28), -12, -1, -366},
      // The last months the date library holds.
      {date(9999, 12, 1), date(9999, 12, 31), 0, 0, 30},
      {date(9998, 12, 31), date(9999, 12, 31), 12, 1, 365},
      {date(1400, 1, 1), date(9999, 12, 31), 103199, 8599, 3141084},
  };
  for (const Case& c : cases) {
    const std::string what = to_simple_string(c.d1) + " " + to_simple_string(c.d2);
    EXPECT_EQ(monthsBetween(c.d1, c.d2), c.months) << what;
    EXPECT_EQ(yearsBetween(c.d1, c.d2), c.years) << what;
    EXPECT_EQ(daysBetween(c.d1, c.d2), c.days) << what;
  }
}

TEST(DateArithmeticTest, AddMonthsKeepsTheDayOfMonth) {
  struct Case {
    date d;
    int n;
    date expected;
  };
  // The original day is kept and only cut to the length of the target month: 30 November plus 3
  // gives 29 February 2016.
  const Case cases[] = {
      {date(2015, 1, 31), 1, date(2015, 2, 28)},
      {date(2015, 2, 28), 1, date(2015, 3, 28)},  // not the library's end-of-month 31 March
      {date(2016, 2, 29), 12, date(2017, 2, 28)},
      {date(2015, 3, 31), -1, date(2015, 2, 28)},
      {date(2015, 4, 30), 1, date(2015, 5, 30)},
      {date(2015, 7, 17), 0, date(2015, 7, 17)},
      {date(2015, 11, 30), 3, date(2016, 2, 29)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(addMonths(c.d, c.n), c.expected) << to_simple_string(c.d) << " " << c.n;
  // The result would fall into the year 10000, which the date library cannot hold.
  EXPECT_THROW(addMonths(date(9999, 12, 1), 1), std::out_of_range);
}

TEST(DateArithmeticTest, DifferenceAndPartFollowTheStates) {
  const QORDate a(date(2015, 1, 31), false, false);
  const QORDate b(date(2015, 7, 17), false, false);
  // The flags come in the order undetermined, absent.
  const QORDate undetermined(date(2015, 1, 1), true, false);
  const QORDate absent(date(2015, 1, 1), false, true);
  const QORDate invalid(date(boost::gregorian::not_a_date_time), false, false);
  const QORDate infinite(date(boost::gregorian::pos_infin), false, false);
  struct Case {
    QORRationalNumber result;
    const char* expected;
  };
  // Unit 2 means months, 1 years, and other numbers such as 0, 5 or 7 give days. From 31 January,
  // five months lead to 30 June and a sixth to 31 July, past 17 July, hence 5. Absent is decided
  // first, then undetermined; after that a date without a calendar value gives a plain 0.
  const Case cases[] = {
      {dateDifference(a, b, 2), "5"},
      {dateDifference(a, b, 1), "0"},
      {dateDifference(a, b, 0), "167"},
      {dateDifference(b, a, 7), "-167"},
      {dateDifference(a, absent, 0), "0 a"},
      {dateDifference(undetermined, absent, 0), "0 a"},  // absent first
      {dateDifference(undetermined, b, 2), "0 + -"},
      {dateDifference(invalid, b, 2), "0"},
      {dateDifference(undetermined, invalid, 2), "0 + -"},
      {dateDifference(infinite, b, 1), "0"},
      {datePart(b, 2), "7"},
      {datePart(b, 1), "2015"},
      {datePart(b, 0), "17"},
      {datePart(b, 5), "17"},
      {datePart(absent, 1), "0 a"},
      {datePart(undetermined, 1), "0 + -"},
      {datePart(invalid, 1), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.result), c.expected);
}

TEST(QORDateTest, StatesAndEquality) {
  const QORDate d(date(2015, 7, 17), true, false);
  EXPECT_TRUE(d.isUndetermined());
  EXPECT_FALSE(d.isAbsent());
  EXPECT_EQ(d.getDate(), date(2015, 7, 17));
  // Equality looks at the date alone, so opposite flags still compare equal. An undetermined date
  // keeps the date it was given.
  EXPECT_TRUE(d == QORDate(date(2015, 7, 17), false, true));
  EXPECT_FALSE(d == QORDate(date(2015, 7, 18), true, false));
  EXPECT_TRUE(QORDate().getDate().is_not_a_date());
}

}  // namespace
}  // namespace briselrules_35_0
