/*
 * Checks how a rule object derives mandatory identifiers from two pattern lists and the
 * identifiers present. Patterns are parsed from text, where -1 marks an open index position.
 * intervall() works out which index values to try at those positions, limited by two optional
 * range texts, and sammle() adds the list B patterns for the values at which all of list A exists.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "rules/engine/MetaLokalePflichtInfo.h"
#include "rules/values/RtIdentifierPattern.h"
#include "tests/support/ExpectThrowMsg.h"

namespace briselrules_35_0 {
namespace {

using Vec = std::vector<int>;
using Ids = std::set<RtInternalIdentifier>;

RtIdentifierPattern muster(const char* text) { return parseIdentifierPattern(text); }

TEST(MetaLokalePflichtInfo, IntervalSpansTheOpenIndicesFound) {
  const MetaLokalePflichtInfo info(nullptr, {muster("F[-1,1]")}, {muster("G[-1,1]")}, "", "");
  // Positions count from zero, and the open ones of both lists are merged into one set.
  EXPECT_EQ(info.getOffeneEbenen(), std::set<int>{0});
  const Ids vorhanden{RtInternalIdentifier("F", {2, 1}, -2), RtInternalIdentifier("F", {5, 1}, -2),
                      RtInternalIdentifier("F", {3, 1}, -2)};
  const IterationInterval i = info.intervall(vorhanden);
  // The bounds end at the last open position, so the fixed second index does not appear. Indices
  // 2, 5 and 3 span 2 to 5, including the 4 that no identifier has.
  EXPECT_EQ(i.getFrom(), Vec{2});
  EXPECT_EQ(i.getTo(), Vec{5});
}

TEST(MetaLokalePflichtInfo, RangeTestsAndFixedPositions) {
  // Open positions 0 and 2; position 1 is fixed at 1.
  const MetaLokalePflichtInfo info(nullptr, {muster("F[-1,1,-1]")}, {}, "2-4", "1-3");
  EXPECT_EQ(info.getErsterBereich(), IndexInterval(2, 4));
  EXPECT_EQ(info.getLetzterBereich(), IndexInterval(1, 3));
  const Ids vorhanden{RtInternalIdentifier("F", {1, 1, 2}, -2), RtInternalIdentifier("F", {3, 1, 9}, -2),
                      RtInternalIdentifier("F", {4, 1, 3}, -2)};
  // Each open position is filtered on its own: {1,1,2} fails 2-4 with its first index, yet still
  // supplies the 2 that is the lower bound at the last position.
  const IterationInterval i = info.intervall(vorhanden);
  EXPECT_EQ(i.getFrom(), (Vec{3, 1, 2}));  // first index 1 is outside 2-4; last index 9 outside 1-3
  EXPECT_EQ(i.getTo(), (Vec{4, 1, 3}));
  EXPECT_EQ(MetaLokalePflichtInfo(nullptr, {muster("F[1]")}, {}, "", "").intervall({}).getFrom(), Vec{1});
  // No existing identifier reaches the open position: nothing to try.
  EXPECT_EQ(info.intervall({}).count(), 0);
}

TEST(MetaLokalePflichtInfo, SammleAddsListBWhereAllOfListAExist) {
  const MetaLokalePflichtInfo info(nullptr, {muster("F[-1,1]"), muster("H[-1,2]")}, {muster("G[-1,1]")}, "",
                                   "");
  const Ids vorhanden{RtInternalIdentifier("F", {1, 1}, -2), RtInternalIdentifier("F", {2, 1}, -2),
                      RtInternalIdentifier("F", {3, 1}, -2), RtInternalIdentifier("H", {1, 2}, -2),
                      RtInternalIdentifier("H", {3, 2}, -2)};
  Ids pflicht;
  // Index 2 has F[2,1] but no H[2,2], so only 1 and 3 lead to a G identifier.
  info.sammle(vorhanden, 0, pflicht);
  EXPECT_EQ(pflicht, (Ids{RtInternalIdentifier("G", {1, 1}, -2), RtInternalIdentifier("G", {3, 1}, -2)}));
}

TEST(MetaLokalePflichtInfo, OpenPositionOutsideTheRangeMakesNothingMandatory) {
  // The open position is only in list B; no instance reaches it inside 2-4.
  const MetaLokalePflichtInfo info(nullptr, {muster("F[1]")}, {muster("G[-1]")}, "2-4", "");
  Ids pflicht;
  info.sammle(Ids{RtInternalIdentifier("F", {1}, -2)}, -2, pflicht);
  EXPECT_EQ(pflicht, Ids{});
  // X is in neither list, yet its index 3 lies inside 2-4 and is therefore tried. F[1] holds
  // whatever the open index is, so G[3] follows.
  info.sammle(Ids{RtInternalIdentifier("F", {1}, -2), RtInternalIdentifier("X", {3}, -2)}, -2, pflicht);
  EXPECT_EQ(pflicht, Ids{RtInternalIdentifier("G", {3}, -2)});
}

TEST(MetaLokalePflichtInfo, RejectsMalformedRangeTexts) {
  struct Falsch {
    const char* text;
    const char* meldung;
  };
  // The text is split at its first dash: 1-2-3 leaves 2-3 as the upper part, and 1- leaves an
  // empty one.
  const Falsch falsch[] = {
      {"5", "Ungueltiger Bereich: <5>"},
      {"a-3", "Keine ganze Zahl: <a>"},
      {"1-", "Keine ganze Zahl: <>"},
      {"1-2-3", "Keine ganze Zahl: <2-3>"},
  };
  for (const Falsch& f : falsch) {
    EXPECT_THROW_MSG(MetaLokalePflichtInfo(nullptr, {}, {}, f.text, ""), std::invalid_argument, f.meldung)
        << f.text;
    EXPECT_THROW_MSG(MetaLokalePflichtInfo(nullptr, {}, {}, "", f.text), std::invalid_argument, f.meldung)
        << f.text;
  }
}

}  // namespace
}  // namespace briselrules_35_0
