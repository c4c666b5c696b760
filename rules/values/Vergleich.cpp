/*
 * Evaluates a comparison code on two numbers, two dates or two texts. The three comparison
 * functions first settle operands that cannot be compared (absent, invalid, not a date, empty)
 * with the negative result and look at the code only afterwards, so an unknown code goes unnoticed
 * for such operands. The number comparison works in two stages: whether the relation holds on the
 * stored values, and whether an unbounded flag could still turn it round. A code that does not fit
 * the operand type ends in std::runtime_error.
 */
#include "rules/values/Vergleich.h"

#include <stdexcept>
#include <string>

namespace briselrules_35_0 {

namespace {

// The text stops at the opening "<"; throwUnknown appends the code and the closing ">", so code 7
// ends in "<7>".
const char kUnknownOperator[] = "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <";

// The three comparisons word this message slightly differently.
[[noreturn]] void throwUnknown(const std::string& prefix, int code, const char* ending) {
  throw std::runtime_error(prefix + kUnknownOperator + std::to_string(code) + ending);
}

// Tolerances of the difference codes.
int tolerance(int code) {
  switch (code) {
    case Vergleichsoperator::DIFFERENZ_GROESSER_10:
      return 10;
    case Vergleichsoperator::DIFFERENZ_GROESSER_5:
      return 5;
    case Vergleichsoperator::DIFFERENZ_GROESSER_2:
      return 2;
    // Reached only for DIFFERENZ_GROESSER_1, because compareRational calls this from its four
    // difference cases alone. A new difference code without a case here would silently get
    // tolerance 1.
    default:
      return 1;
  }
}

}  // namespace

Bedingungsergebnis compareRational(Vergleichsoperator op, const QORRationalNumber& a,
                                   const QORRationalNumber& b) {
  if (a.isInvalid() || b.isInvalid() || a.isAbsent() || b.isAbsent()) return FALSCH;
  const int code = op.getCode();
  bool holds;
  // Flags that could reverse a relation that holds.
  const bool raisesB = a.isNegativeUnbounded() || b.isPositiveUnbounded();  // b might be the larger
  const bool raisesA = a.isPositiveUnbounded() || b.isNegativeUnbounded();  // a might be the larger
  bool unsure;
  switch (code) {
    case Vergleichsoperator::GROESSER:
      holds = a > b;
      // With a = 5, negative unbounded, and b = 3 the relation 5 > 3 holds, but a might really lie
      // below 3: WAHR_UNBESTIMMT.
      unsure = raisesB;
      break;
    case Vergleichsoperator::GROESSER_GLEICH:
      holds = a >= b;
      unsure = raisesB;
      break;
    case Vergleichsoperator::KLEINER:
      holds = a < b;
      unsure = raisesA;
      break;
    case Vergleichsoperator::KLEINER_GLEICH:
      holds = a <= b;
      unsure = raisesA;
      break;
    case Vergleichsoperator::GLEICH:
      holds = a == b;
      unsure = a.isUnbounded() || b.isUnbounded();
      break;
    case Vergleichsoperator::UNGLEICH:
      holds = a != b;
      // Only a movement of the two values towards each other can undo the difference. For a = 3
      // and b = 5 that is a rising or b falling (raisesA), for a = 5 and b = 3 the reverse. With
      // equal values holds is already false and the choice does not matter.
      unsure = a < b ? raisesA : raisesB;
      break;
    case Vergleichsoperator::DIFFERENZ_GROESSER_10:
    case Vergleichsoperator::DIFFERENZ_GROESSER_5:
    case Vergleichsoperator::DIFFERENZ_GROESSER_2:
    case Vergleichsoperator::DIFFERENZ_GROESSER_1:
      // Strictly greater: under DIFFERENZ_GROESSER_10 the pair 12 and 2 differs by exactly 10 and
      // gives FALSCH, 13 and 2 holds.
      holds = (a - b).abs() > QORRationalNumber(tolerance(code), false, false, false);
      unsure = a < b ? raisesA : raisesB;
      break;
    default:
      // throwUnknown does not return, so holds and unsure are set on the paths that reach the
      // checks below.
      throwUnknown("", code, ">");
  }
  // The flags weaken only a relation that holds. 3 > 5 stays FALSCH even when a is positive
  // unbounded and might exceed 5.
  if (!holds) return FALSCH;
  return unsure ? WAHR_UNBESTIMMT : WAHR;
}

bool compareDate(Vergleichsoperator op, const boost::gregorian::date& a, const boost::gregorian::date& b) {
  if (a.is_not_a_date() || b.is_not_a_date()) return false;
  const std::uint32_t x = a.day_count().as_number();
  const std::uint32_t y = b.day_count().as_number();
  switch (op.getCode()) {
    case Vergleichsoperator::GROESSER:
      return x > y;
    case Vergleichsoperator::UNGLEICH:
      return x != y;
    case Vergleichsoperator::KLEINER:
      return x < y;
    case Vergleichsoperator::GLEICH:
      return x == y;
    case Vergleichsoperator::GROESSER_GLEICH:
      return x >= y;
    case Vergleichsoperator::KLEINER_GLEICH:
      return x <= y;
    default:
      throwUnknown("Fehlerhafte Codeerzeugung: ", op.getCode(), ">\n");
  }
}

bool compareString(Vergleichsoperator op, const std::string& a, const std::string& b) {
  // An empty text matches nothing, not even another empty one: GLEICH and UNGLEICH both give false
  // here.
  if (a.empty() || b.empty()) return false;
  switch (op.getCode()) {
    case Vergleichsoperator::UNGLEICH:
      return a != b;
    case Vergleichsoperator::GLEICH:
      return a == b;
    case Vergleichsoperator::GROESSER:
    case Vergleichsoperator::KLEINER:
    case Vergleichsoperator::GROESSER_GLEICH:
    case Vergleichsoperator::KLEINER_GLEICH:
      throw std::runtime_error(
          "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
    case Vergleichsoperator::DIFFERENZ_GROESSER_10:
    case Vergleichsoperator::DIFFERENZ_GROESSER_5:
    case Vergleichsoperator::DIFFERENZ_GROESSER_2:
    case Vergleichsoperator::DIFFERENZ_GROESSER_1:
      throw std::runtime_error(
          "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
    default:
      throwUnknown("", op.getCode(), ">\n");
  }
}

}  // namespace briselrules_35_0
