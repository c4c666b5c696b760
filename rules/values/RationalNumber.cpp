#include "rules/values/RationalNumber.h"

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "rules/values/DivisionByZero.h"

namespace briselrules_35_0 {

namespace {

// Intermediate results are computed exactly in 128 bits: the product or the
// cross sum of two 64-bit fractions always fits, so overflow is detected once,
// when the reduced result is stored.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr std::uint64_t kInt64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
constexpr std::uint64_t kInt64MinMagnitude = kInt64Max + 1;

const char kInvalidText[] = "Ungueltiger Wert";

UInt128 magnitude(Int128 v) { return v < 0 ? UInt128(0) - UInt128(v) : UInt128(v); }
std::uint64_t magnitude(std::int64_t v) {
  return v < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

int countTrailingZeros(std::uint64_t v) { return __builtin_ctzll(v); }
int countTrailingZeros(UInt128 v) {
  const std::uint64_t low = static_cast<std::uint64_t>(v);
  return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(v >> 64));
}

// Binary gcd; 0 when either argument is 0 (zero is never reduced).
template <typename U>
inline __attribute__((always_inline)) U binaryGcd(U a, U b) {
  if (a == 0 || b == 0) return 0;
  const int shift = countTrailingZeros(U(a | b));
  a >>= countTrailingZeros(a);
  do {
    b >>= countTrailingZeros(b);
    if (a > b) std::swap(a, b);
    b -= a;
  } while (b != 0);
  return a << shift;
}

// gcd of two positive numbers, the larger first taken modulo the smaller:
// an amount over a small denominator needs one division and a few steps
// instead of a step per bit.
std::uint64_t mixedGcd(std::uint64_t a, std::uint64_t b) {
  if (a < b) std::swap(a, b);
  if (b == 1) return 1;
  a %= b;
  return a == 0 ? b : binaryGcd<std::uint64_t>(a, b);
}

// 10^0 .. 10^38: every power of ten that fits in 128 bits.
constexpr int kMaxPow10 = 38;
constexpr std::array<UInt128, kMaxPow10 + 1> makePowersOfTen() {
  std::array<UInt128, kMaxPow10 + 1> table{};
  UInt128 p = 1;
  for (int i = 0; i <= kMaxPow10; ++i) {
    table[i] = p;
    p *= 10;
  }
  return table;
}
constexpr std::array<UInt128, kMaxPow10 + 1> kPowersOfTen = makePowersOfTen();
constexpr int kMaxInt64Pow10 = 18;

// d divides 10^k: the value has at most k decimal places, so rounding to k
// places gives it back unchanged.
bool hasAtMostDecimals(std::uint64_t d, int k) {
  const int twos = countTrailingZeros(d);
  d >>= twos;
  int fives = 0;
  while (d % 5 == 0) {
    d /= 5;
    ++fives;
  }
  return d == 1 && twos <= k && fives <= k;
}

std::string toDecimal(std::uint64_t v) {
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  return std::string(p, end);
}

std::string toDecimal(std::int64_t v) {
  return v < 0 ? "-" + toDecimal(magnitude(v)) : toDecimal(magnitude(v));
}

void requireNonNegativePlaces(int kommastellen, const char* method) {
  if (kommastellen < 0) {
    throw std::runtime_error(std::string("Fehlerhafter Aufruf: die Methode RationalNumber::") + method +
                             " darf nicht mit einem negativen Wert fuer 'kommastellen' aufgerufen werden.");
  }
}

// Rounding decision after the kept digits, given the remainder of the
// division by the denominator.
bool roundsUp(int mode, bool negative, std::uint64_t remainder, std::uint64_t nenner) {
  switch (mode) {
    case 1:
      return !negative && remainder != 0;
    case 2:
      return negative && remainder != 0;
    default:
      // (|value| - q/p) * 10^(k+1) >= 5, i.e. 10 * r / d >= 5.
      return UInt128(remainder) * 2 >= nenner;
  }
}

}  // namespace

struct RationalNumberArithmetic {
  static void overflow(RationalNumber& n) { n = RationalNumber(0, 0, true, true, RationalNumber::Raw{}); }

  // Stores sign * magnitude / nenner (nenner > 0) reduced, or the invalid
  // number when the reduced fraction does not fit.
  static void store(RationalNumber& n, bool negative, UInt128 mag, UInt128 nenner) {
    if ((mag >> 64) == 0 && (nenner >> 64) == 0) {  // the common case, without 128-bit divisions
      storeReduced<std::uint64_t>(n, negative, static_cast<std::uint64_t>(mag),
                                  static_cast<std::uint64_t>(nenner));
    } else {
      storeReduced<UInt128>(n, negative, mag, nenner);
    }
  }

