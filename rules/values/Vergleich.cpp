#include "rules/values/Vergleich.h"

#include <stdexcept>
#include <string>

namespace briselrules_35_0 {

namespace {

const char kUnknownOperator[] = "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <";

// The three comparisons word this message slightly differently.
[[noreturn]] void throwUnknown(const std::string& prefix, int code, const char* ending) {
  throw std::runtime_error(prefix + kUnknownOperator + std::to_string(code) + ending);
}

// Tolerances of the codes 8 to 11.
int tolerance(int code) {
  switch (code) {
    case 8:
      return 10;
    case 9:
      return 5;
    case 10:
      return 2;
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
    case 0:
      holds = a > b;
      unsure = raisesB;
      break;
    case 4:
      holds = a >= b;
      unsure = raisesB;
      break;
    case 2:
      holds = a < b;
      unsure = raisesA;
      break;
    case 5:
      holds = a <= b;
      unsure = raisesA;
      break;
    case 3:
      holds = a == b;
      unsure = a.isUnbounded() || b.isUnbounded();
      break;
    case 1:
      holds = a != b;
      unsure = a < b ? raisesA : raisesB;
      break;
    case 8:
    case 9:
    case 10:
    case 11:
      holds = (a - b).abs() > QORRationalNumber(tolerance(code), false, false, false);
      unsure = a < b ? raisesA : raisesB;
      break;
    default:
      throwUnknown("", code, ">");
  }
  if (!holds) return FALSCH;
  return unsure ? WAHR_UNBESTIMMT : WAHR;
}

bool compareDate(Vergleichsoperator op, const boost::gregorian::date& a, const boost::gregorian::date& b) {
  if (a.is_not_a_date() || b.is_not_a_date()) return false;
  const std::uint32_t x = a.day_count().as_number();
  const std::uint32_t y = b.day_count().as_number();
  switch (op.getCode()) {
    case 0:
      return x > y;
    case 1:
      return x != y;
    case 2:
      return x < y;
    case 3:
      return x == y;
    case 4:
      return x >= y;
    case 5:
      return x <= y;
    default:
      throwUnknown("Fehlerhafte Codeerzeugung: ", op.getCode(), ">\n");
  }
}

bool compareString(Vergleichsoperator op, const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  switch (op.getCode()) {
    case 1:
      return a != b;
    case 3:
      return a == b;
    case 0:
    case 2:
    case 4:
    case 5:
      throw std::runtime_error(
          "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
    case 8:
    case 9:
    case 10:
    case 11:
      throw std::runtime_error(
          "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
    default:
      throwUnknown("", op.getCode(), ">\n");
  }
}

}  // namespace briselrules_35_0
