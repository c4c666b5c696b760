/*
 * Exercises the walk over index intervals and the pieces around it. An interval holds a lower and
 * an upper bound per level, and a cursor turns it into states, the last level moving fastest.
 * Levels marked -6 take texts from a fixed text or a provider, and a filter such as FeldIndexMap
 * lets the cursor leave out prefixes without instances. The builders and patterns convert between
 * states, identifiers and intervals, with the Usb in first place of a state. The helpers alle and
 * indizes collect whole walks for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/engine/FeldIndexMap.h"
#include "rules/engine/RtIdentifierTemplate.h"
#include "rules/values/IIdentifier.h"
#include "rules/values/IdentifierBuilders.h"
#include "rules/values/IndexInterval.h"
#include "rules/values/IndexVektor.h"
#include "rules/values/IterationCursor.h"
#include "rules/values/IterationInterval.h"
#include "rules/values/RtIdentifierPattern.h"
#include "tests/support/FakeIteration.h"

namespace briselrules_35_0 {
namespace {

using Vec = std::vector<int>;
using ust_test::FakeFilter;
using ust_test::FakeTextProvider;

// hasNext() has to be asked before each next(), since next() throws at the end. The states are
// stored by value, so they can be used after the cursor is gone.
std::vector<IterationState> alle(const IterationInterval& interval) {
  std::vector<IterationState> out;
  for (IterationCursor c(interval); c.hasNext();) out.push_back(c.next());
  return out;
}

// Leaves the texts out; tests of text levels use alle() instead.
std::vector<Vec> indizes(const IterationInterval& interval) {
  std::vector<Vec> out;
  for (const IterationState& s : alle(interval)) out.push_back(s.getIndizes());
  return out;
}

// Compares the whole message, not a part of it, and reports a call that does not throw as a
// failure of its own. Anything not derived from std::exception passes through.
void expectMessage(const std::function<void()>& f, const std::string& text) {
  try {
    f();
    ADD_FAILURE() << "no exception, expected " << text;
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), text);
  }
}

struct CursorCase {
  const char* what;
  Vec from, to;
  std::vector<Vec> expected;
};

// An interval without levels has one position, the empty one, while an interval with an empty
// level has none: {{}} against {}. The INT_MAX row needs the end of a level to be noticed before
// the value is increased, as the increase would overflow.
TEST(IterationCursor, OdometerOrderLastLevelFastest) {
  const CursorCase cases[] = {
      {"single position", {-2, 1, 1}, {-2, 1, 1}, {{-2, 1, 1}}},
      {"one open level", {-2, 1}, {-2, 3}, {{-2, 1}, {-2, 2}, {-2, 3}}},
      {"two open levels", {1, 1}, {2, 2}, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
      {"three levels",
       {1, 1, 5},
       {2, 2, 6},
       {{1, 1, 5}, {1, 1, 6}, {1, 2, 5}, {1, 2, 6}, {2, 1, 5}, {2, 1, 6}, {2, 2, 5}, {2, 2, 6}}},
      {"empty last level", {1, 1}, {2, 0}, {}},
      {"empty first level", {3, 1}, {2, 5}, {}},
      {"empty middle level", {1, 4, 1}, {2, 3, 2}, {}},
      {"no levels: one empty position", {}, {}, {{}}},
      {"top of int range ends", {INT_MAX - 1}, {INT_MAX}, {{INT_MAX - 1}, {INT_MAX}}},
      {"unequal bounds walk the common levels", {1, 1, 9}, {1, 2}, {{1, 1}, {1, 2}}},
  };
  for (const CursorCase& c : cases) {
    EXPECT_EQ(indizes(IterationInterval(c.from, c.to)), c.expected) << c.what;
  }
}

// The end is an exception, not a repeated last state, and a cursor that never had a position
// behaves the same way.
TEST(IterationCursor, NextOnExhaustedCursorThrowsNoSuchElement) {
  const IterationInterval interval({-2, 1, 1}, {-2, 1, 1});
  IterationCursor c(interval);
  ASSERT_TRUE(c.hasNext());
  const IterationState s = c.next();
  EXPECT_EQ(s.getIndizes(), (Vec{-2, 1, 1}));
  EXPECT_EQ(s.getText(), "");
  EXPECT_FALSE(c.hasNext());
  expectMessage([&] { c.next(); }, "NoSuchElement");
  const IterationInterval leer({1}, {0});
  IterationCursor e(leer);
  expectMessage([&] { e.next(); }, "NoSuchElement");
}

TEST(IterationCursor, CreateStandsOnTheFirstPosition) {
  const IterationInterval interval({-2, 1, 1}, {-2, 1, 2});
  IterationCursor c = IterationCursor::create(interval);
  ASSERT_TRUE(c.hasNext());
  EXPECT_EQ(c.next().getIndizes(), (Vec{-2, 1, 1}));
  EXPECT_EQ(c.next().getIndizes(), (Vec{-2, 1, 2}));
  EXPECT_FALSE(c.hasNext());
}

// The copy is taken after the first step, so it must continue with 2 even though the original has
// gone on to 3.
TEST(IterationCursor, CopyContinuesIndependently) {
  const IterationInterval interval({1}, {3});
  IterationCursor a(interval);
  a.next();
  IterationCursor b = a;
  EXPECT_EQ(a.next().getIndizes(), Vec{2});
  EXPECT_EQ(a.next().getIndizes(), Vec{3});
  EXPECT_EQ(b.next().getIndizes(), Vec{2});
}

// The provider is asked with the indices before the text level. (-2, 1) yields two texts, (-2, 2)
// none and (-2, 3) one, and each text runs through the inner level 1 to 2, which makes 2*2 + 0 +
// 1*2 = 6 states. The states keep -6 at the text level and carry the text beside it.
TEST(IterationCursor, TextLevelFromProviderPerPrefix) {
  FakeTextProvider provider({{{-2, 1}, {"DE", "AT"}}, {{-2, 2}, {}}, {{-2, 3}, {"FR"}}});
  const IterationInterval interval({-2, 1, -6, 1}, {-2, 3, -6, 2}, {"/A/Land"}, &provider);
  EXPECT_EQ(interval.getTextLevel(), 2);
  std::vector<std::pair<Vec, std::string>> got;
  for (const IterationState& s : alle(interval)) got.emplace_back(s.getIndizes(), s.getText());
  const std::vector<std::pair<Vec, std::string>> expected = {
      {{-2, 1, -6, 1}, "DE"}, {{-2, 1, -6, 2}, "DE"}, {{-2, 1, -6, 1}, "AT"},
      {{-2, 1, -6, 2}, "AT"}, {{-2, 3, -6, 1}, "FR"}, {{-2, 3, -6, 2}, "FR"},
  };
  EXPECT_EQ(got, expected);
  // Three questions for six states: the texts are kept while the inner level moves, and the prefix
  // without texts is asked as well.
  ASSERT_EQ(provider.fragen.size(), 3u);  // asked once per entered prefix
  EXPECT_EQ(provider.fragen[0].first, std::vector<std::string>{"/A/Land"});
  EXPECT_EQ(provider.fragen[0].second, (Vec{-2, 1}));
  EXPECT_EQ(provider.fragen[2].second, (Vec{-2, 3}));
}

// A text that is already set makes the level a single position, so the provider need not be asked
// at all.
TEST(IterationCursor, TextLevelFixedTextWinsOverProvider) {
  FakeTextProvider provider({{{-2}, {"DE", "AT"}}});
  IterationInterval interval({-2, -6}, {-2, -6}, {"/A/Land"}, &provider);
  interval.setText("NL");
  const std::vector<IterationState> s = alle(interval);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].getText(), "NL");
  EXPECT_TRUE(provider.fragen.empty());
}

TEST(IterationCursor, TextLevelWithoutTextOrProviderYieldsNothing) {
  const IterationInterval interval({-2, -6}, {-2, -6});
  EXPECT_TRUE(alle(interval).empty());
  const IterationState first = interval.firstState();
  // The first state exists even though the walk is empty, with 1 standing in for the text level.
  // It is therefore no proof that there is anything to visit.
  EXPECT_EQ(first.getIndizes(), (Vec{-2, 1}));
  EXPECT_EQ(first.getText(), "");
}

// Texts count as positions, not as a set: nothing is sorted out, and the empty text is a text like
// the others.
TEST(IterationCursor, DuplicateAndEmptyTextsAreEachVisitedOnce) {
  FakeTextProvider provider({{{-2}, {"A", "", "A"}}});
  const IterationInterval interval({-2, -6}, {-2, -6}, {"/X"}, &provider);
  std::vector<std::string> texte;
  for (const IterationState& s : alle(interval)) texte.push_back(s.getText());
  EXPECT_EQ(texte, (std::vector<std::string>{"A", "", "A"}));
}

TEST(IterationCursor, FilterSkipsPrefixesButNotTheFirstValueEnteredFromAbove) {
  // The field index knows only the prefixes (1, 2) and (2, 3).
  FakeFilter filter({{1, 2}, {2, 3}});
  // The 7 is handed through to the filter with every question, as the recorded pairs show.
  const IterationInterval interval({1, 1}, {2, 3}, &filter, 7);
  // Level 0: 1 is taken unasked; 2 is asked, and (2) is unknown, so it is
  // skipped with everything under it. Level 1 under 1: 1 is taken unasked,
  // 2 is asked and known, 3 is asked and refused.
  EXPECT_EQ(indizes(interval), (std::vector<Vec>{{1, 1}, {1, 2}}));
  const std::vector<std::pair<Vec, int>> expected = {{{1, 2}, 7}, {{1, 3}, 7}, {{2}, 7}};
  // (2, 3) is known to the filter but never asked for, because its prefix (2) was refused before.
  // A filter therefore has to know all prefixes of its instances, not just the complete ones.
  EXPECT_EQ(filter.fragen, expected);
}

// The filter cannot tell texts apart, so it is asked with -4 in place of the text level. Under
// both texts the 1 is taken unasked, 2 is known and 3 is refused.
TEST(IterationCursor, FilterOnTextIntervalAsksWithWildcardAtTextLevel) {
  FakeTextProvider provider({{{-2}, {"DE", "AT"}}});
  FakeFilter filter({{-2, -4, 2}});
  const IterationInterval interval({-2, -6, 1}, {-2, -6, 3}, &filter, {"/A/Land"}, &provider);
  std::vector<std::pair<Vec, std::string>> got;
  for (const IterationState& s : alle(interval)) got.emplace_back(s.getIndizes(), s.getText());
  const std::vector<std::pair<Vec, std::string>> expected = {
      {{-2, -6, 1}, "DE"}, {{-2, -6, 2}, "DE"}, {{-2, -6, 1}, "AT"}, {{-2, -6, 2}, "AT"}};
  EXPECT_EQ(got, expected);
  ASSERT_FALSE(filter.fragen.empty());
  EXPECT_EQ(filter.fragen[0], (std::pair<Vec, int>{{-2, -4, 2}, 0}));  // level textLevel - 1
}

// An instance is entered with its Usb in front, so indices (2, 3) under Usb 1 make the prefixes
// (1), (1, 2) and (1, 2, 3). The empty prefix is not known.
TEST(FeldIndexMap, KnowsPrefixesAndWildcardPositions) {
  FeldIndexMap index;
  index.registriereInstanz(RtInternalIdentifier("F", {2, 3}, 1));
  EXPECT_TRUE(index.enthaelt({1}));
  EXPECT_TRUE(index.enthaelt({1, 2}));
  EXPECT_TRUE(index.enthaelt({1, 2, 3}));
  EXPECT_FALSE(index.enthaelt({1, 3}));
  EXPECT_FALSE(index.enthaelt({1, 2, 3, 4}));
  EXPECT_FALSE(index.enthaelt({}));
  EXPECT_TRUE(index.registriereIndex({1, 2}, -1));
  EXPECT_FALSE(index.registriereIndex({1, 5}, 0));
  // The second argument counts index levels without the Usb, so 0 means the 7 here. Its value does
  // not matter, as (1, 2, 3) fits around it. The call before ended at that level and was refused.
  EXPECT_TRUE(index.registriereIndex({1, 7, 3}, 0));
}

// Instances in a row that share their prefixes, repeat, or are shorter or
// longer than the one before.
TEST(FeldIndexMap, InstancesInARowKeepEveryPrefix) {
  FeldIndexMap index;
  for (const RtInternalIdentifier& id :
       {RtInternalIdentifier("F", {2, 3}, 1), RtInternalIdentifier("G", {2, 3}, 1),
        RtInternalIdentifier("G", {2, 4}, 1), RtInternalIdentifier("H", {2}, 1),
        RtInternalIdentifier("H", {2, 3, 1}, 1), RtInternalIdentifier("K", {2, 3}, 2),
        RtInternalIdentifier("K", {2, 3}, 2), RtInternalIdentifier("L", {}, 3)})
    index.registriereInstanz(id);
  // (3) comes from the instance without indices, which leaves just its Usb.
  for (const std::vector<int>& da : std::vector<std::vector<int>>{
           {1}, {1, 2}, {1, 2, 3}, {1, 2, 4}, {1, 2, 3, 1}, {2}, {2, 2}, {2, 2, 3}, {3}})
    EXPECT_TRUE(index.enthaelt(da)) << da.size();
  // These would appear if parts of neighbouring instances were mixed: (2, 2, 4) takes the 4 from
  // Usb 1, and (1, 2, 4, 1) the last 1 from below (1, 2, 3).
  for (const std::vector<int>& fehlt :
       std::vector<std::vector<int>>{{1, 3}, {2, 2, 4}, {1, 2, 4, 1}, {3, 2}, {4}})
    EXPECT_FALSE(index.enthaelt(fehlt)) << fehlt.size();
  // The first question for a level makes its wildcard copies, so the instances have to be
  // registered before it.
  EXPECT_TRUE(index.registriereIndex({1, 7, 3}, 0));
  index.registriereInstanz(RtInternalIdentifier("M", {5, 6}, 1));
  EXPECT_TRUE(index.enthaelt({1, 5, 6}));
  // The wildcard copies stand beside the prefixes they were made of; an
  // instance registered later gets none.
  EXPECT_TRUE(index.enthaelt({1, kAusQualifier, 3}));
  EXPECT_TRUE(index.enthaelt({1, kAusQualifier, 3, 1}));
  EXPECT_TRUE(index.enthaelt({2, kAusQualifier, 3}));
  EXPECT_FALSE(index.enthaelt({1, kAusQualifier, 6}));
  EXPECT_FALSE(index.registriereIndex({1, 9, 6}, 0));
  EXPECT_TRUE(index.registriereIndex({2, 2, 3}, -1));
  EXPECT_FALSE(index.registriereIndex({2, 9, 9}, 1));
  // Level 1 is the 9, and (1, 2, 3, 1) fits around it. The line below makes sure that the exact
  // prefix is still there.
  EXPECT_TRUE(index.registriereIndex({1, 2, 9, 1}, 1));
  EXPECT_TRUE(index.enthaelt({1, 2, 3}));
}

// setLargeMode attaches the filter only to a large interval: 1*50*1 = 50 positions stay without
// one, 1*50*3 = 150 get it. The interval keeps the pointer, so the index must outlive the walk.
TEST(FeldIndexMap, DrivesALargeIntervalToTheKnownInstances) {
  FeldIndexMap index;
  index.registriereInstanz(RtInternalIdentifier("F", {3, 1}, -2));
  index.registriereInstanz(RtInternalIdentifier("F", {7, 1}, -2));
  IterationInterval interval({-2, 1, 1}, {-2, 50, 1});
  interval.setLargeMode(&index);
  EXPECT_EQ(interval.getFilter(), nullptr);  // 50 positions: small, walked completely
  EXPECT_EQ(indizes(interval).size(), 50u);
  IterationInterval gross({-2, 1, 1}, {-2, 50, 3});
  gross.setLargeMode(&index);
  ASSERT_EQ(gross.getFilter(), &index);
  // The first value of each level entered from above is taken unasked; every
  // further value must be a known prefix.
  EXPECT_EQ(indizes(gross), (std::vector<Vec>{{-2, 1, 1}, {-2, 3, 1}, {-2, 7, 1}}));
}

struct SizeCase {
  Vec from, to;
  std::int64_t count;
  bool large;
};

// The count is the product of upper - lower + 1 over the levels, held at INT64_MAX instead of
// overflowing. A level from 5 to 3 counts as -1, so 10 * -1 * 10 * 2 gives -200, which is treated
// as large. The count is thus not the number of states a cursor yields.
TEST(IterationInterval, CountAndSizeLimit) {
  const SizeCase cases[] = {
      {{1, 1}, {10, 10}, 100, false},
      {{1, 1, 1}, {10, 10, 2}, 200, true},
      {{1, 5, 1}, {10, 4, 10}, 0, false},  // a count of 0 is left out of the product
      {{1, 5, 1, 1}, {10, 3, 10, 2}, -200, true},
      {{}, {}, 1, false},
      {{INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MAX, INT_MAX}, INT64_MAX, true},
  };
  for (const SizeCase& c : cases) {
    const IterationInterval i(c.from, c.to);
    EXPECT_EQ(i.count(), c.count);
    EXPECT_EQ(i.isLarge(), c.large);
  }
}

// A restriction to 0 changes nothing and succeeds, and a value outside the bounds fails. Inside
// them it sets both bounds, so level 1 goes from 1..5 to 3..3.
TEST(IterationInterval, RestrictAndBound) {
  IterationInterval i({-2, 1, 1}, {-2, 5, 9});
  EXPECT_TRUE(i.restrictLevel(1, 0));
  EXPECT_EQ(i.getFrom(), (Vec{-2, 1, 1}));
  EXPECT_FALSE(i.restrictLevel(1, 6));
  EXPECT_TRUE(i.restrictLevel(1, 3));
  EXPECT_EQ(i.getFrom(), (Vec{-2, 3, 1}));
  EXPECT_EQ(i.getTo(), (Vec{-2, 3, 9}));
  // Lowering reports false when nothing is left to lower: the level is already a single value, or,
  // as with 3 against 3 further down, the new bound is not smaller.
  EXPECT_FALSE(i.lowerUpperBound(1, 1));  // from == to
  EXPECT_TRUE(i.lowerUpperBound(2, 4));
  EXPECT_EQ(i.getTo()[2], 4);
  EXPECT_TRUE(i.lowerUpperBound(2, -7));  // never below from
  EXPECT_EQ(i.getTo()[2], 1);
  EXPECT_FALSE(IterationInterval({1}, {3}).lowerUpperBound(0, 3));

  IterationInterval j({-2, 1, 1}, {-2, 5, 9});
  // The list starts at level 1, behind the Usb: 2 fixes level 1, and 0 leaves level 2 open at
  // 1..9, which is why 10 fails afterwards.
  EXPECT_TRUE(j.restrictAll({2, 0}));
  EXPECT_EQ(j.getFrom(), (Vec{-2, 2, 1}));
  EXPECT_FALSE(j.restrictAll({2, 10}));
  EXPECT_THROW(j.restrictLevel(3, 1), std::out_of_range);
  j.setFrom(0, 4);
  j.setTo(0, 6);
  EXPECT_EQ(j.getFirstFrom(), 4);
  EXPECT_EQ(j.getFirstTo(), 6);
}

// Takes the lower bounds without looking at the upper ones, so an empty level 5..4 still gives 5.
// A text level gives 1.
TEST(IterationInterval, FirstState) {
  EXPECT_EQ(IterationInterval({-2, 2}, {-2, 4}).firstState().getIndizes(), (Vec{-2, 2}));
  EXPECT_EQ(IterationInterval({-2, 5, 1}, {-2, 4, 1}).firstState().getIndizes(), (Vec{-2, 5, 1}));
  EXPECT_EQ(IterationInterval({-2, -6, 5}, {-2, -6, 4}).firstState().getIndizes(), (Vec{-2, 1, 5}));
}

// The first value of the state becomes the Usb and the rest the indices. The text level -6 turns
// into -4, and the text moves into the qualifier: (-2, 3, -6) with "DE" gives Usb -2, indices (3,
// -4) and the name "DE".
TEST(IdentifierBuilders, MakeInternalIdentifierFromState) {
  const RtInternalIdentifier a = makeInternalIdentifier("/A/B", IterationState({-2, 3, -6}, "DE"));
  EXPECT_EQ(a.getUsb(), -2);
  EXPECT_EQ(a.getIndizes(), (Vec{3, -4}));
  ASSERT_TRUE(a.getQualifier().isName());
  EXPECT_EQ(a.getQualifier().getName(), "DE");
  // Only the first text level becomes -4; a given qualifier is kept.
  const RtInternalIdentifier b =
      makeInternalIdentifier("/A/B", IterationState({5, -6, -6}, "DE"), "Bez", IdentifierQualifier("Q"));
  EXPECT_EQ(b.getUsb(), 5);
  EXPECT_EQ(b.getIndizes(), (Vec{-4, -6}));
  EXPECT_EQ(b.getQualifier().getName(), "Q");
  EXPECT_EQ(b.getText(), "Bez");
  // A state without a text level drops its text, so no qualifier is made from "x".
  EXPECT_TRUE(makeInternalIdentifier("F", IterationState({-2, 1}, "x")).getQualifier().isEmpty());
}

// Each -1, the Usb included, takes the state's value at the same place and fixed values stay: (-1;
// -1, 4, -1) with (7, 8, 9, 10) gives (7, 8, 4, 10). Both bounds are equal, so this is a single
// position.
TEST(IdentifierBuilders, MakeIterationIntervalFromIdentifier) {
  const RtInternalIdentifier id("F", {-1, 4, -1}, -1);
  const auto i = makeIterationInterval(id, IterationState({7, 8, 9, 10}, "T"));
  EXPECT_EQ(i->getFrom(), (Vec{7, 8, 4, 10}));
  EXPECT_EQ(i->getTo(), (Vec{7, 8, 4, 10}));
  EXPECT_EQ(i->getText(), "T");
  // The Usb could be filled, but there is no state value for the first index.
  EXPECT_THROW(makeIterationInterval(id, IterationState({7}, "")), std::out_of_range);
}

// The range includes the start and excludes the end. An end past the vector is cut back, and a
// start equal to the size gives an empty result. A start beyond the size or behind the end throws,
// where the clamped form returns an empty vector.
TEST(IndexVektor, SliceAndHelpers) {
  EXPECT_EQ(sliceIndizes({1, 2, 3}, 1, 9), (Vec{2, 3}));
  EXPECT_EQ(sliceIndizes({1, 2, 3}, 0, 2), (Vec{1, 2}));
  EXPECT_EQ(sliceIndizes({1, 2, 3}, 3, 3), Vec{});
  expectMessage(
      [] {
        sliceIndizes({1, 2, 3}, 5, 6);
      },
      "Value for params i_from (5), i_to (6) and the size of input vector i_source (3) are incompatible.");
  expectMessage(
      [] {
        sliceIndizes({1, 2, 3}, 2, 1);
      },
      "Value for params i_from (2), i_to (1) and the size of input vector i_source (3) are incompatible.");
  EXPECT_THROW(sliceIndizes({1}, -1, 1), std::invalid_argument);
  EXPECT_EQ(sliceIndizesClamped({1, 2, 3}, 5, 6), Vec{});
  EXPECT_EQ(sliceIndizesClamped({1, 2, 3}, 2, 1), Vec{});
  EXPECT_EQ(sliceIndizesClamped({1, 2, 3}, 1, 2), Vec{2});
  EXPECT_EQ(indexOf({4, 5, 4}, 4), 0);
  EXPECT_EQ(indexOf({4, 5, 4}, 9), -1);
  EXPECT_EQ(parseIndexListe("1,-1,22"), (Vec{1, -1, 22}));
  // Blanks, empty entries and numbers too large for an int all end in the same exception type, so
  // callers need to catch only one.
  for (const char* bad : {"", "1,", "a", "1, 2", "99999999999"}) {
    EXPECT_THROW(parseIndexListe(bad), std::invalid_argument) << bad;
  }
  EXPECT_TRUE(equalFrom({1, 2, 3}, {9, 2, 3}, 1));
  EXPECT_FALSE(equalFrom({1, 2, 3}, {9, 2, 3}, 0));
  EXPECT_FALSE(equalFrom({1, 2, 3}, {1, 2}, 0));
  // A start at the end of both vectors is false, although there is nothing left that could differ.
  EXPECT_FALSE(equalFrom({1, 2}, {1, 2}, 2));
}

// With one bracket the text gives only indices and the Usb code is 1; with two, the first bracket
// is the Usb code. Wildcards are the places holding -1, counted from 0 without the Usb.
TEST(RtIdentifierPattern, ParseAndInstantiate) {
  const RtIdentifierPattern a = parseIdentifierPattern("3003304[-1,1]");
  EXPECT_EQ(a.name, "3003304");
  EXPECT_EQ(a.indizes, (Vec{-1, 1}));
  EXPECT_EQ(a.usbCode, 1);
  EXPECT_EQ(a.collectWildcards(), Vec{0});
  // The wildcard at place 0 takes the state's value at place 0, which is 4; the fixed 1 stays.
  const RtInternalIdentifier ia = a.instantiate({4}, 3);
  EXPECT_EQ(ia.getIndizes(), (Vec{4, 1}));
  EXPECT_EQ(ia.getUsb(), -2);  // Usb code 1: no Usb

  const RtIdentifierPattern b = parseIdentifierPattern("F[-1][2,-1,-1]");
  EXPECT_EQ(b.usbCode, -1);
  EXPECT_EQ(b.collectWildcards(), (Vec{1, 2}));
  EXPECT_EQ(b.instantiate({9, 8}, 5).getUsb(), 5);
  EXPECT_EQ(b.instantiate({9, 8}, 5).getIndizes(), (Vec{2, 8, -1}));  // position 2 outside the state
  // A Usb of 0 is not taken over even though the code asks for one, and -2 is set instead.
  EXPECT_EQ(b.instantiate({9, 8}, 0).getUsb(), -2);

  for (const char* bad : {"F", "F[1][2][3]", "F[x]", "F[1][y]", "F[]"}) {
    EXPECT_THROW(parseIdentifierPattern(bad), std::invalid_argument) << bad;
  }
}

TEST(IterationCursor, ManyLevelsWalkInOdometerOrder) {
  // Eight levels, past what a cursor keeps without the heap.
  const IterationInterval interval(Vec{-2, 1, 1, 1, 1, 1, 1, 1}, Vec{-2, 1, 1, 1, 1, 1, 2, 2});
  EXPECT_EQ(indizes(interval), (std::vector<Vec>{{-2, 1, 1, 1, 1, 1, 1, 1},
                                                 {-2, 1, 1, 1, 1, 1, 1, 2},
                                                 {-2, 1, 1, 1, 1, 1, 2, 1},
                                                 {-2, 1, 1, 1, 1, 1, 2, 2}}));
  // Bounds of unequal length walk the levels both have.
  EXPECT_EQ(indizes(IterationInterval(Vec{1, 1, 1, 1, 1, 1, 1}, Vec{1, 2})),
            (std::vector<Vec>{{1, 1}, {1, 2}}));
  EXPECT_EQ(IterationInterval(Vec{-2, 1, 1}, Vec{-2, 1, 1}).firstState(), IterationState({-2, 1, 1}, ""));
}

// A filter without entries would refuse whatever it is asked, so the position can appear only if
// it is taken unasked.
TEST(IterationCursor, ASinglePositionIsYieldedOnceWithoutAskingTheFilter) {
  struct Case {
    const char* what;
    Vec from, to;
  };
  const Case cases[] = {
      {"a generated rule's interval", {-2, 1, 1}, {-2, 1, 1}},
      {"one level", {7}, {7}},
      {"no levels", {}, {}},
      {"bounds of unequal length", {-2, 1, 1, 5}, {-2, 1}},
  };
  for (const Case& c : cases) {
    FakeFilter filter({});
    const IterationInterval interval(c.from, c.to, &filter, 0);
    IterationCursor cursor = IterationCursor::create(interval);
    ASSERT_TRUE(cursor.hasNext()) << c.what;
    const IterationCursor kopie = cursor;
    // The expected state is as long as the shorter bound: (-2, 1, 1, 5) with (-2, 1) gives (-2,
    // 1).
    const Vec erwartet(c.from.begin(),
                       c.from.begin() + static_cast<std::ptrdiff_t>(std::min(c.from.size(), c.to.size())));
    EXPECT_EQ(cursor.next(), IterationState(erwartet, "")) << c.what;
    EXPECT_FALSE(cursor.hasNext()) << c.what;
    expectMessage([&] { cursor.next(); }, "NoSuchElement");
    EXPECT_TRUE(filter.fragen.empty()) << c.what;
    // A copy taken before the step still has the position.
    IterationCursor zweite(kopie, interval);
    EXPECT_EQ(zweite.next(), IterationState(erwartet, "")) << c.what;
    EXPECT_FALSE(zweite.hasNext()) << c.what;
  }
  // A single position on a text level takes the fixed text.
  IterationInterval text(Vec{-2, -6}, Vec{-2, -6});
  text.setText("DE");
  EXPECT_EQ(alle(text), (std::vector<IterationState>{IterationState({-2, -6}, "DE")}));
}

// The second value decides only when the first is equal, so (1, 5) comes before (2, 0) although it
// ends later.
TEST(IndexInterval, OrderAndClear) {
  IndexInterval a(1, 5);
  EXPECT_TRUE(a.istBereich());
  EXPECT_TRUE(IndexInterval(1, 5) < IndexInterval(2, 0));
  EXPECT_TRUE(IndexInterval(1, 4) < IndexInterval(1, 5));
  a.clear();
  EXPECT_EQ(a, IndexInterval(0, 0));
}

}  // namespace
}  // namespace briselrules_35_0

namespace briselrules_35_0 {
namespace {

// An empty level makes the whole interval empty, wherever it stands. The cursor has to see that at
// the start, or it would run through up to 100000 outer values to yield nothing.
TEST(IterationCursor, AnEmptyInnerLevelEndsTheIntervalWithoutVisitingTheOuterValues) {
  struct Case {
    const char* what;
    Vec from, to;
  };
  const Case cases[] = {
      {"empty innermost level", {1, 2}, {100000, 1}},
      {"empty middle level", {1, 5, 1}, {100000, 4, 100000}},
      {"empty level under a fixed Usb", {-2, 1, 3}, {-2, 100000, 2}},
  };
  for (const Case& c : cases) {
    // Without the shortcut the filter would be asked for every outer value
    // but the first.
    FakeFilter filter({});
    const IterationInterval interval(c.from, c.to, &filter, 0);
    IterationCursor cursor(interval);
    EXPECT_FALSE(cursor.hasNext()) << c.what;
    // An empty result alone would not show the difference, as a full walk ends with the same
    // answer; the number of questions does.
    EXPECT_TRUE(filter.fragen.empty()) << c.what << ": " << filter.fragen.size() << " questions";
  }
  // The text of a template: an outer range of twenty million over an empty
  // inner one.
  const IterationState state({3, 2, 1, 0, -6}, "DE");
  // The part 2-1 has its upper value below its lower one, which makes the inner level empty.
  const auto interval = makeIterationInterval(parseTemplateText("x@1-20000000@2-1"), state);
  EXPECT_FALSE(IterationCursor(*interval).hasNext());
}

}  // namespace
}  // namespace briselrules_35_0
