/*
 * Computes on exact fractions and works out alongside in which directions the true result may
 * differ from the stored one. The arithmetic operators start from the left operand's fraction,
 * settle the flags, then apply the right operand's fraction. Absence passes from either operand to
 * the result. A result left invalid by an invalid operand, an overflow or a zero divisor is
 * replaced by INVALID, which drops its flags.
 */
#include "rules/values/QORRationalNumber.h"

#include "rules/values/QORString.h"

namespace briselrules_35_0 {

// Constant-initialised: other units may copy them while the library loads.
const QORRationalNumber QORRationalNumber::UNDETERMINED(0, 1, false, false, true, true, Raw{});
const QORRationalNumber QORRationalNumber::ABSENT(0, 1, false, true, false, false, Raw{});
const QORRationalNumber QORRationalNumber::INVALID(0, 0, true, false, false, false, Raw{});

namespace {

struct Flags {
  bool pos;
  bool neg;
};

// The sign tests of the flag rules look at the stored value.
bool positive(const QORRationalNumber& x) { return x.isPositive(); }
bool negative(const QORRationalNumber& x) { return x.isNegative(); }

// The stored y pushes x's bound through a product: y > 0 keeps the direction
// of x's flag, y < 0 reverses it.
bool raisesProduct(bool xPos, bool xNeg, bool yPositive, bool yNegative) {
  // For x = 3 that may be larger and y = -2, the stored product -6 may be smaller: false here,
  // true in lowersProduct.
  return (yPositive && xPos) || (yNegative && xNeg);
}
bool lowersProduct(bool xPos, bool xNeg, bool yPositive, bool yNegative) {
  return (yPositive && xNeg) || (yNegative && xPos);
}

// P and N of a product a * b.
Flags productFlags(bool aPos, bool aNeg, bool aPositive, bool aNegative, bool bPos, bool bNeg, bool bPositive,
                   bool bNegative) {
  // Two bounds in the same direction raise the product, opposite ones lower it; the other terms
  // weigh each bound against the sign of the other factor. A stored 0 without flags adds nothing,
  // so UNDETERMINED * 0 is a plain 0, while UNDETERMINED * 5 keeps both flags.
  return Flags{(aPos && bPos) || (aNeg && bNeg) || raisesProduct(aPos, aNeg, bPositive, bNegative) ||
                   raisesProduct(bPos, bNeg, aPositive, aNegative),
               (aPos && bNeg) || (aNeg && bPos) || lowersProduct(aPos, aNeg, bPositive, bNegative) ||
                   lowersProduct(bPos, bNeg, aPositive, aNegative)};
}

}  // namespace

QORRationalNumber::QORRationalNumber() : QORRationalNumber(0, 1, false, false, false, false, Raw{}) {}

// The parser skips characters it does not know, so an empty text gives 0, not INVALID; only too
// many digits make the number invalid.
QORRationalNumber::QORRationalNumber(const std::string& text)
    : number(text), absent(false), positiveUnbounded(false), negativeUnbounded(false) {}

QORRationalNumber::QORRationalNumber(const QORString& s)
    : absent(false), positiveUnbounded(false), negativeUnbounded(false) {
  if (s.isAbsent() || s.isUndetermined()) {
    absent = s.isAbsent();
    positiveUnbounded = negativeUnbounded = s.isUndetermined();
  } else {
    number = RationalNumber(s.getText());
  }
}

QORRationalNumber::QORRationalNumber(const RationalNumber& value, bool absentFlag, bool positive,
                                     bool negative)
    : number(value), absent(absentFlag), positiveUnbounded(positive), negativeUnbounded(negative) {}

QORRationalNumber::QORRationalNumber(int value, bool absentFlag, bool positive, bool negative)
    : number(value), absent(absentFlag), positiveUnbounded(positive), negativeUnbounded(negative) {}

QORRationalNumber::~QORRationalNumber() = default;

void QORRationalNumber::set(const RationalNumber& value, bool absentFlag, bool positive, bool negative) {
  number = value;
  absent = absentFlag;
  positiveUnbounded = positive;
  negativeUnbounded = negative;
}

// The sign of the fraction, read from its fields as number > 0 and number < 0
// would give it (a denominator set negative counts).
bool QORRationalNumber::isPositive() const {
  const std::int64_t z = number.getZaehler(), n = number.getNenner();
  return !number.isInvalid() && n != 0 && ((n > 0 && z > 0) || (n < 0 && z < 0));
}
bool QORRationalNumber::isNegative() const {
  const std::int64_t z = number.getZaehler(), n = number.getNenner();
  return !number.isInvalid() && n != 0 && ((n > 0 && z < 0) || (n < 0 && z > 0));
}

// The result is built in place and computed there: one object, no copies.
QORRationalNumber QORRationalNumber::operator+(const QORRationalNumber& b) const {
  QORRationalNumber result(number, absent || b.absent, positiveUnbounded || b.positiveUnbounded,
                           negativeUnbounded || b.negativeUnbounded);
  result.number += b.number;
  if (result.isInvalid()) result = INVALID;
  return result;
}

QORRationalNumber QORRationalNumber::operator-(const QORRationalNumber& b) const {
  // b's flags cross over, since a larger b makes the difference smaller: 10 minus a 4 that may be
  // larger is a 6 that may be smaller.
  QORRationalNumber result(number, absent || b.absent, positiveUnbounded || b.negativeUnbounded,
                           negativeUnbounded || b.positiveUnbounded);
  result.number -= b.number;
  if (result.isInvalid()) result = INVALID;
  return result;
}

QORRationalNumber QORRationalNumber::operator*(const QORRationalNumber& b) const {
  QORRationalNumber result(number, absent || b.absent, false, false);
  if (isUnbounded() || b.isUnbounded()) {
    const Flags f = productFlags(positiveUnbounded, negativeUnbounded, positive(*this), negative(*this),
                                 b.positiveUnbounded, b.negativeUnbounded, positive(b), negative(b));
    result.positiveUnbounded = f.pos;
    result.negativeUnbounded = f.neg;
  }
  result.number *= b.number;
  if (result.isInvalid()) result = INVALID;
  return result;
}

QORRationalNumber QORRationalNumber::operator/(const QORRationalNumber& b) const {
  QORRationalNumber result(number, absent || b.absent, false, false);
  if (isUnbounded() || b.isUnbounded()) {
    // The divisor enters as its reciprocal r = 1/b, which has the sign of b.
    const bool bPositive = positive(b);
    const bool bNegative = negative(b);
    // A smaller b means a larger reciprocal, but a b whose bound points towards zero may pass it
    // and change sign, which sets both flags. So 12 over a 4 that may be larger is a 3 that may be
    // smaller; over a 4 that may be smaller, the 3 gets both flags.
    const bool rPos = b.negativeUnbounded || (bNegative && b.positiveUnbounded);
    const bool rNeg = b.positiveUnbounded || (bPositive && b.negativeUnbounded);
    const Flags f = productFlags(positiveUnbounded, negativeUnbounded, positive(*this), negative(*this), rPos,
                                 rNeg, bPositive, bNegative);
    result.positiveUnbounded = f.pos;
    result.negativeUnbounded = f.neg;
  }
  result.number /= b.number;
  // UNDETERMINED and ABSENT store 0, so dividing by either one ends here as INVALID.
  if (result.isInvalid()) result = INVALID;
  return result;
}

QORRationalNumber QORRationalNumber::abs() const {
  const RationalNumber value = number.abs();
  // A numerator of INT64_MIN has no positive 64-bit counterpart, so RationalNumber::abs can turn a
  // valid number invalid.
  if (number.isInvalid() || value.isInvalid()) return INVALID;
  // Either flag lets the magnitude grow, but only a bound pointing towards zero lets it shrink: a
  // -5 that may be larger becomes 5 with both flags, and UNDETERMINED becomes a 0 that may only be
  // larger.
  return QORRationalNumber(value, absent, positiveUnbounded || negativeUnbounded,
                           (positive(*this) && negativeUnbounded) || (negative(*this) && positiveUnbounded));
}

QORRationalNumber QORRationalNumber::max(const QORRationalNumber& b) const {
  if (isInvalid() || b.isInvalid()) return INVALID;
  const QORRationalNumber& c = number > b.number ? *this : b;
  // Either operand may lift the maximum, but only the chosen one's lower bound counts:
  // UNDETERMINED and a plain 5 give a 5 that may be larger but not smaller.
  return QORRationalNumber(c.number, absent || b.absent, positiveUnbounded || b.positiveUnbounded,
                           c.negativeUnbounded);
}

QORRationalNumber QORRationalNumber::min(const QORRationalNumber& b) const {
  if (isInvalid() || b.isInvalid()) return INVALID;
  // The mirror image of max: UNDETERMINED and a plain -5 give a -5 that may be smaller but not
  // larger.
  const QORRationalNumber& c = number < b.number ? *this : b;
  return QORRationalNumber(c.number, absent || b.absent, c.positiveUnbounded,
                           negativeUnbounded || b.negativeUnbounded);
}

QORRationalNumber QORRationalNumber::rounded(int kommastellen, int mode) const {
  const RationalNumber value = number.runde(kommastellen, mode);  // throws for negative places
  // Rounding can overflow: 1/3 to 19 places needs the denominator 10^19, which does not fit in a
  // signed 64-bit field.
  if (value.isInvalid()) return INVALID;
  return QORRationalNumber(value, absent, positiveUnbounded, negativeUnbounded);
}

QORRationalNumber QORRationalNumber::runde(int kommastellen) const { return rounded(kommastellen, 0); }
QORRationalNumber QORRationalNumber::rundeAuf(int kommastellen) const { return rounded(kommastellen, 1); }
QORRationalNumber QORRationalNumber::rundeAb(int kommastellen) const { return rounded(kommastellen, 2); }

// Cuts towards zero, so -7/2 gives -3, and throws DivisionByZero for an invalid number.
std::int64_t QORRationalNumber::toInteger() const { return number.toInteger(); }

bool QORRationalNumber::operator==(const QORRationalNumber& other) const { return number == other.number; }
// Not the opposite of ==: both are false when an operand is invalid, even for INVALID against
// itself.
bool QORRationalNumber::operator!=(const QORRationalNumber& other) const { return number != other.number; }
bool QORRationalNumber::operator<(const QORRationalNumber& other) const { return number < other.number; }
bool QORRationalNumber::operator<=(const QORRationalNumber& other) const { return number <= other.number; }
bool QORRationalNumber::operator>(const QORRationalNumber& other) const { return number > other.number; }
bool QORRationalNumber::operator>=(const QORRationalNumber& other) const { return number >= other.number; }

}  // namespace briselrules_35_0
