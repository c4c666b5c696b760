// RationalNumber against boost::multiprecision::cpp_rational, a slow and
// obviously exact reference: every result that fits in 64 bits must agree,
// every result that does not must be the invalid number.
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_int.hpp>

#include "rules/values/RationalNumber.h"

namespace briselrules_35_0 {
namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct Operand {
  std::int64_t zaehler;
  std::int64_t nenner;  // > 0
};

// set stores the fields untouched with the reduced mark off, and the copy construction does the
// cancelling: 2/4 goes in, 1/2 comes out. The tests rely on this when they read the operands'
// denominators back.
RationalNumber ours(const Operand& o) {
  RationalNumber r;
  r.set(o.zaehler, o.nenner, false, false);
  return RationalNumber(r);  // the copy reduces
}

// Widened to cpp_int before the fraction is formed; cpp_rational then reduces by itself, so 2/4
// and 1/2 compare equal here.
cpp_rational reference(const Operand& o) { return cpp_rational(cpp_int(o.zaehler), cpp_int(o.nenner)); }
cpp_rational reference(const RationalNumber& r) {
  return cpp_rational(cpp_int(r.getZaehler()), cpp_int(r.getNenner()));
}

bool fitsInt64(const cpp_int& v) { return v >= cpp_int(kMin) && v <= cpp_int(kMax); }

std::string text(const Operand& o) { return std::to_string(o.zaehler) + "/" + std::to_string(o.nenner); }

// Checks a result against the exact value. A zero keeps a denominator that
// the caller states (the reference normalises zero to 0/1).
void expectResult(const RationalNumber& result, const cpp_rational& exact, const cpp_int& zeroNenner,
                  const std::string& what) {
  if (exact == 0) {
    // Even a zero can fail to fit: 0 over 10^19 must be invalid, because 10^19 is above 2^63 - 1
    // (about 9.22 * 10^18).
    if (zeroNenner > cpp_int(kMax)) {
      EXPECT_TRUE(result.isInvalid()) << what;
      return;
    }
    // ASSERT leaves this helper alone; the calling test runs on unless it asks HasFailure()
    // itself.
    ASSERT_FALSE(result.isInvalid()) << what;
    EXPECT_EQ(result.getZaehler(), 0) << what;
    EXPECT_EQ(cpp_int(result.getNenner()), zeroNenner) << what;
    return;
  }
  // Judged after reduction, so 2^63/2 counts as fitting because it is 2^62. The numerator may be
  // as low as -2^63, the denominator at most 2^63 - 1.
  const bool fits = fitsInt64(numerator(exact)) && denominator(exact) <= cpp_int(kMax);
  if (!fits) {
    EXPECT_TRUE(result.isInvalid()) << what << " = " << exact.str();
    return;
  }
  ASSERT_FALSE(result.isInvalid()) << what << " = " << exact.str();
  EXPECT_EQ(cpp_int(result.getZaehler()), numerator(exact)) << what;
  EXPECT_EQ(cpp_int(result.getNenner()), denominator(exact)) << what;
  EXPECT_TRUE(result.isGekuerzt()) << what;
}

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  // Magnitudes spread over every bit length, a share of the extremes, and
  // denominators that are powers of ten as decimal texts give them.
  Operand next() {
    // Braces evaluate left to right, so the numerator is drawn first under every compiler and a
    // seed keeps its meaning.
    Operand o{value(63, true), value(63, false)};
    // Three of the eight outcomes overwrite part or all of the random pair; the other five keep
    // it. Case 2 gives small fractions, -1000..1000 over 1..1000.
    switch (pick(8)) {
      case 0:
        o.zaehler = extreme();
        break;
      case 1:
        o.nenner = tenPower();
        break;
      case 2:
        o.zaehler = static_cast<std::int64_t>(pick(2001)) - 1000;
        o.nenner = static_cast<std::int64_t>(pick(1000)) + 1;
        break;
      default:
        break;
    }
    return o;
  }