  template <typename U>
  static void storeReduced(RationalNumber& n, bool negative, U mag, U nenner) {
    if (nenner != 1) {
      const U g = binaryGcd<U>(mag, nenner);
      if (g > 1) {
        mag /= g;
        nenner /= g;
      }
    }
    storeCanonical(n, negative, mag, nenner);
    if (mag == 0) n.Kanonisch = n.Kanonisch && nenner == 1;  // a zero keeps its denominator unreduced
  }

  // Stores a fraction that is reduced already, or the invalid number when it
  // does not fit.
  template <typename U>
  static void storeCanonical(RationalNumber& n, bool negative, U mag, U nenner) {
    if (nenner > kInt64Max || mag > (negative ? kInt64MinMagnitude : kInt64Max)) {
      overflow(n);
      return;
    }
    const std::uint64_t m = static_cast<std::uint64_t>(mag);
    n.Zaehler = negative ? static_cast<std::int64_t>(-static_cast<Int128>(m)) : static_cast<std::int64_t>(m);
    n.Nenner = static_cast<std::int64_t>(nenner);
    n.Gekuerzt = true;
    n.Kanonisch = true;
  }

  static UInt128 divide(UInt128 v, std::uint64_t d) {
    if (d == 1) return v;
    return (v >> 64) == 0 ? UInt128(static_cast<std::uint64_t>(v) / d) : v / d;
  }

  // a/b +- c/d of two canonical numbers with nonzero numerators. With
  // g = gcd(b, d) the sum t = a*(d/g) +- c*(b/g) shares at most a factor of
  // g with the denominator, so gcd(t, g) alone reduces it (the usual
  // cancellation of exact rational arithmetic). False for a zero sum, whose
  // denominator only the general path gives.
  static bool addCanonical(RationalNumber& n, const RationalNumber& other, bool subtract) {
    const std::uint64_t b = static_cast<std::uint64_t>(n.Nenner);
    const std::uint64_t d = static_cast<std::uint64_t>(other.Nenner);
    const std::uint64_t g = b == d ? b : mixedGcd(b, d);
    const std::uint64_t u = g == 1 ? b : b / g;
    const std::uint64_t v = g == 1 ? d : d / g;
    const Int128 right = subtract ? -Int128(other.Zaehler) : Int128(other.Zaehler);
    const Int128 t = Int128(n.Zaehler) * Int128(v) + right * Int128(u);
    if (t == 0) return false;
    const UInt128 mag = magnitude(t);
    std::uint64_t g2 = 1;
    if (g != 1) {
      const std::uint64_t r =
          (mag >> 64) == 0 ? static_cast<std::uint64_t>(mag) % g : static_cast<std::uint64_t>(mag % g);
      g2 = r == 0 ? g : mixedGcd(r, g);
    }
    storeCanonical(n, t < 0, divide(mag, g2), UInt128(u) * (g2 == 1 ? d : d / g2));
    return true;
  }

  // (a/b) * (c/d) of two canonical numbers with nonzero numerators: the
  // factors a shares with d and c with b are cancelled first, so the
  // product is reduced.
  static void multiplyCanonical(RationalNumber& n, const RationalNumber& other) {
    const std::uint64_t a = magnitude(n.Zaehler), c = magnitude(other.Zaehler);
    const std::uint64_t b = static_cast<std::uint64_t>(n.Nenner);
    const std::uint64_t d = static_cast<std::uint64_t>(other.Nenner);
    const std::uint64_t g1 = d == 1 ? 1 : mixedGcd(a, d);
    const std::uint64_t g2 = b == 1 ? 1 : mixedGcd(c, b);
    const bool negative = (n.Zaehler < 0) != (other.Zaehler < 0);
    storeCanonical(n, negative, UInt128(g1 == 1 ? a : a / g1) * (g2 == 1 ? c : c / g2),
                   UInt128(g2 == 1 ? b : b / g2) * (g1 == 1 ? d : d / g1));
  }

