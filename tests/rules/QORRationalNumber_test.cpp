/*
 * Tests a rational number that also carries three flags: absent, possibly larger and possibly
 * smaller. Arithmetic combines values and flags, rounding passes the flags on, and comparisons and
 * integer conversion ignore them. An invalid value, such as a quotient by zero, makes the
 * arithmetic results invalid and drops the flags. describe writes the value followed by a, + and -
 * for the flags that are set, so one string comparison covers the whole state.
 */
#include "rules/values/QORRationalNumber.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "rules/values/DivisionByZero.h"
#include "rules/values/QORString.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/RuleValueText.h"

namespace briselrules_35_0 {
namespace {

using ust_test::describe;
using ust_test::number;

// The constructor takes the value, then absent, larger, smaller. Unlike ABSENT this number has a
// value other than 0, which shows that the value survives next to the flag.
const QORRationalNumber kAbsentFive(RationalNumber(5), true, false, false);

TEST(QORRationalNumberTest, Constants) {
  EXPECT_EQ(describe(QORRationalNumber::UNDETERMINED), "0 + -");
  EXPECT_EQ(describe(QORRationalNumber::ABSENT), "0 a");
  EXPECT_EQ(describe(QORRationalNumber::INVALID), "Ungueltiger Wert");
  EXPECT_TRUE(QORRationalNumber::INVALID.isInvalid());
  // A denominator of 0 is what marks the invalid value.
  EXPECT_EQ(QORRationalNumber::INVALID.getRationalNumber().getNenner(), 0);
  // Unbounded means open in both directions; the absent flag does not count towards it.
  EXPECT_TRUE(QORRationalNumber::UNDETERMINED.isUnbounded());
  EXPECT_FALSE(QORRationalNumber::ABSENT.isUnbounded());
  EXPECT_EQ(describe(QORRationalNumber()), "0");
}

TEST(QORRationalNumberTest, FromTextAndString) {
  struct Case {
    QORRationalNumber value;
    const char* expected;
  };
  // A flagged string is not parsed: 12 marked as undetermined or absent gives 0 with the matching
  // flags, where undetermined sets both directions.
  const Case cases[] = {
      {QORRationalNumber("1.234,5"), "2469/2000"},
      {QORRationalNumber(QORString("0,19", false, false)), "19/100"},
      {QORRationalNumber(QORString("12", true, false)), "0 + -"},
      {QORRationalNumber(QORString("12", false, true)), "0 a"},
      {QORRationalNumber(QORString("", true, true)), "0 a + -"},
      {QORRationalNumber(QORString("", false, false)), "0"},
      {QORRationalNumber(-3, false, true, false), "-3 +"},
      {QORRationalNumber(RationalNumber(1, 2), true, false, true), "1/2 a -"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.value), c.expected);

  QORRationalNumber x;
  // set() takes its arguments in the constructor's order, so absent is false here and both
  // directions are true.
  x.set(RationalNumber(3, 4), false, true, true);
  EXPECT_EQ(describe(x), "3/4 + -");
  const QORRationalNumber copy(x);
  EXPECT_EQ(describe(copy), "3/4 + -");
}

// The + says that the real value may be larger, the - that it may be smaller. Sums unite the
// flags, and a difference swaps those of the right operand. In a product a negative factor turns
// the direction of the other operand: at most -2, times -3, is at least 6.
TEST(QORRationalNumberTest, FlagRulesOfTheArithmetic) {
  const QORRationalNumber undetermined = QORRationalNumber::UNDETERMINED;
  const QORRationalNumber five = number("5");
  struct Case {
    QORRationalNumber result;
    const char* expected;
  };
  // A divisor of at most -2 stays away from 0, so 3 divided by it is at least -3/2, giving only +.
  // One of at least -2 can cross 0, which opens both directions. abs opens both when the value can
  // cross 0, as for at least -3. In max the smaller operand can still add its +, since at least 1
  // may exceed 2, but its - has no effect; min mirrors this with the larger operand's -.
  const Case cases[] = {
      {undetermined + five, "5 + -"},
      {five + QORRationalNumber::ABSENT, "5 a"},
      {number("1", true) + number("2", false, true), "3 + -"},
      {number("1", true) - number("2"), "-1 +"},
      {number("1") - number("2", true), "-1 -"},  // subtracting a possibly larger value
      {number("1") - number("2", false, true), "-1 +"},
      {kAbsentFive - five, "0 a"},
      // Products: the sign of the other operand decides the direction.
      {number("-2", false, true) * number("3"), "-6 -"},
      {number("-2", false, true) * number("-3"), "6 +"},
      {number("2", true) * number("-3"), "-6 -"},
      {number("2", true) * number("3", true), "6 +"},
      {number("2", true) * number("3", false, true), "6 + -"},
      {number("0", true) * number("3"), "0 +"},
      {number("2", true) * number("0"), "0"},  // nothing moves a product with 0
      {undetermined * five, "0 + -"},
      // Quotients: the divisor enters as its reciprocal.
      {number("3", true) / number("-2"), "-3/2 -"},
      {number("3") / number("2", true), "3/2 -"},           // a larger divisor makes a smaller quotient
      {number("3") / number("2", false, true), "3/2 + -"},  // the divisor may reach 0 and below
      {number("3") / number("-2", true), "-3/2 + -"},
      {number("3") / number("-2", false, true), "-3/2 +"},
      {number("-3") / number("2", true), "-3/2 +"},
      {number("7") / number("0"), "Ungueltiger Wert"},
      {kAbsentFive / number("0", true, true), "Ungueltiger Wert"},  // INVALID carries no flag
      // abs
      {number("-3", true).abs(), "3 + -"},
      {number("3", false, true).abs(), "3 + -"},
      {number("3", true).abs(), "3 +"},
      {number("-3", false, true).abs(), "3 +"},
      {number("0", true).abs(), "0 +"},
      {kAbsentFive.abs(), "5 a"},
      // max and min: ties take the right operand.
      {number("2", false, true).max(number("1", true)), "2 + -"},
      {number("2", false, true).max(number("3", true)), "3 +"},
      {number("2", false, true).max(number("2")), "2"},
      {number("2").max(number("2", false, true)), "2 -"},
      {number("2", true).min(number("3", false, true)), "2 + -"},
      {number("4", true).min(number("3", false, true)), "3 -"},
      {number("3", true).min(number("3")), "3"},
      {number("3").min(number("3", true)), "3 +"},
      {kAbsentFive.min(number("9")), "5 a"},
      // Invalid operands give INVALID without flags.
      {QORRationalNumber::INVALID + undetermined, "Ungueltiger Wert"},
      {kAbsentFive - QORRationalNumber::INVALID, "Ungueltiger Wert"},
      {QORRationalNumber::INVALID * five, "Ungueltiger Wert"},
      {QORRationalNumber::INVALID.abs(), "Ungueltiger Wert"},
      {QORRationalNumber::INVALID.max(five), "Ungueltiger Wert"},
      {five.min(QORRationalNumber::INVALID), "Ungueltiger Wert"},
      {number("9223372036854775807", true) + number("1"), "Ungueltiger Wert"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.result), c.expected);
}

TEST(QORRationalNumberTest, RoundingKeepsTheFlags) {
  const QORRationalNumber x(RationalNumber("-2,345"), true, true, false);
  // The three directions on -2,345: runde goes half away from zero to -2,35, rundeAuf up to -2,34
  // and rundeAb down to -2,35.
  EXPECT_EQ(describe(x.runde(2)), "-47/20 a +");
  EXPECT_EQ(describe(x.rundeAuf(2)), "-117/50 a +");
  EXPECT_EQ(describe(x.rundeAb(2)), "-47/20 a +");
  EXPECT_EQ(describe(number("2,5", false, true).runde(0)), "3 -");
  EXPECT_EQ(describe(QORRationalNumber(RationalNumber(1, 0), true, true, true).runde(2)), "Ungueltiger Wert");
  // 19 places are no problem as long as the reduced result fits: 3/2 comes back unchanged.
  EXPECT_EQ(describe(number("1,5", true).runde(19)), "3/2 +");
  // 3333333333333333333/10^19 has no 64-bit denominator.
  EXPECT_EQ(describe(QORRationalNumber(RationalNumber(1, 3), true, true, true).runde(19)),
            "Ungueltiger Wert");
  // The message names RationalNumber::runde although rundeAuf was called.
  EXPECT_THROW_MSG(
      number("1").rundeAuf(-2), std::runtime_error,
      "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit einem negativen Wert fuer "
      "'kommastellen' aufgerufen werden.");
}

TEST(QORRationalNumberTest, ComparisonsIgnoreTheFlags) {
  const QORRationalNumber a = number("5", true, true);
  const QORRationalNumber b(RationalNumber(5), true, false, false);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_TRUE(a <= b);
  EXPECT_TRUE(a >= b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(a > b);
  // Both constants hold the value 0, so they are equal despite their different meaning; callers
  // have to ask for the flags themselves.
  EXPECT_TRUE(QORRationalNumber::ABSENT == QORRationalNumber::UNDETERMINED);
  EXPECT_TRUE(number("1") < number("2"));
  EXPECT_TRUE(number("2") > number("1", true));
  // With an invalid operand == and != are both false, even against itself, so neither may be
  // replaced by the negation of the other.
  EXPECT_FALSE(QORRationalNumber::INVALID == QORRationalNumber::INVALID);
  EXPECT_FALSE(QORRationalNumber::INVALID != number("1"));
  EXPECT_FALSE(QORRationalNumber::INVALID <= number("1"));

  EXPECT_TRUE(number("0,01").isPositive());
  EXPECT_TRUE(number("-0,01").isNegative());
  // Zero is neither positive nor negative.
  EXPECT_FALSE(number("0,00").isPositive());
  EXPECT_FALSE(number("0,00").isNegative());
  EXPECT_FALSE(QORRationalNumber::INVALID.isPositive());
}

TEST(QORRationalNumberTest, ToIntegerIgnoresTheFlags) {
  // The fraction is cut off towards zero, so -7,9 gives -7 and not -8.
  EXPECT_EQ(number("-7,9", true, true).toInteger(), -7);
  EXPECT_EQ(kAbsentFive.toInteger(), 5);
  EXPECT_THROW_MSG(QORRationalNumber::INVALID.toInteger(), DivisionByZero,
                   "In Class RationalNumber. [Zaehler=0, Nenner=0, Gekuerzt=1, WertUngueltig=1]");
  // The text is the same as for the constant: the 7 is not kept as numerator, since an invalid
  // quotient becomes INVALID itself.
  EXPECT_THROW_MSG((number("7") / number("0")).toInteger(), DivisionByZero,
                   "In Class RationalNumber. [Zaehler=0, Nenner=0, Gekuerzt=1, WertUngueltig=1]");
}

}  // namespace
}  // namespace briselrules_35_0