 private:
  std::uint64_t pick(std::uint64_t n) {
    return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random_);
  }

  // Draws the bit length first and then a number below 2^bits: 3 bits give 0..7. A plain draw over
  // 63 bits would have its top bit set half the time and hardly ever yield a small number. The
  // magnitude stays at or below 2^63 - 1, so the negation cannot overflow, and -2^63 has to come
  // from extreme().
  std::int64_t value(int maxBits, bool withSign) {
    const int bits = static_cast<int>(pick(static_cast<std::uint64_t>(maxBits))) + 1;  // 1..63
    const std::uint64_t limit = bits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << bits) - 1;
    std::uint64_t v = std::uniform_int_distribution<std::uint64_t>(0, limit)(random_);
    // Unsigned draws serve as denominators, so a zero becomes 1.
    if (!withSign) return static_cast<std::int64_t>(v == 0 ? 1 : v);
    const std::int64_t s = static_cast<std::int64_t>(v);
    return pick(2) == 0 ? s : -s;
  }

  std::int64_t extreme() {
    // The last two sit at squaring limits: 3037000499 is the largest integer whose square fits in
    // a signed 64-bit value, and 4294967296 is 2^32, whose square is 2^64.
    static const std::int64_t values[] = {kMin,
                                          kMin + 1,
                                          kMax,
                                          kMax - 1,
                                          0,
                                          1,
                                          -1,
                                          std::int64_t(1) << 62,
                                          -(std::int64_t(1) << 62),
                                          std::int64_t(3037000499),
                                          std::int64_t(4294967296)};
    return values[pick(sizeof values / sizeof values[0])];
  }

  std::int64_t tenPower() {
    std::int64_t p = 1;
    // At most 18 rounds, since 10^18 is the largest power of ten a signed 64-bit value holds.
    for (std::uint64_t i = pick(19); i > 0; --i) p *= 10;
    return p;
  }

  std::mt19937_64 random_;
};

// The extreme values paired with each other, then random pairs.
std::vector<std::pair<Operand, Operand>> operandPairs() {
  const std::int64_t zaehler[] = {kMin, kMin + 1,   -(std::int64_t(1) << 62), -3037000500, -1,  0, 1,
                                  2,    3037000499, std::int64_t(1) << 62,    kMax - 1,    kMax};
  const std::int64_t nenner[] = {1, 2, 3, 1000000000000000000, std::int64_t(1) << 62, kMax - 1, kMax};
  std::vector<Operand> extremes;
  for (const std::int64_t z : zaehler) {
    for (const std::int64_t n : nenner) extremes.push_back({z, n});
  }
  std::vector<std::pair<Operand, Operand>> pairs;
  // 12 numerators times 7 denominators make 84 operands, and 84 * 84 = 7056 ordered pairs, each
  // operand with itself included. The random pairs bring the total to 27056.
  for (const Operand& a : extremes) {
    for (const Operand& b : extremes) pairs.emplace_back(a, b);
  }
  Operands random(20151231);
  for (int i = 0; i < 20000; ++i) {
    // Drawn in a statement of its own: two next() calls as arguments of one call would run in an
    // unspecified order.
    const Operand a = random.next();
    pairs.emplace_back(a, random.next());
  }
  return pairs;
}

// The cpp_int around -v turns Boost's expression object back into a number, so both branches share
// a type. Negating -2^63 is harmless at this width.
cpp_int magnitude(const cpp_int& v) { return v < 0 ? cpp_int(-v) : v; }

TEST(RationalNumberDifferentialTest, ArithmeticAgreesWithExactFractions) {
  for (const auto& [oa, ob] : operandPairs()) {
    const RationalNumber a = ours(oa);
    const RationalNumber b = ours(ob);
    const cpp_rational ra = reference(oa);
    const cpp_rational rb = reference(ob);
    const std::string what = text(oa) + " , " + text(ob);
    // Zero results keep the denominator the operation built.
    const cpp_int ad(a.getNenner());
    const cpp_int bd(b.getNenner());
    // Least common multiple of the denominators, used when the sum or difference is zero: 0/2 +
    // 0/3 must be 0/6. It can leave 64 bits, so 0/kMax + 0/(kMax - 1) must be invalid.
    const cpp_int sumNenner = ad == bd ? ad : ad * bd / gcd(ad, bd);
    expectResult(a + b, ra + rb, sumNenner, what + " +");
    expectResult(a - b, ra - rb, sumNenner, what + " -");
    expectResult(a * b, ra * rb, ad * bd, what + " *");
    // Tested before ra / rb is formed, because cpp_rational throws on a zero divisor.
    if (rb == 0) {
      EXPECT_TRUE((a / b).isInvalid()) << what;
    } else {
      // Dividing multiplies by the reciprocal, so a zero quotient ends over ad times the divisor's
      // numerator: 0/100 divided by 3/4 is 0/300. The magnitude is taken because that numerator
      // may be negative.
      expectResult(a / b, ra / rb, ad * magnitude(cpp_int(b.getZaehler())), what + " /");
    }
    EXPECT_EQ(a < b, ra < rb) << what;
    EXPECT_EQ(a == b, ra == rb) << what;
    EXPECT_EQ(a > b, ra > rb) << what;
    EXPECT_EQ(a <= b, ra <= rb) << what;
    EXPECT_EQ(a != b, ra != rb) << what;
    if (HasFailure()) return;  // one broken pair is enough to read
  }
}