  static void storeSigned(RationalNumber& n, Int128 zaehler, Int128 nenner) {
    store(n, (zaehler < 0) != (nenner < 0), magnitude(zaehler), magnitude(nenner));
  }
};

RationalNumber::RationalNumber() : RationalNumber(0, 1, true, false, Raw{}) {}
RationalNumber::RationalNumber(int value) : RationalNumber(value, 1, true, false, Raw{}) {}
RationalNumber::RationalNumber(unsigned int value) : RationalNumber(value, 1, true, false, Raw{}) {}
RationalNumber::RationalNumber(std::int64_t value) : RationalNumber(value, 1, true, false, Raw{}) {}

RationalNumber::RationalNumber(int zaehler, int nenner)
    : RationalNumber(zaehler, nenner, false, false, Raw{}) {
  if (nenner == 0) {
    Gekuerzt = true;
    WertUngueltig = true;
    return;
  }
  if (Nenner < 0) {  // 64-bit fields: negating an int cannot overflow here
    Zaehler = -Zaehler;
    Nenner = -Nenner;
  }
  kuerze(true);
}

RationalNumber::RationalNumber(const std::string& text) : RationalNumber(0, 1, false, false, Raw{}) {
  UInt128 zaehler = 0;
  UInt128 nenner = 1;
  bool separatorSeen = false;
  bool negative = false;
  bool tooLong = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (tooLong) continue;
      tooLong = __builtin_mul_overflow(zaehler, 10, &zaehler) ||
                __builtin_add_overflow(zaehler, static_cast<unsigned>(c - '0'), &zaehler) ||
                (separatorSeen && __builtin_mul_overflow(nenner, 10, &nenner));
    } else if (c == '.' || c == ',') {
      separatorSeen = true;
    } else if (c == '-') {
      negative = true;
    }
  }
  if (tooLong) {
    RationalNumberArithmetic::overflow(*this);
    return;
  }
  RationalNumberArithmetic::store(*this, negative, zaehler, nenner);
}

void RationalNumber::set(std::int64_t zaehler, std::int64_t nenner, bool gekuerzt, bool wertUngueltig) {
  Zaehler = zaehler;
  Nenner = nenner;
  Gekuerzt = gekuerzt;
  WertUngueltig = wertUngueltig || nenner == 0;
  Kanonisch = false;  // the fields are taken as given
}

void RationalNumber::setInvalid(bool invalid) { WertUngueltig = invalid || Nenner == 0; }

void RationalNumber::kuerze(bool force) {
  if (!force && Gekuerzt) return;
  if (Nenner != 1) {
    const std::uint64_t g = gcd(Zaehler, Nenner);
    if (g == kInt64MinMagnitude) {  // both are INT64_MIN
      Zaehler = -1;
      Nenner = -1;
    } else if (g > 1) {
      Zaehler /= static_cast<std::int64_t>(g);
      Nenner /= static_cast<std::int64_t>(g);
    }
  }
  Gekuerzt = true;
  Kanonisch = Nenner > 0 && (Zaehler != 0 || Nenner == 1);
}

std::uint64_t RationalNumber::gcd(std::int64_t a, std::int64_t b) {
  return binaryGcd<std::uint64_t>(magnitude(a), magnitude(b));
}

RationalNumber& RationalNumber::addOrSubtract(const RationalNumber& other, bool subtract) {
  if (unusable() || other.unusable()) {
    WertUngueltig = true;
    return *this;
  }
  if (Kanonisch && other.Kanonisch && Zaehler != 0 && other.Zaehler != 0 &&
      RationalNumberArithmetic::addCanonical(*this, other, subtract))
    return *this;
  const Int128 right = subtract ? -Int128(other.Zaehler) : Int128(other.Zaehler);
  if (Nenner == other.Nenner) {
    RationalNumberArithmetic::storeSigned(*this, Int128(Zaehler) + right, Nenner);
    return *this;
  }
  // The denominators differ, so their gcd is below 2^63.
  const std::int64_t g = static_cast<std::int64_t>(gcd(Nenner, other.Nenner));
  const std::int64_t u = Nenner / g;
  const std::int64_t v = other.Nenner / g;
  RationalNumberArithmetic::storeSigned(*this, Int128(Zaehler) * v + right * u, Int128(other.Nenner) * u);
  return *this;
}

RationalNumber& RationalNumber::operator+=(const RationalNumber& other) {
  return addOrSubtract(other, false);
}
RationalNumber& RationalNumber::operator-=(const RationalNumber& other) { return addOrSubtract(other, true); }

RationalNumber& RationalNumber::operator*=(const RationalNumber& other) {
  if (unusable() || other.unusable()) {
    WertUngueltig = true;
    return *this;
  }
  if (Kanonisch && other.Kanonisch && Zaehler != 0 && other.Zaehler != 0) {
    RationalNumberArithmetic::multiplyCanonical(*this, other);
    return *this;
  }
  kuerze(false);
  const RationalNumber right(other);  // the copy is reduced
  RationalNumberArithmetic::storeSigned(*this, Int128(Zaehler) * right.Zaehler,
                                        Int128(Nenner) * right.Nenner);
  return *this;
}

