#include "rules/values/DateSentinels.h"

#include <gtest/gtest.h>

namespace briselrules_35_0 {
namespace {

TEST(DateSentinelsTest, RawDayCountsBeforeEveryRealDate) {
  static_assert(kSentinelDay0.day_number() == 0, "raw day count 0");
  static_assert(kSentinelDay1.day_number() == 1, "raw day count 1");
  const boost::gregorian::date earliest(1400, 1, 1);
  EXPECT_LT(kSentinelDay0, kSentinelDay1);
  EXPECT_LT(kSentinelDay1, earliest);
  EXPECT_NE(kSentinelDay0, kSentinelDay1);
  // Day count 0 is the type's negative infinity: a tag, not a date.
  EXPECT_TRUE(kSentinelDay0.is_neg_infinity());
  EXPECT_FALSE(kSentinelDay1.is_special());
}

}  // namespace
}  // namespace briselrules_35_0