// Sum, difference and product of two reduced operands at the edges of the
// cancelling paths: coprime denominators whose product just fits or just
// does not, sums that need 128 bits before the common factor is cancelled,
// numerators at -2^63 and 2^63 - 1, products that only fit after cancelling.
TEST(RationalNumberDifferentialTest, CancellingPathsAtTheirOverflowBoundary) {
  const std::int64_t wurzel = 3037000499;  // floor(sqrt(2^63 - 1))
  // wurzel * (wurzel + 1) is 9223372033963249500 and still fits, whereas kMax * (kMax - 1) does
  // not. kMax/6 + kMax/3 passes through 3*kMax/6, whose numerator is too large, before it cancels
  // to kMax/2, which fits.
  const Operand faelle[][2] = {
      {{1, wurzel}, {1, wurzel - 1}},
      {{1, wurzel}, {1, wurzel + 1}},
      {{-1, wurzel}, {1, wurzel + 1}},
      {{kMax, 1}, {1, 1}},
      {{kMax, 1}, {-1, 1}},
      {{kMin + 1, 1}, {-1, 1}},
      {{kMin, 1}, {-1, 1}},
      {{kMin, 1}, {1, 1}},
      {{kMax, 2}, {kMax, 6}},
      {{kMax, 6}, {kMax, 3}},
      {{kMax, 2}, {-(kMax - 2), 2}},
      {{kMin, kMax}, {kMin, kMax}},
      {{kMin, kMax}, {kMax, 2}},
      {{kMax, 3}, {3, kMax}},
      {{kMin, 1}, {1, 2}},
      {{kMin, 3}, {-3, kMax}},
      {{kMax, kMax - 1}, {kMax - 1, kMax}},
      {{kMax, kMax - 1}, {kMax, kMax - 1}},
      {{1, kMax}, {1, kMax - 1}},
      {{kMin, 3}, {kMin, 9}},
      {{wurzel, wurzel + 1}, {wurzel + 1, wurzel}},
      {{3, 1000000000000000000}, {7, 3}},
      {{1, 4611686018427387904}, {1, 2}},
      {{-1, 4611686018427387904}, {1, 3}},
  };
  for (const auto& fall : faelle) {
    // The second pass swaps the operands, which matters for the difference: kMax - (-1) is 2^63
    // and must be invalid, while -1 - kMax is exactly kMin and must fit.
    for (int tausch = 0; tausch < 2; ++tausch) {
      const Operand& oa = fall[tausch];
      const Operand& ob = fall[1 - tausch];
      const RationalNumber a = ours(oa);
      const RationalNumber b = ours(ob);
      const std::string what = text(oa) + " , " + text(ob);
      const cpp_int ad(a.getNenner()), bd(b.getNenner());
      const cpp_int sumNenner = ad == bd ? ad : ad * bd / gcd(ad, bd);
      expectResult(a + b, reference(oa) + reference(ob), sumNenner, what + " +");
      expectResult(a - b, reference(oa) - reference(ob), sumNenner, what + " -");
      expectResult(a * b, reference(oa) * reference(ob), ad * bd, what + " *");
    }
  }
}

// Fields set with the reduced mark but not reduced (and zeros over other
// denominators than 1) take the general path: the results are the same
// reduced fractions.
TEST(RationalNumberDifferentialTest, FieldsMarkedReducedThatAreNotAgreeWithExactFractions) {
  Operands random(2016);
  for (int i = 0; i < 5000; ++i) {
    const Operand oa = random.next(), ob = random.next();
    const std::int64_t faktor = 1 + static_cast<std::int64_t>(i % 7);
    // Both fields are multiples of faktor, so a factor above 1 leaves something to cancel: 16/8
    // with factor 3 becomes 6/6. Dividing by 8 first leaves room for factors up to 7, and the
    // added faktor keeps the denominator above zero.
    const Operand grob{oa.zaehler / 8 * faktor, oa.nenner / 8 * faktor + faktor};
    RationalNumber a, b = ours(ob);
    a.set(grob.zaehler, grob.nenner, true, false);
    const cpp_rational ra = reference(grob), rb = reference(ob);
    const std::string what = text(grob) + " , " + text(ob);
    // Zero results are left out, so the 1 passed as zero denominator is not consulted.
    if (ra + rb != 0) expectResult(a + b, ra + rb, 1, what + " +");
    if (ra - rb != 0) expectResult(a - b, ra - rb, 1, what + " -");
    if (ra * rb != 0) expectResult(a * b, ra * rb, 1, what + " *");
    if (HasFailure()) return;
  }
}