RationalNumber& RationalNumber::operator/=(const RationalNumber& other) {
  if (unusable() || other.unusable() || other.Zaehler == 0) {
    WertUngueltig = true;
    return *this;
  }
  kuerze(false);
  const RationalNumber right(other);
  RationalNumberArithmetic::storeSigned(*this, Int128(Zaehler) * right.Nenner,
                                        Int128(Nenner) * right.Zaehler);
  return *this;
}

RationalNumber RationalNumber::operator+(const RationalNumber& other) const {
  RationalNumber result(*this);  // built in place: no copy of the result
  result += other;
  return result;
}
RationalNumber RationalNumber::operator-(const RationalNumber& other) const {
  RationalNumber result(*this);  // built in place: no copy of the result
  result -= other;
  return result;
}
RationalNumber RationalNumber::operator*(const RationalNumber& other) const {
  RationalNumber result(*this);  // built in place: no copy of the result
  result *= other;
  return result;
}
RationalNumber RationalNumber::operator/(const RationalNumber& other) const {
  RationalNumber result(*this);  // built in place: no copy of the result
  result /= other;
  return result;
}
RationalNumber RationalNumber::operator+(int other) const { return *this + RationalNumber(other); }
RationalNumber RationalNumber::operator-(int other) const { return *this - RationalNumber(other); }
RationalNumber RationalNumber::operator*(int other) const { return *this * RationalNumber(other); }
RationalNumber RationalNumber::operator/(int other) const { return *this / RationalNumber(other); }

// -1, 0 or 1 for two usable numbers; denominators of either sign.
int RationalNumber::compare(const RationalNumber& other) const {
  Int128 left = Int128(Zaehler) * other.Nenner;
  Int128 right = Int128(other.Zaehler) * Nenner;
  if ((Nenner < 0) != (other.Nenner < 0)) std::swap(left, right);
  return left < right ? -1 : (left > right ? 1 : 0);
}

bool RationalNumber::operator==(const RationalNumber& other) const {
  return !unusable() && !other.unusable() && compare(other) == 0;
}
bool RationalNumber::operator!=(const RationalNumber& other) const {
  return !unusable() && !other.unusable() && compare(other) != 0;
}
bool RationalNumber::operator<(const RationalNumber& other) const {
  return !unusable() && !other.unusable() && compare(other) < 0;
}
bool RationalNumber::operator<=(const RationalNumber& other) const {
  return !unusable() && !other.unusable() && compare(other) <= 0;
}
bool RationalNumber::operator>(const RationalNumber& other) const {
  return !unusable() && !other.unusable() && compare(other) > 0;
}
bool RationalNumber::operator>=(const RationalNumber& other) const {
  return !unusable() && !other.unusable() && compare(other) >= 0;
}
bool RationalNumber::operator==(int other) const { return *this == RationalNumber(other); }
bool RationalNumber::operator!=(int other) const { return *this != RationalNumber(other); }
bool RationalNumber::operator<(int other) const { return *this < RationalNumber(other); }
bool RationalNumber::operator<=(int other) const { return *this <= RationalNumber(other); }
bool RationalNumber::operator>(int other) const { return *this > RationalNumber(other); }
bool RationalNumber::operator>=(int other) const { return *this >= RationalNumber(other); }

RationalNumber RationalNumber::abs() const {
  RationalNumber result(*this);
  if (result.Zaehler == std::numeric_limits<std::int64_t>::min()) {
    RationalNumberArithmetic::overflow(result);
  } else if (result.Zaehler < 0) {
    result.Zaehler = -result.Zaehler;
  }
  return result;
}

RationalNumber RationalNumber::negate() const {
  RationalNumber result(*this);
  if (result.Zaehler == std::numeric_limits<std::int64_t>::min()) {
    RationalNumberArithmetic::overflow(result);
  } else {
    result.Zaehler = -result.Zaehler;
  }
  return result;
}

RationalNumber RationalNumber::reciprocal() const {
  RationalNumber result(*this);
  if (unusable()) {
    // Still exchanged, so that the fields reported later are the reciprocal's.
    std::swap(result.Zaehler, result.Nenner);
    if (result.Nenner < 0) {
      if (result.Zaehler == std::numeric_limits<std::int64_t>::min() ||
          result.Nenner == std::numeric_limits<std::int64_t>::min()) {
        RationalNumberArithmetic::overflow(result);
      } else {
        result.Zaehler = -result.Zaehler;
        result.Nenner = -result.Nenner;
      }
    }
    result.WertUngueltig = true;
    result.Kanonisch = false;
    return result;
  }
  if (Zaehler == 0) {
    std::swap(result.Zaehler, result.Nenner);
    result.WertUngueltig = true;
    result.Kanonisch = false;
    return result;
  }
  RationalNumberArithmetic::storeSigned(result, Nenner, Zaehler);
  return result;
}

