/*
 * Pins the fraction type to literal results, from parsing and construction through arithmetic,
 * comparison and sign changes to rounding and decimal text. Most tests are tables whose rows
 * compute a value and compare its toString() text or its fields. Two rules run through them: a
 * result that does not fit in a signed 64-bit numerator and denominator becomes invalid instead of
 * wrapping, and invalidity carries on through later arithmetic. A zero keeps the denominator it
 * was built with, so 0/100 equals 0 but prints differently. States that the constructors normalise
 * away are built by setting the fields directly.
 */
#include "rules/values/RationalNumber.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "rules/values/DivisionByZero.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/RuleValueText.h"

namespace briselrules_35_0 {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Stores the fields through set, which neither reduces nor moves a sign. That allows states such
// as 1/-2, 2/4 marked as reduced, or 5/3 marked invalid.
RationalNumber raw(std::int64_t zaehler, std::int64_t nenner, bool gekuerzt = true, bool invalid = false) {
  RationalNumber r;
  r.set(zaehler, nenner, gekuerzt, invalid);
  return r;
}

TEST(RationalNumberTest, ParsesDecimalTexts) {
  struct Case {
    const char* text;
    const char* expected;  // toString()
  };
  // The digits form one whole number, and the count of digits after the first separator gives the
  // power of ten: 1.2.3 becomes 123/100, and 1.234,5 becomes 12345/10000, reduced to 2469/2000.
  // Other characters are skipped, so 1e3 reads as 13. A minus counts in front or behind, and two
  // of them do not cancel out.
  const Case cases[] = {
      {"1.234,5", "2469/2000"},  // every digit after the first separator is a decimal place
      {"-1,5", "-3/2"},
      {"1,5-", "-3/2"},
      {"1.2.3", "123/100"},
      {"12-", "-12"},
      {"", "0"},
      {"abc", "0"},
      {"0,00", "0/100"},  // zero keeps its denominator
      {"-0,00", "0/100"},
      {"0,19", "19/100"},
      {"0.083", "83/1000"},
      {" 1 234 EUR", "1234"},
      {"+5", "5"},
      {"1e3", "13"},
      {"--7", "-7"},
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"0000000000000000000000000000000000000000000042", "42"},
      // 10^22 / 10^22: the texts overflow 64 bits, the reduced value does not.
      {"1,0000000000000000000000", "1"},
      {"0,5000000000000000000000", "1/2"},
      {"0,000000000000000001", "1/1000000000000000000"},
      // Results that do not fit in 64 bits are invalid, not wrapped around.
      {"9223372036854775808", "Ungueltiger Wert"},
      {"-9223372036854775809", "Ungueltiger Wert"},
      {"0,0000000000000000001", "Ungueltiger Wert"},
      {"0,0000000000000000000", "Ungueltiger Wert"},  // 0/10^19
      {"123456789012345678901234567890123456789012", "Ungueltiger Wert"},
  };
  for (const Case& c : cases) {
    const RationalNumber r(c.text);
    EXPECT_EQ(r.toString(), c.expected) << c.text;
    // The reduced mark is expected on the invalid results as well.
    EXPECT_TRUE(r.isGekuerzt()) << c.text;
  }
  EXPECT_TRUE(RationalNumber("0,00") == 0);
  EXPECT_FALSE(RationalNumber("0,00").isInvalid());
  const RationalNumber tooLong("99999999999999999999");
  EXPECT_TRUE(tooLong.isInvalid());
  // A text that does not fit leaves 0/0, not the digits read so far.
  EXPECT_EQ(tooLong.getZaehler(), 0);
  EXPECT_EQ(tooLong.getNenner(), 0);
}