// Rounding and decimal text of one value to k places in a mode.
void expectRounding(const RationalNumber& value, int k, int mode) {
  const cpp_rational exact = reference(value);
  const bool negative = exact < 0;
  cpp_int p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  // Works on the magnitude and puts the sign back at the end, so the integer division below is a
  // plain floor.
  const cpp_rational scaled = (negative ? cpp_rational(-exact) : exact) * p;
  cpp_int q = numerator(scaled) / denominator(scaled);
  const cpp_rational rest = scaled - q;
  // up means away from zero. Mode 1 rounds towards plus infinity, mode 2 towards minus infinity,
  // others half away from zero. For -2.345 to 2 places q is 234 and rest 1/2: modes 0 and 2 give
  // -235, mode 1 keeps -234.
  const bool up = mode == 1 ? !negative && rest != 0 : mode == 2 ? negative && rest != 0 : rest * 2 >= 1;
  if (up) ++q;
  const std::string what = value.toString() + " to " + std::to_string(k) + " in mode " + std::to_string(mode);
  // A value rounded to zero keeps the denominator 10^k, hence p as the last number.
  expectResult(value.runde(k, mode), cpp_rational(negative ? cpp_int(-q) : q, p), p, what);

  // No minus before a result that rounded to zero. The text is built from the unlimited q, so it
  // must be right even where runde's fraction does not fit.
  std::string expected = (negative && q != 0 ? "-" : "") + cpp_int(q / p).str();
  if (k > 0) {
    const std::string decimals = cpp_int(q % p).str();
    // Restores leading zeros: a remainder of 5 at two places becomes 05. The remainder is below
    // 10^k, so the pad length cannot go negative.
    expected += "," + std::string(static_cast<std::size_t>(k) - decimals.size(), '0') + decimals;
  }
  EXPECT_EQ(value.toString(k, mode), expected) << what;
}

TEST(RationalNumberDifferentialTest, RoundingAgreesWithExactFractions) {
  Operands random(19);
  std::mt19937 places(7);
  for (int i = 0; i < 6000; ++i) {
    const RationalNumber value = ours(random.next());
    // Runs past 18 places, where 10^k no longer fits in 64 bits.
    const int k = std::uniform_int_distribution<int>(0, 22)(places);
    expectRounding(value, k, i % 3);
    if (HasFailure()) return;
  }
  // Halves, near-halves and the extremes at the places where they matter.
  const Operand fixed[] = {{5, 2},       {-5, 2},
                           {2345, 1000}, {-2345, 1000},
                           {1005, 1000}, {1, 3},
                           {2, 3},       {kMax, 2},
                           {kMax, 3},    {kMin, 3},
                           {kMin, 1},    {kMax, kMax - 1},
                           {1, kMax},    {999999999999999999, 1000000000000000000},
                           {0, 7}};
  for (const Operand& o : fixed) {
    for (int k = 0; k <= 21; ++k) {
      for (int mode = 0; mode <= 2; ++mode) expectRounding(ours(o), k, mode);
    }
  }
}

TEST(RationalNumberDifferentialTest, DecimalTextsAgreeWithExactFractions) {
  std::mt19937 random(42);
  for (int i = 0; i < 5000; ++i) {
    const int digits = std::uniform_int_distribution<int>(1, 24)(random);
    const int decimals = std::uniform_int_distribution<int>(0, digits)(random);
    std::string t;
    cpp_int n = 0;
    for (int d = 0; d < digits; ++d) {
      // Trailing zeros often, so that long texts can still reduce to 64 bits.
      const int digit = d > digits / 2 && random() % 2 ? 0 : static_cast<int>(random() % 10);
      // Written before the digit is appended, so with as many decimals as digits the text starts
      // with the comma, and with no decimals it gets none.
      if (d == digits - decimals) t += ',';
      t += static_cast<char>('0' + digit);
      n = n * 10 + digit;
    }
    const bool negative = random() % 2 == 0;
    if (negative) t = "-" + t;
    cpp_int p = 1;
    for (int d = 0; d < decimals; ++d) p *= 10;
    const RationalNumber parsed(t);
    // n holds the digits without the comma: 12,5 gives 125 over 10, which reduces to 25/2.
    const cpp_rational exact(negative ? cpp_int(-n) : n, p);
    expectResult(parsed, exact, p, t);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace briselrules_35_0
