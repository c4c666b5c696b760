// A number of the rules: an exact fraction that carries the state of its
// field. absent: the field does not exist in the data. positiveUnbounded /
// negativeUnbounded: the true value may be larger / smaller than the stored
// one; both together mean undetermined (the field exists but has no value).
// Arithmetic carries the flags along; an invalid operand gives INVALID.
//
//   QORRationalNumber sum = QORRationalNumber::UNDETERMINED + QORRationalNumber(5, false, false, false);
//   sum.getRationalNumber() == 5;                 // true, with both unbounded flags
//   compareRational(0, sum, QORRationalNumber(3, false, false, false));  // 1: holds only if...
//
// The comparison operators look at the values only; the three-valued
// comparison that the rules use is compareRational (rules/values/Vergleich.h).
//
// Thread-safety: a plain value. The three constants are built before any
// code runs (constant initialisation) and never change.
// Ownership: no resources; copied freely.
#pragma once

#include <cstdint>
#include <string>

#include "rules/values/RationalNumber.h"

namespace briselrules_35_0 {

class QORString;

class QORRationalNumber {
 public:
  // 0 with both unbounded flags.
  static const QORRationalNumber UNDETERMINED;
  // 0, absent.
  static const QORRationalNumber ABSENT;
  // The invalid number 0/0 without flags.
  static const QORRationalNumber INVALID;

  // 0, no flags.
  QORRationalNumber();
  // The parsed text (see RationalNumber), no flags.
  explicit QORRationalNumber(const std::string& text);
  // An absent or undetermined text gives 0 with absent = s.absent and both
  // unbounded flags = s.undetermined; any other text is parsed.
  explicit QORRationalNumber(const QORString& s);
  QORRationalNumber(const RationalNumber& value, bool absent, bool positiveUnbounded, bool negativeUnbounded);
  QORRationalNumber(int value, bool absent, bool positiveUnbounded, bool negativeUnbounded);
  QORRationalNumber(const QORRationalNumber& other) = default;
  QORRationalNumber& operator=(const QORRationalNumber& other) = default;
  virtual ~QORRationalNumber();

  void set(const RationalNumber& value, bool absent, bool positiveUnbounded, bool negativeUnbounded);

  QORRationalNumber operator+(const QORRationalNumber& other) const;
  QORRationalNumber operator-(const QORRationalNumber& other) const;
  QORRationalNumber operator*(const QORRationalNumber& other) const;
  // INVALID for a zero divisor.
  QORRationalNumber operator/(const QORRationalNumber& other) const;
  QORRationalNumber abs() const;
  // The larger / smaller value; ties take other.
  QORRationalNumber max(const QORRationalNumber& other) const;
  QORRationalNumber min(const QORRationalNumber& other) const;

  // Half away from zero, towards plus infinity, towards minus infinity; the
  // flags stay; an invalid number gives INVALID. Negative places throw
  // std::runtime_error.
  QORRationalNumber runde(int kommastellen) const;
  QORRationalNumber rundeAuf(int kommastellen) const;
  QORRationalNumber rundeAb(int kommastellen) const;

  // RationalNumber::toInteger of the value; the flags are ignored.
  std::int64_t toInteger() const;

  // The values only, ignoring all flags; false when either value is invalid.
  bool operator==(const QORRationalNumber& other) const;
  bool operator!=(const QORRationalNumber& other) const;
  bool operator<(const QORRationalNumber& other) const;
  bool operator<=(const QORRationalNumber& other) const;
  bool operator>(const QORRationalNumber& other) const;
  bool operator>=(const QORRationalNumber& other) const;

  bool isAbsent() const { return absent; }
  bool isPositiveUnbounded() const { return positiveUnbounded; }
  bool isNegativeUnbounded() const { return negativeUnbounded; }
  bool isUnbounded() const { return positiveUnbounded || negativeUnbounded; }
  bool isInvalid() const { return number.isInvalid(); }
  // Value > 0 / value < 0.
  bool isPositive() const;
  bool isNegative() const;
  const RationalNumber& getRationalNumber() const { return number; }

 private:
  struct Raw {};
  constexpr QORRationalNumber(std::int64_t zaehler, std::int64_t nenner, bool invalid, bool absentFlag,
                              bool positive, bool negative, Raw)
      : number(zaehler, nenner, true, invalid, RationalNumber::Raw{}),
        absent(absentFlag),
        positiveUnbounded(positive),
        negativeUnbounded(negative) {}

  QORRationalNumber rounded(int kommastellen, int mode) const;

  RationalNumber number;
  bool absent;
  bool positiveUnbounded;
  bool negativeUnbounded;
};

}  // namespace briselrules_35_0