TEST(RationalNumberTest, ConstructorsKeepTheSignInTheNumerator) {
  struct Case {
    RationalNumber value;
    std::int64_t zaehler;
    std::int64_t nenner;
    bool invalid;
  };
  // A negative denominator hands its sign to the numerator, and a zero drops it: 0/-5 becomes 0/5.
  // INT_MIN over -1 must give 2147483648, so the sign change has to happen in 64 bits, as an int
  // cannot hold that value. 1/0 keeps its fields and is invalid.
  const Case cases[] = {
      {RationalNumber(), 0, 1, false},
      {RationalNumber(-7), -7, 1, false},
      {RationalNumber(4000000000u), 4000000000, 1, false},
      {RationalNumber(kMin), kMin, 1, false},
      {RationalNumber(3, -6), -1, 2, false},
      {RationalNumber(-4, -6), 2, 3, false},
      {RationalNumber(0, -5), 0, 5, false},
      {RationalNumber(INT_MIN, -1), 2147483648LL, 1, false},
      {RationalNumber(1, 0), 1, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.getZaehler(), c.zaehler) << c.value.toString();
    EXPECT_EQ(c.value.getNenner(), c.nenner) << c.value.toString();
    EXPECT_EQ(c.value.isInvalid(), c.invalid) << c.value.toString();
    EXPECT_TRUE(c.value.isGekuerzt()) << c.value.toString();
  }
}

TEST(RationalNumberTest, SetCopyAndKuerze) {
  RationalNumber r;
  r.set(2, 4, false, false);
  EXPECT_EQ(r.getZaehler(), 2);  // set stores as given
  EXPECT_FALSE(r.isGekuerzt());
  const RationalNumber copy(r);  // a copy reduces
  EXPECT_EQ(copy.toString(), "1/2");
  EXPECT_TRUE(copy.isGekuerzt());
  RationalNumber assigned;
  // Assignment reduces like the copy constructor, so 2/4 with the mark off arrives as 1/2 while r
  // keeps its own fields.
  assigned = r;
  EXPECT_EQ(assigned.toString(), "1/2");

  RationalNumber claimed;
  claimed.set(2, 4, true, false);
  claimed.kuerze(false);  // trusts the flag
  EXPECT_EQ(claimed.getZaehler(), 2);
  // true reduces although the mark already says reduced; it is the way to repair fields whose mark
  // is wrong.
  claimed.kuerze(true);
  EXPECT_EQ(claimed.toString(), "1/2");

  RationalNumber both;
  // The common divisor here is 2^63, which fits only in an unsigned 64-bit value. kuerze divides
  // both fields by it and leaves the signs where they are, hence -1/-1.
  both.set(kMin, kMin, false, false);
  both.kuerze(true);
  EXPECT_EQ(both.getZaehler(), -1);
  EXPECT_EQ(both.getNenner(), -1);

  EXPECT_TRUE(raw(5, 0).isInvalid());  // denominator 0 is invalid whatever the flag says
  RationalNumber cleared = raw(5, 0);
  // Clearing the mark cannot revive a number over 0, because isInvalid() looks at the denominator
  // too.
  cleared.setInvalid(false);
  EXPECT_TRUE(cleared.isInvalid());
  RationalNumber marked(3);
  marked.setInvalid();
  EXPECT_TRUE(marked.isInvalid());
  // Marking a number invalid keeps its numerator; later tests read such fields.
  EXPECT_EQ(marked.getZaehler(), 3);
}

