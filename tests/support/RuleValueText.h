// Test helpers for the rule value types: a compact text of a number with its
// flags, so that tables can state expected results in one string, and a check
// of an exception's type and exact message.
#pragma once

#include <string>

#include <gtest/gtest.h>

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

// Runs f and checks that it throws exactly E (or a subclass) with message.
template <typename E, typename F>
void expectThrowMessage(F&& f, const std::string& message) {
  try {
    f();
    ADD_FAILURE() << "no exception, expected: " << message;
  } catch (const E& e) {
    EXPECT_EQ(std::string(e.what()), message);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "wrong exception type: " << e.what();
  }
}

}  // namespace ust_test