std::int64_t RationalNumber::toInteger() const {
  // INT64_MIN / -1 (only with a negative denominator from set) has no
  // 64-bit result either.
  if (unusable() || (Zaehler == std::numeric_limits<std::int64_t>::min() && Nenner == -1)) {
    throw DivisionByZero("In Class RationalNumber. [Zaehler=" + toDecimal(Zaehler) +
                         ", Nenner=" + toDecimal(Nenner) + ", Gekuerzt=" + (Gekuerzt ? "1" : "0") +
                         ", WertUngueltig=" + (WertUngueltig ? "1" : "0") + "]");
  }
  return Zaehler / Nenner;
}

RationalNumber RationalNumber::runde(int kommastellen, int mode) const {
  requireNonNegativePlaces(kommastellen, "runde");
  if (unusable()) return *this;
  RationalNumber result;
  const bool negative = (Zaehler < 0) != (Nenner < 0);
  const std::uint64_t x = magnitude(Zaehler);
  const std::uint64_t d = magnitude(Nenner);
  if (x == 0) {
    // Zero is not reduced, so it takes the denominator 10^kommastellen.
    if (kommastellen > kMaxInt64Pow10) {
      RationalNumberArithmetic::overflow(result);
    } else {
      result.Nenner = static_cast<std::int64_t>(kPowersOfTen[kommastellen]);
      result.Kanonisch = result.Nenner == 1;
    }
    return result;
  }
  if (hasAtMostDecimals(d, kommastellen)) {
    RationalNumberArithmetic::store(result, negative, x, d);
    return result;
  }
  // More than 38 places of a value that does not end before them can never
  // give a fraction that fits in 64 bits.
  if (kommastellen > kMaxPow10) {
    RationalNumberArithmetic::overflow(result);
    return result;
  }
  const UInt128 p = kPowersOfTen[kommastellen];
  UInt128 q;
  std::uint64_t remainder = x % d;
  UInt128 fraction = 0;
  for (int i = 0; i < kommastellen; ++i) {
    const UInt128 t = UInt128(remainder) * 10;
    fraction = fraction * 10 + t / d;
    remainder = static_cast<std::uint64_t>(t % d);
  }
  if (__builtin_mul_overflow(UInt128(x / d), p, &q) || __builtin_add_overflow(q, fraction, &q) ||
      (roundsUp(mode, negative, remainder, d) && __builtin_add_overflow(q, 1, &q))) {
    RationalNumberArithmetic::overflow(result);
    return result;
  }
  RationalNumberArithmetic::store(result, negative && q != 0, q, p);
  return result;
}

std::string RationalNumber::toString(int kommastellen, int mode) const {
  requireNonNegativePlaces(kommastellen, "toString");
  if (unusable()) return kInvalidText;
  // Long division digit by digit with the rounding carried back through the
  // digits: exact for any number of places, and the same text as writing out
  // runde(kommastellen, mode).
  const bool negative = (Zaehler < 0) != (Nenner < 0);
  const std::uint64_t x = magnitude(Zaehler);
  const std::uint64_t d = magnitude(Nenner);
  std::uint64_t integerPart = x / d;
  std::uint64_t remainder = x % d;
  std::string decimals(static_cast<std::size_t>(kommastellen), '0');
  for (char& digit : decimals) {
    if (remainder == 0) break;
    const UInt128 t = UInt128(remainder) * 10;
    digit = static_cast<char>('0' + static_cast<int>(t / d));
    remainder = static_cast<std::uint64_t>(t % d);
  }
  if (roundsUp(mode, negative, remainder, d)) {
    bool carry = true;
    for (auto it = decimals.rbegin(); carry && it != decimals.rend(); ++it) {
      carry = *it == '9';
      *it = carry ? '0' : static_cast<char>(*it + 1);
    }
    if (carry) ++integerPart;  // at most 2^63 + 1
  }
  const bool zero = integerPart == 0 && decimals.find_first_not_of('0') == std::string::npos;
  std::string text;
  text.reserve(decimals.size() + 22);
  if (negative && !zero) text += '-';
  text += toDecimal(integerPart);
  if (kommastellen > 0) {
    text += ',';
    text += decimals;
  }
  return text;
}

std::string RationalNumber::toString() const {
  if (WertUngueltig) return kInvalidText;
  if (Nenner == 1) return toDecimal(Zaehler);
  return toDecimal(Zaehler) + "/" + toDecimal(Nenner);
}

}  // namespace briselrules_35_0