TEST(RationalNumberTest, GcdIsZeroForZeroArguments) {
  struct Case {
    std::int64_t a;
    std::int64_t b;
    std::uint64_t expected;
  };
  // Signs are ignored, and a zero argument yields 0, unlike std::gcd, which returns the other
  // argument's magnitude. A caller must therefore check for 0 before dividing by the result. The
  // return type is unsigned because gcd(kMin, kMin) is 2^63, one more than kMax.
  const Case cases[] = {
      {0, 5, 0},     {5, 0, 0},
      {0, 0, 0},     {12, -18, 6},
      {-12, -18, 6}, {7, 13, 1},
      {96, 64, 32},  {kMin, kMin, std::uint64_t(1) << 63},
      {kMin, 6, 2},  {kMax, kMax, std::uint64_t(kMax)},
  };
  for (const Case& c : cases) EXPECT_EQ(RationalNumber::gcd(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(RationalNumberTest, ArithmeticIsExactAndReduced) {
  const RationalNumber half(1, 2);
  // Zero over 100. It makes visible which denominator each operation builds for a zero result.
  const RationalNumber zero100("0,00");
  struct Case {
    RationalNumber result;
    const char* expected;
  };
  // Sums go over the least common denominator: 1/6 + 1/10 is 5/30 + 3/30 = 8/30, reduced to 4/15.
  // Zeros show the rule uncancelled: 0/100 + 0/10 stays 0/100, times 3/4 gives 0/400, divided by
  // 3/4 gives 0/300. At the lower edge kMin / -2 is 2^62 and fits, while kMin / -1 would be 2^63
  // and does not.
  const Case cases[] = {
      {RationalNumber("0,1") + RationalNumber("0,2"), "3/10"},
      {RationalNumber(1, 6) + RationalNumber(1, 10), "4/15"},
      {RationalNumber(1, 6) - RationalNumber(1, 10), "1/15"},
      {half - half, "0/2"},  // equal denominators: numerators subtracted
      {zero100 + RationalNumber("0,0"), "0/100"},
      {zero100 * 3, "0/100"},
      {zero100 * RationalNumber(3, 4), "0/400"},
      {zero100 / RationalNumber(3, 4), "0/300"},
      {RationalNumber(2, 3) * RationalNumber(9, 4), "3/2"},
      {half / RationalNumber(-1, 4), "-2"},
      {RationalNumber(-3) / RationalNumber(-6), "1/2"},
      {half + 1, "3/2"},
      {half - 1, "-1/2"},
      {half * 4, "2"},
      {half / 2, "1/4"},
      {raw(2, 4, false) * raw(3, 9, false), "1/6"},
      // 128-bit intermediates: the products overflow 64 bits, the results do not.
      {RationalNumber("4611686018427387904") / RationalNumber(3) * RationalNumber(3) /
           RationalNumber("4611686018427387904"),
       "1"},
      {RationalNumber(kMax) - RationalNumber(kMax - 1), "1"},
      {raw(kMax, kMax - 1) + raw(-kMax, kMax - 1), "0/9223372036854775806"},
      {RationalNumber(kMin) + 0, "-9223372036854775808"},
      {RationalNumber(kMin) / -2, "4611686018427387904"},
      // Results that do not fit are invalid.
      {RationalNumber(kMax) + 1, "Ungueltiger Wert"},
      {RationalNumber(kMin) - 1, "Ungueltiger Wert"},
      {RationalNumber(kMin) * -1, "Ungueltiger Wert"},
      {RationalNumber(kMin) / -1, "Ungueltiger Wert"},
      {RationalNumber(kMax) * 2, "Ungueltiger Wert"},
      {raw(1, kMax) * half, "Ungueltiger Wert"},
      {raw(1, kMax) + raw(1, kMax - 1), "Ungueltiger Wert"},
      // Invalid operands and zero divisors.
      {RationalNumber(7) / 0, "Ungueltiger Wert"},
      {RationalNumber(7) / zero100, "Ungueltiger Wert"},
      {RationalNumber(1, 0) + 1, "Ungueltiger Wert"},
      {RationalNumber(1) - RationalNumber(1, 0), "Ungueltiger Wert"},
      {RationalNumber(1, 0) * 0, "Ungueltiger Wert"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.toString(), c.expected);
    if (!c.result.isInvalid()) {
      EXPECT_TRUE(c.result.isGekuerzt()) << c.expected;
    }
  }
}

TEST(RationalNumberTest, InvalidOperandOnlyMarksTheLeftOperand) {
  RationalNumber r(3, 4);
  // A failed operation sets the mark and leaves 3/4 in place, so the last good fields can still be
  // read.
  r /= 0;
  EXPECT_TRUE(r.isInvalid());
  EXPECT_EQ(r.getZaehler(), 3);
  EXPECT_EQ(r.getNenner(), 4);
  r += 1;  // stays invalid
  EXPECT_TRUE(r.isInvalid());
  EXPECT_EQ(r.getZaehler(), 3);

  const RationalNumber left(5);
  // The sum starts as a copy of left and is then marked, which is why it still shows the numerator
  // 5.
  const RationalNumber sum = left + RationalNumber(1, 0);
  EXPECT_FALSE(left.isInvalid());  // the copying operators leave the operands alone
  EXPECT_EQ(sum.getZaehler(), 5);
}

TEST(RationalNumberTest, ComparisonsAreFalseForInvalidOperands) {
  const RationalNumber invalid(1, 0);
  struct Case {
    RationalNumber a;
    RationalNumber b;
    bool eq, ne, lt, le, gt, ge;
  };
  // Columns after the operands: ==, !=, <, <=, >, >=. With an invalid operand even != is false, so
  // !(a == b) and a != b are not interchangeable. A sign in the denominator must be taken into
  // account: bare cross-multiplying of 1/-2 with 0/1 would compare 1 with 0 and call the negative
  // number greater. For kMax/(kMax - 1) against (kMax - 1)/(kMax - 2) the cross products differ by
  // just 1 and need about 126 bits.
  const Case cases[] = {
      {RationalNumber(1, 3), RationalNumber(1, 2), false, true, true, true, false, false},
      {RationalNumber(1, 2), RationalNumber(2, 4), true, false, false, true, false, true},
      {RationalNumber("0,00"), RationalNumber(0), true, false, false, true, false, true},
      {RationalNumber(-1, 3), RationalNumber(-1, 2), false, true, false, false, true, true},
      {raw(1, -2), RationalNumber(-1, 2), true, false, false, true, false, true},  // sign in the denominator
      {raw(1, -2), RationalNumber(0), false, true, true, true, false, false},
      {RationalNumber(0), raw(1, -2), false, true, false, false, true, true},  // sign on the right only
      {RationalNumber(kMax), RationalNumber(kMin), false, true, false, false, true, true},
      {raw(kMax, kMax - 1), raw(kMax - 1, kMax - 2), false, true, true, true, false, false},
      {invalid, RationalNumber(0), false, false, false, false, false, false},
      {RationalNumber(0), invalid, false, false, false, false, false, false},
      {invalid, invalid, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    const std::string what = c.a.toString() + " vs " + c.b.toString();
    EXPECT_EQ(c.a == c.b, c.eq) << what;
    EXPECT_EQ(c.a != c.b, c.ne) << what;
    EXPECT_EQ(c.a < c.b, c.lt) << what;
    EXPECT_EQ(c.a <= c.b, c.le) << what;
    EXPECT_EQ(c.a > c.b, c.gt) << what;
    EXPECT_EQ(c.a >= c.b, c.ge) << what;
  }
  // The same operators with a plain integer on the right; 4/2 has to equal 2 exactly.
  EXPECT_TRUE(RationalNumber(5, 2) > 2);
  EXPECT_TRUE(RationalNumber(5, 2) < 3);
  EXPECT_TRUE(RationalNumber(4, 2) == 2);
  EXPECT_TRUE(RationalNumber(4, 2) >= 2);
  EXPECT_TRUE(RationalNumber(4, 2) <= 2);
  EXPECT_TRUE(RationalNumber(4, 2) != 3);
  EXPECT_FALSE(invalid != 3);
}

TEST(RationalNumberTest, SignOperations) {
  struct Case {
    RationalNumber result;
    const char* expected;
  };
  // A reciprocal keeps the sign in the numerator, so -2/3 turns into -3/2. That of kMin would need
  // the denominator 2^63, one above the largest, and is invalid like its negation.
  const Case cases[] = {
      {RationalNumber(-5, 3).abs(), "5/3"},
      {RationalNumber(5, 3).abs(), "5/3"},
      {RationalNumber(5, 3).negate(), "-5/3"},
      {RationalNumber("0,00").negate(), "0/100"},
      {RationalNumber(-2, 3).reciprocal(), "-3/2"},
      {RationalNumber(7).reciprocal(), "1/7"},
      {RationalNumber(0).reciprocal(), "Ungueltiger Wert"},
      {RationalNumber(kMax).negate(), "-9223372036854775807"},
      {RationalNumber(kMin).negate(), "Ungueltiger Wert"},  // 2^63 does not fit
      {RationalNumber(kMin).abs(), "Ungueltiger Wert"},
      {RationalNumber(kMin).reciprocal(), "Ungueltiger Wert"},
      {RationalNumber(1, 0).abs(), "Ungueltiger Wert"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result.toString(), c.expected);
}

// An invalid number keeps its fields, so its reciprocal exchanges them too; the
// fields show in the DivisionByZero text.
TEST(RationalNumberTest, ReciprocalOfAnInvalidNumberExchangesItsFields) {
  RationalNumber marked(3, 4);
  marked /= 0;  // invalid, still 3/4
  RationalNumber negative(-3, 4);
  negative.setInvalid();
  struct Case {
    RationalNumber value;
    std::int64_t zaehler;
    std::int64_t nenner;
  };
  // The invalid mark must travel with the exchange: 5/0 turns into 0/5, whose fields alone would
  // pass for an ordinary zero. In the other direction a valid 0/100 turns into 100/0 and becomes
  // invalid through its denominator.
  const Case cases[] = {
      {marked.reciprocal(), 4, 3},
      {negative.reciprocal(), -4, 3},  // the sign moves to the numerator
      {RationalNumber(5, 0).reciprocal(), 0, 5},
      {RationalNumber(-5, 0).reciprocal(), 0, 5},
      {RationalNumber("0,00").reciprocal(), 100, 0},
      {raw(kMin, 3, true, true).reciprocal(), 0, 0},  // 2^63 has no 64-bit numerator
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.value.isInvalid());
    EXPECT_EQ(c.value.getZaehler(), c.zaehler);
    EXPECT_EQ(c.value.getNenner(), c.nenner);
  }
  EXPECT_THROW_MSG(marked.reciprocal().toInteger(), DivisionByZero,
                   "In Class RationalNumber. [Zaehler=4, Nenner=3, Gekuerzt=1, WertUngueltig=1]");
}

TEST(RationalNumberTest, ToIntegerTruncatesTowardsZero) {
  // -3.5 becomes -3; rounding down would give -4.
  EXPECT_EQ(RationalNumber(-7, 2).toInteger(), -3);
  EXPECT_EQ(RationalNumber(7, 2).toInteger(), 3);
  EXPECT_EQ(RationalNumber(kMin).toInteger(), kMin);
  EXPECT_EQ(RationalNumber("0,00").toInteger(), 0);
  EXPECT_THROW_MSG(RationalNumber(1, 0).toInteger(), DivisionByZero,
                   "In Class RationalNumber. [Zaehler=1, Nenner=0, Gekuerzt=1, WertUngueltig=1]");
  // WertUngueltig reads 1 although the mark was not set, because the denominator 0 alone makes the
  // number invalid.
  EXPECT_THROW_MSG(raw(-5, 0, false).toInteger(), DivisionByZero,
                   "In Class RationalNumber. [Zaehler=-5, Nenner=0, Gekuerzt=0, WertUngueltig=1]");
  // The mark is enough to refuse the conversion, even though 5/3 could be divided.
  EXPECT_THROW_MSG(raw(5, 3, true, true).toInteger(), DivisionByZero,
                   "In Class RationalNumber. [Zaehler=5, Nenner=3, Gekuerzt=1, WertUngueltig=1]");
  // A valid number that still throws: kMin / -1 is 2^63, which the 64-bit result cannot hold. The
  // text therefore shows WertUngueltig=0.
  EXPECT_THROW_MSG(
      raw(kMin, -1).toInteger(), DivisionByZero,
      "In Class RationalNumber. [Zaehler=-9223372036854775808, Nenner=-1, Gekuerzt=1, WertUngueltig=0]");
}

TEST(RationalNumberTest, RundeByMode) {
  struct Case {
    const char* value;
    int places;
    int mode;
    const char* expected;  // toString()
  };
  // Mode 1 rounds up, mode 2 down, any other half away from zero. 2,345 to 2 places is 234.5
  // hundredths: modes 0 and 1 give 235/100 = 47/20, mode 2 gives 234/100 = 117/50. For -2,345
  // modes 1 and 2 trade places. The result is reduced, except that a zero stays over 10^places.
  // Large place counts are fine when the reduced result fits, as 1/2 at 40 places shows.
  const Case cases[] = {
      {"2,345", 2, 0, "47/20"},
      {"2,345", 2, 1, "47/20"},
      {"2,345", 2, 2, "117/50"},
      {"-2,345", 2, 0, "-47/20"},
      {"-2,345", 2, 1, "-117/50"},
      {"-2,345", 2, 2, "-47/20"},
      {"2,5", 0, 0, "3"},
      {"-2,5", 0, 0, "-3"},
      {"-2,5", 0, 1, "-2"},
      {"2,5", 0, 2, "2"},
      {"2,4", 0, 0, "2"},
      {"2,5", 0, 7, "3"},  // other modes: half away
      {"1,005", 2, 0, "101/100"},
      {"1,0049", 2, 0, "1"},
      {"0,001", 2, 1, "1/100"},
      {"-0,001", 2, 2, "-1/100"},
      {"-0,001", 2, 1, "0/100"},
      {"-0,004", 2, 0, "0/100"},
      {"0,00", 2, 0, "0/100"},
      {"0", 0, 0, "0"},
      {"0", 5, 0, "0/100000"},
      {"7", 2, 0, "7"},
      {"0,5", 40, 0, "1/2"},
      {"9223372036854775807", 3, 0, "9223372036854775807"},
      {"2,5", 18, 0, "5/2"},
      // 1/3 and 2/3 to 18 places fit; to 19 the exact result does not.
      {"1", 18, 0, "1"},
      // Zero takes the denominator 10^places, which must fit.
      {"0", 18, 0, "0/1000000000000000000"},
      {"0", 19, 0, "Ungueltiger Wert"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RationalNumber(c.value).runde(c.places, c.mode).toString(), c.expected)
        << c.value << " " << c.places << " " << c.mode;
  }
  // Thirds have no finite decimal text, so they are built from two integers. At 19 places the
  // numerator 3333333333333333333 shares no factor with 10^19, so nothing cancels and the
  // denominator is too large.
  const RationalNumber third(1, 3);
  EXPECT_EQ(third.runde(18, 0).toString(), "333333333333333333/1000000000000000000");
  EXPECT_EQ(RationalNumber(2, 3).runde(18, 0).toString(), "666666666666666667/1000000000000000000");
  EXPECT_EQ(third.runde(19, 0).toString(), "Ungueltiger Wert");
  EXPECT_EQ(third.runde(1000, 0).toString(), "Ungueltiger Wert");
  EXPECT_EQ(RationalNumber(1, 3).runde(2, 0).toString(), "33/100");
  EXPECT_EQ(RationalNumber(kMax).runde(2, 0).toString(), "9223372036854775807");
  EXPECT_EQ(RationalNumber(kMin).runde(0, 1).toString(), "-9223372036854775808");
  EXPECT_EQ(raw(kMax, kMax - 1).runde(0, 0).toString(), "1");
  // kMax is odd, so kMax / 2 ends in exactly .5 and rounds away from zero to 2^62.
  EXPECT_EQ(raw(kMax, 2).runde(0, 0).toString(), "4611686018427387904");
  EXPECT_EQ(raw(kMax, 3).runde(1, 0).toString(), "Ungueltiger Wert");  // 30744573456182586023/10
  EXPECT_EQ(raw(-kMax, 2).runde(0, 0).toString(), "-4611686018427387904");
  EXPECT_EQ(raw(3, -2).runde(0, 0).toString(), "-2");  // sign in the denominator
  EXPECT_EQ(RationalNumber(1, 0).runde(2, 0).toString(), "Ungueltiger Wert");
  // A negative place count is a caller's mistake and throws, whereas a result that does not fit
  // comes back as an invalid number.
  EXPECT_THROW_MSG(
      RationalNumber(1).runde(-1, 0), std::runtime_error,
      "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit einem negativen Wert fuer "
      "'kommastellen' aufgerufen werden.");
}

TEST(RationalNumberTest, DecimalText) {
  struct Case {
    RationalNumber value;
    int places;
    int mode;
    const char* expected;
  };
  // The text is not bound to 64 bits: 1/3 prints to 25 places although runde gives up at 19.
  // Rounding may carry into the whole part, so -0,9996 to 3 places is -1,000 in mode 0 but -0,999
  // in mode 1. A value that rounds to zero loses its minus, and thousands are not grouped.
  const Case cases[] = {
      {RationalNumber("1234,5"), 2, 0, "1234,50"},
      {RationalNumber("-0,004"), 2, 0, "0,00"},
      {RationalNumber("0,005"), 2, 0, "0,01"},
      {RationalNumber("0,00"), 2, 0, "0,00"},
      {RationalNumber("-1234567,891"), 2, 0, "-1234567,89"},
      {RationalNumber("9,995"), 2, 0, "10,00"},
      {RationalNumber("-0,9996"), 3, 0, "-1,000"},
      {RationalNumber("-0,9996"), 3, 1, "-0,999"},
      {RationalNumber(2, 3), 3, 0, "0,667"},
      {RationalNumber(-2, 3), 3, 1, "-0,666"},
      {RationalNumber(-2, 3), 3, 2, "-0,667"},
      {RationalNumber(-1, 3), 0, 1, "0"},
      {RationalNumber(5), 0, 0, "5"},
      {RationalNumber("2,5"), 0, 0, "3"},
      {RationalNumber(1, 3), 25, 0, "0,3333333333333333333333333"},
      {RationalNumber(2, 3), 25, 0, "0,6666666666666666666666667"},
      {RationalNumber(0), 20, 0, "0,00000000000000000000"},
      {RationalNumber(kMin), 2, 0, "-9223372036854775808,00"},
      {raw(kMax, 2), 0, 0, "4611686018427387904"},
      {raw(kMax, 3), 1, 0, "3074457345618258602,3"},  // also where runde's fraction does not fit
      {raw(3, -2), 1, 0, "-1,5"},
      {RationalNumber(1, 0), 2, 0, "Ungueltiger Wert"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.toString(c.places, c.mode), c.expected) << c.value.toString() << " " << c.places;
  }
  EXPECT_THROW_MSG(
      RationalNumber(1).toString(-1, 0), std::runtime_error,
      "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht mit einem negativen Wert fuer "
      "'kommastellen' aufgerufen werden.");
  // The place count is checked before validity: with 2 places the same invalid number returns its
  // text, with -1 it throws.
  EXPECT_THROW_MSG(RationalNumber(1, 0).toString(-1, 0), std::runtime_error,
                   "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht "
                   "mit einem negativen Wert fuer 'kommastellen' aufgerufen werden.");
}

}  // namespace
}  // namespace briselrules_35_0
