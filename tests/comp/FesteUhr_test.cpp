#include "tests/support/FesteUhr.h"

#include <gtest/gtest.h>

#include <tuple>

#include "rules/values/AktuellesJahr.h"
#include "util/Clock.h"

namespace ust_test {
namespace {

std::tuple<int, int, int, int, int, int, int> felder(const tavo::util::LocalTime& t) {
  return {t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond};
}

// Both clocks show the fixed day, nested guards give the outer day back, and
// afterwards neither clock keeps a fixed source.
TEST(FesteUhr, FixesTheLocalClockAndTheYearOfTheRulesTogether) {
  const tavo::util::LocalTime silvester{2016, 12, 31, 23, 59, 8, 7};
  const tavo::util::LocalTime spaeter{2031, 1, 2, 3, 4, 5, 6};
  {
    FesteUhr uhr(silvester);
    EXPECT_EQ(felder(tavo::util::readLocalClock()), felder(silvester));
    EXPECT_EQ(briselrules_35_0::aktuellesJahr(), 2016);
    {
      FesteUhr innen(spaeter);
      EXPECT_EQ(felder(tavo::util::readLocalClock()), felder(spaeter));
      EXPECT_EQ(briselrules_35_0::aktuellesJahr(), 2031);
    }
    EXPECT_EQ(felder(tavo::util::readLocalClock()), felder(silvester));
    EXPECT_EQ(briselrules_35_0::aktuellesJahr(), 2016);
  }
  EXPECT_EQ(tavo::util::setClock(nullptr), nullptr);
  EXPECT_EQ(briselrules_35_0::setJahrQuelle(nullptr), nullptr);
}

}  // namespace
}  // namespace ust_test
