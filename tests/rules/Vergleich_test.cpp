/*
 * Runs the comparisons for numbers, dates and strings over tables of cases. Codes 0 to 5 stand for
 * >, !=, <, ==, >= and <=, while 8 to 11 ask whether two numbers differ by more than 10, 5, 2 or
 * 1. Numbers give a three-valued result, because the real value of an operand may lie above or
 * below the one stored; dates and strings give a bool. An absent, invalid or empty operand makes
 * the result false before the code is looked at, and an unknown code throws once both operands are
 * usable.
 */
#include "rules/values/Vergleich.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/RuleValueText.h"

namespace briselrules_35_0 {
namespace {

using boost::gregorian::date;
using ust_test::number;

TEST(CompareRationalTest, ThreeValuedResult) {
  const QORRationalNumber five = number("5");
  const QORRationalNumber three = number("3");
  // The sum has the value 5 but keeps both flags of UNDETERMINED, so sum > 3 and sum == 5 hold
  // only as WAHR_UNBESTIMMT.
  const QORRationalNumber sum = QORRationalNumber::UNDETERMINED + five;
  struct Case {
    int code;
    QORRationalNumber a;
    QORRationalNumber b;
    int expected;
  };
  // The first flag of number() marks a value that may really be larger, the second one that may be
  // smaller. So 3 < 5 turns into WAHR_UNBESTIMMT when the 3 may be larger, as it could reach 5,
  // but stays WAHR when it may only be smaller. A comparison that fails on the stored values is
  // FALSCH whatever the flags say: UNDETERMINED != 0 compares 0 with 0.
  const Case cases[] = {
      {0, sum, three, WAHR_UNBESTIMMT},
      {3, sum, five, WAHR_UNBESTIMMT},
      {3, five, five, WAHR},
      {3, number("0,1") + number("0,2"), number("0,3"), WAHR},
      {3, number("0,00"), number("0"), WAHR},
      {3, five, three, FALSCH},
      // > and >=: only a smaller a or a larger b could reverse them.
      {0, five, three, WAHR},
      {0, number("5", true), three, WAHR},
      {0, number("5", false, true), three, WAHR_UNBESTIMMT},
      {0, five, number("3", true), WAHR_UNBESTIMMT},
      {0, five, number("3", false, true), WAHR},
      {0, three, five, FALSCH},
      {0, five, five, FALSCH},
      {4, five, five, WAHR},
      {4, five, number("5", true), WAHR_UNBESTIMMT},
      {4, three, five, FALSCH},
      // < and <=: the mirror image.
      {2, three, five, WAHR},
      {2, number("3", true), five, WAHR_UNBESTIMMT},
      {2, three, number("5", false, true), WAHR_UNBESTIMMT},
      {2, number("3", false, true), number("5", true), WAHR},
      {5, five, five, WAHR},
      {5, number("5", false, true), five, WAHR},
      {5, five, three, FALSCH},
      // != and the tolerances look at the side the values are on.
      {1, three, five, WAHR},
      {1, number("3", true), five, WAHR_UNBESTIMMT},
      {1, number("3", false, true), five, WAHR},
      {1, five, number("3", true), WAHR_UNBESTIMMT},
      {1, five, number("3", false, true), WAHR},
      {1, five, five, FALSCH},
      {11, number("100"), number("101"), FALSCH},  // strict: a difference of 1 is not more than 1
      {11, number("100"), number("102"), WAHR},
      {11, number("101"), number("100"), FALSCH},
      {11, number("100"), number("101,01"), WAHR},
      {11, number("100", true), number("102"), WAHR_UNBESTIMMT},
      {11, number("100", false, true), number("102"), WAHR},
      {11, number("102", false, true), number("100"), WAHR_UNBESTIMMT},
      {8, number("0"), number("10"), FALSCH},
      {8, number("0"), number("-10,5"), WAHR},
      {9, number("0"), number("5"), FALSCH},
      {9, number("0"), number("5,001"), WAHR},
      {10, number("2"), number("0"), FALSCH},
      {10, number("2,01"), number("0"), WAHR},
      {11, number("9223372036854775807"), number("-9223372036854775807"), FALSCH},  // difference overflows
      // Absent or invalid operands never hold.
      {3, QORRationalNumber::ABSENT, QORRationalNumber::ABSENT, FALSCH},
      {1, QORRationalNumber::ABSENT, five, FALSCH},
      {1, five, QORRationalNumber::INVALID, FALSCH},
      {3, QORRationalNumber::INVALID, QORRationalNumber::INVALID, FALSCH},
      {6, QORRationalNumber::ABSENT, QORRationalNumber::ABSENT, FALSCH},  // before the code is checked
      {99, QORRationalNumber::INVALID, five, FALSCH},
      // Undetermined operands are 0 with both flags.
      {3, QORRationalNumber::UNDETERMINED, number("0"), WAHR_UNBESTIMMT},
      {1, QORRationalNumber::UNDETERMINED, number("0"), FALSCH},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareRational(c.code, c.a, c.b), c.expected)
        << c.code << " " << c.a.getRationalNumber().toString() << " " << c.b.getRationalNumber().toString();
  }
  // The enumerator works like code 11: 1 and 3 differ by 2, which is more than 1.
  EXPECT_EQ(compareRational(Vergleichsoperator::DIFFERENZ_GROESSER_1, number("1"), number("3")), WAHR);
}

TEST(CompareRationalTest, UnknownCodesThrow) {
  // The operands must be usable here, or the result would be FALSCH without a throw. 6 and 7 fill
  // the gap between the plain and the tolerance codes; 12 and -1 lie just outside the range.
  for (const int code : {6, 7, 12, -1, 100}) {
    EXPECT_THROW_MSG(
        compareRational(code, number("1"), number("2")), std::runtime_error,
        "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(code) + ">");
  }
}

TEST(CompareDateTest, OrdersByDay) {
  const date a(2015, 3, 1);
  const date b(2015, 3, 2);
  // Boost itself treats two not_a_date_time values as equal, so the false expected for code 3 on
  // this pair needs a separate check in compareDate.
  const date invalid(boost::gregorian::not_a_date_time);
  struct Case {
    int code;
    date x;
    date y;
    bool expected;
  };
  const Case cases[] = {
      {0, b, a, true},
      {0, a, a, false},
      {1, a, b, true},
      {1, a, a, false},
      {2, a, b, true},
      {2, b, a, false},
      {3, a, a, true},
      {3, a, b, false},
      {4, a, a, true},
      {4, a, b, false},
      {5, a, a, true},
      {5, b, a, false},
      {3, invalid, invalid, false},
      {1, a, invalid, false},
      {8, invalid, a, false},
  };
  for (const Case& c : cases) EXPECT_EQ(compareDate(c.code, c.x, c.y), c.expected) << c.code;
  // 8 and 11 are tolerances for numbers but unknown codes for dates. They throw only because both
  // dates are valid; the table above expects plain false for 8 with an invalid date.
  for (const int code : {6, 7, 8, 11, 12, -3}) {
    EXPECT_THROW_MSG(compareDate(code, a, b), std::runtime_error,
                     "Fehlerhafte Codeerzeugung: Fehlerhafte Codeerzeugung: Unbekannter "
                     "Vergleichsoperator <" +
                         std::to_string(code) + ">\n");
  }
}

TEST(CompareStringTest, EqualityOnly) {
  struct Case {
    int code;
    const char* a;
    const char* b;
    bool expected;
  };
  // An empty text fails == as well as !=, so code 1 is not simply the negation of code 3. Other
  // texts must match exactly, including case: X and x differ.
  const Case cases[] = {
      {3, "X", "X", true},
      {3, "X", "x", false},
      {1, "X", "x", true},
      {1, "ab", "ab", false},
      {3, "", "", false},
      {1, "", "a", false},
      {3, "\xC3\xA4", "\xC3\xA4", true},
      {0, "", "a", false},  // empty texts are false before the code is looked at
      {7, "a", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(compareString(c.code, c.a, c.b), c.expected) << c.code << c.a << c.b;

  // Both texts are non-empty, or the call would return false instead of throwing. The refused
  // codes form three groups with a message each: order operators, tolerances, and codes that no
  // comparison knows.
  for (const int code : {0, 2, 4, 5}) {
    EXPECT_THROW_MSG(
        compareString(code, "a", "b"), std::runtime_error,
        "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
  }
  for (const int code : {8, 9, 10, 11}) {
    EXPECT_THROW_MSG(compareString(code, "a", "b"), std::runtime_error,
                     "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
  }
  for (const int code : {6, 7, 12, -1}) {
    EXPECT_THROW_MSG(
        compareString(code, "a", "b"), std::runtime_error,
        "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(code) + ">\n");
  }
}

}  // namespace
}  // namespace briselrules_35_0
