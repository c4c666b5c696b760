/*
 * Checks how the value string joins and compares: texts are concatenated or compared, while the
 * undetermined and absent marks follow rules of their own. The concatenation test reads each
 * result through one rendering of text and marks, so a row's literal states the whole outcome.
 */
#include "rules/values/QORString.h"

#include <string>

#include <gtest/gtest.h>

namespace briselrules_35_0 {
namespace {

// An absent empty text renders as '' a, so one comparison covers the text and both marks.
std::string describe(const QORString& s) {
  return "'" + s.getText() + "'" + (s.isUndetermined() ? " u" : "") + (s.isAbsent() ? " a" : "");
}

TEST(QORStringTest, ConcatenationCombinesTheStates) {
  const QORString plain("ab", false, false);
  const QORString undetermined("", true, false);
  const QORString absent("", false, true);
  struct Case {
    QORString result;
    const char* expected;
  };
  // A std::string brings no marks: an empty one leaves the left side undetermined, a non-empty one
  // clears that mark, and absent survives either way.
  const Case cases[] = {
      {plain + QORString("c", false, false), "'abc'"},
      {undetermined + QORString("x", true, false), "'x' u"},  // undetermined only when both are
      {undetermined + plain, "'ab'"},
      {plain + absent, "'ab' a"},  // absent when either is
      {absent + undetermined, "'' a"},
      {plain + std::string("cd"), "'abcd'"},
      {undetermined + std::string(""), "'' u"},
      {undetermined + std::string("x"), "'x'"},
      {absent + std::string("x"), "'x' a"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.result), c.expected);
}

TEST(QORStringTest, ComparesTheTextsAlone) {
  EXPECT_TRUE(QORString("a", true, false) == QORString("a", false, true));
  EXPECT_FALSE(QORString("a", false, false) == QORString("b", false, false));
  EXPECT_TRUE(QORString("a", false, false) < QORString("b", true, true));
  EXPECT_FALSE(QORString("b", false, false) < QORString("a", false, false));
  EXPECT_TRUE(QORString("", true, false).isEmpty());
  EXPECT_FALSE(QORString(" ", false, false).isEmpty());
  EXPECT_EQ(describe(QORString()), "''");
}

}  // namespace
}  // namespace briselrules_35_0
