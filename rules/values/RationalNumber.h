// Exact fraction of the rules runtime: tax amounts are computed without the
// rounding errors of floating point.
//
//   RationalNumber a("1.234,5");            // 12345/10000, kept as 2469/2000
//   RationalNumber b = a * 2 - RationalNumber(1, 3);
//   b.runde(2, 0).toString(2, 0);            // "2468,67"
//   (RationalNumber(7) / 0).isInvalid();     // true: arithmetic never throws
//
// A valid number is kept reduced with the sign in the numerator. Zero keeps
// the denominator it was built with ("0,00" is 0/100): the greatest common
// divisor of 0 and anything counts as 0, so nothing is reduced. Comparisons
// cross-multiply and do not see the difference.
//
// Every result whose exact numerator or denominator does not fit in 64 bits
// (long decimal texts, large products, many decimal places) is the invalid
// number 0/0 instead of a wrapped-around value. Once invalid, a number stays
// invalid through every further operation and compares false with anything.
//
// Use int, unsigned int or std::int64_t for integer operands; other integer
// types can make the constructor overloads ambiguous.
//
// Thread-safety: a plain value; distinct objects may be used from distinct
// threads, one object must not be written concurrently.
// Ownership: no resources; copied freely.
#pragma once

#include <cstdint>
#include <string>

namespace briselrules_35_0 {

class QORRationalNumber;

class RationalNumber {
 public:
  // 0/1.
  RationalNumber();
  RationalNumber(int value);
  RationalNumber(unsigned int value);
  RationalNumber(std::int64_t value);
  // A negative denominator moves its sign to the numerator; denominator 0
  // gives an invalid number.
  RationalNumber(int zaehler, int nenner);
  // Every digit counts, every digit after the first '.' or ',' is a decimal
  // place, a '-' anywhere makes the number negative, all else is skipped:
  // "1.234,5" is 12345/10000, "12-" is -12, "" and "abc" are 0/1.
  explicit RationalNumber(const std::string& text);

  // Copies reduce a not yet reduced source.
  RationalNumber(const RationalNumber& other)
      : Zaehler(other.Zaehler),
        Nenner(other.Nenner),
        Gekuerzt(other.Gekuerzt),
        WertUngueltig(other.WertUngueltig),
        Kanonisch(other.Kanonisch) {
    if (!Gekuerzt) kuerze(false);
  }
  RationalNumber& operator=(const RationalNumber& other) {
    Zaehler = other.Zaehler;
    Nenner = other.Nenner;
    Gekuerzt = other.Gekuerzt;
    WertUngueltig = other.WertUngueltig;
    Kanonisch = other.Kanonisch;
    if (!Gekuerzt) kuerze(false);
    return *this;
  }

  // Stores the fields as given; denominator 0 makes the number invalid.
  void set(std::int64_t zaehler, std::int64_t nenner, bool gekuerzt, bool wertUngueltig);
  // Divides numerator and denominator by their greatest common divisor,
  // unless already reduced and force is false.
  void kuerze(bool force);

  // An invalid operand (for /= also a zero divisor) only marks the left
  // operand invalid.
  RationalNumber& operator+=(const RationalNumber& other);
  RationalNumber& operator-=(const RationalNumber& other);
  RationalNumber& operator*=(const RationalNumber& other);
  RationalNumber& operator/=(const RationalNumber& other);

  RationalNumber operator+(const RationalNumber& other) const;
  RationalNumber operator-(const RationalNumber& other) const;
  RationalNumber operator*(const RationalNumber& other) const;
  RationalNumber operator/(const RationalNumber& other) const;
  RationalNumber operator+(int other) const;
  RationalNumber operator-(int other) const;
  RationalNumber operator*(int other) const;
  RationalNumber operator/(int other) const;

  // Order of the exact values; false whenever either side is invalid,
  // != included.
  bool operator==(const RationalNumber& other) const;
  bool operator!=(const RationalNumber& other) const;
  bool operator<(const RationalNumber& other) const;
  bool operator<=(const RationalNumber& other) const;
  bool operator>(const RationalNumber& other) const;
  bool operator>=(const RationalNumber& other) const;
  bool operator==(int other) const;
  bool operator!=(int other) const;
  bool operator<(int other) const;
  bool operator<=(int other) const;
  bool operator>(int other) const;
  bool operator>=(int other) const;

  RationalNumber abs() const;
  RationalNumber negate() const;
  // The reciprocal of 0 is invalid.
  RationalNumber reciprocal() const;

  // Truncated towards zero; throws DivisionByZero for an invalid number.
  std::int64_t toInteger() const;

  // Rounds to kommastellen decimal places: mode 1 towards plus infinity,
  // mode 2 towards minus infinity, every other mode half away from zero.
  // Throws std::runtime_error for negative places; an invalid number is
  // returned unchanged.
  RationalNumber runde(int kommastellen, int mode) const;
  // Rounded decimal text with "," and exactly kommastellen decimals, no
  // grouping: 1234.5 gives "1234,50"; "Ungueltiger Wert" when invalid.
  std::string toString(int kommastellen, int mode) const;
  // "n" when the denominator is 1, else "n/d"; "Ungueltiger Wert" when invalid.
  std::string toString() const;

  bool isInvalid() const { return WertUngueltig; }
  // Marks the number invalid (clearing the mark keeps a zero denominator invalid).
  void setInvalid(bool invalid = true);

  std::int64_t getZaehler() const { return Zaehler; }
  std::int64_t getNenner() const { return Nenner; }
  bool isGekuerzt() const { return Gekuerzt; }

  // Greatest common divisor of the absolute values (Stein's algorithm);
  // 0 when either argument is 0. Unsigned because gcd(INT64_MIN, INT64_MIN)
  // is 2^63.
  static std::uint64_t gcd(std::int64_t a, std::int64_t b);

 private:
  friend class QORRationalNumber;
  struct Raw {};
  // Field-wise and constant, so that the process-wide constants need no
  // dynamic initialisation.
  constexpr RationalNumber(std::int64_t zaehler, std::int64_t nenner, bool gekuerzt, bool wertUngueltig, Raw)
      : Zaehler(zaehler),
        Nenner(nenner),
        Gekuerzt(gekuerzt),
        WertUngueltig(wertUngueltig),
        Kanonisch(nenner == 1) {}

  // The exact 128-bit arithmetic lives in the implementation file.
  friend struct RationalNumberArithmetic;

  bool unusable() const { return WertUngueltig || Nenner == 0; }
  RationalNumber& addOrSubtract(const RationalNumber& other, bool subtract);
  // -1, 0 or 1; both numbers usable.
  int compare(const RationalNumber& other) const;

  std::int64_t Zaehler;
  std::int64_t Nenner;
  bool Gekuerzt;
  bool WertUngueltig;
  // Known of the fields (whatever Gekuerzt says, which set() takes as
  // given): the denominator is positive and shares no factor with the
  // numerator (zero only as 0/1). Arithmetic on two such numbers cancels
  // before it multiplies and needs no reduction of the result.
  bool Kanonisch;
};

}  // namespace briselrules_35_0
