// Test helpers for the rule value types: a compact text of a number with its
// flags, so that tables can state expected results in one string.
#pragma once

#include <string>

#include "rules/values/QORRationalNumber.h"
#include "rules/values/RationalNumber.h"

namespace ust_test {

// "n/d" or "n" or "Ungueltiger Wert", then " a" (absent), " +" (positive
// unbounded), " -" (negative unbounded) for the flags that are set.
inline std::string describe(const briselrules_35_0::QORRationalNumber& x) {
  std::string text = x.getRationalNumber().toString();
  if (x.isAbsent()) text += " a";
  if (x.isPositiveUnbounded()) text += " +";
  if (x.isNegativeUnbounded()) text += " -";
  return text;
}

inline briselrules_35_0::QORRationalNumber number(const std::string& text, bool pos = false,
                                                  bool neg = false) {
  return briselrules_35_0::QORRationalNumber(briselrules_35_0::RationalNumber(text), false, pos, neg);
}

}  // namespace ust_test
