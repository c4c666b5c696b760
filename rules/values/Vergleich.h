// Comparisons of the rules: the comparison codes that generated code passes,
// the three-valued result of a number comparison, and the comparison functions
// for numbers, dates and texts that the rule operators call.
//
//   compareRational(Vergleichsoperator::GLEICH, a, b);      // WAHR, WAHR_UNBESTIMMT or FALSCH
//   compareRational(Vergleichsoperator::DIFFERENZ_GROESSER_1, tax, QORRationalNumber("0.19") * base);
//   compareString(Vergleichsoperator::GLEICH, "X", "X");  // true
//
// An unknown code, an ordering or tolerance code on texts and a tolerance
// code on dates are faults of the generated code: std::runtime_error with a
// "Fehlerhafte Codeerzeugung: " message.
//
// Thread-safety: pure functions.
// Ownership: arguments are only read.
#pragma once

#include <string>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "rules/values/QORRationalNumber.h"

namespace briselrules_35_0 {

// 0 holds; 1 holds for the stored values, but an unbounded operand could
// reverse the outcome; 2 does not hold, or an operand is absent or invalid.
enum Bedingungsergebnis : int { WAHR = 0, WAHR_UNBESTIMMT = 1, FALSCH = 2 };

// A comparison code as generated code writes it. Codes 8 to 11 hold when the
// absolute difference is strictly greater than 10, 5, 2 or 1; 6, 7 and every
// code outside 0 to 11 are invalid.
class Vergleichsoperator {
 public:
  static constexpr int GROESSER = 0;
  static constexpr int UNGLEICH = 1;
  static constexpr int KLEINER = 2;
  static constexpr int GLEICH = 3;
  static constexpr int GROESSER_GLEICH = 4;
  static constexpr int KLEINER_GLEICH = 5;
  static constexpr int DIFFERENZ_GROESSER_10 = 8;
  static constexpr int DIFFERENZ_GROESSER_5 = 9;
  static constexpr int DIFFERENZ_GROESSER_2 = 10;
  static constexpr int DIFFERENZ_GROESSER_1 = 11;

  constexpr Vergleichsoperator(int code) : code_(code) {}
  constexpr int getCode() const { return code_; }

 private:
  int code_;
};

// FALSCH when either operand is absent or invalid (before the code is
// checked); otherwise the relation on the values, WAHR_UNBESTIMMT when an
// unbounded flag could reverse it.
Bedingungsergebnis compareRational(Vergleichsoperator code, const QORRationalNumber& a,
                                   const QORRationalNumber& b);

// false when either date is the invalid date; codes 0 to 5 only. The caller
// has handled undetermined and absent dates.
bool compareDate(Vergleichsoperator code, const boost::gregorian::date& a, const boost::gregorian::date& b);

// false when either text is empty; codes 1 (differ) and 3 (equal, byte-wise)
// only.
bool compareString(Vergleichsoperator code, const std::string& a, const std::string& b);

}  // namespace briselrules_35_0
