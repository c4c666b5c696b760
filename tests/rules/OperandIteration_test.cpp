/*
 * Checks how an operand with open levels, combined with an iteration state, expands into concrete
 * identifiers, and how recorded data narrows that expansion. Level 0 is the usb and the index
 * levels follow from 1; an index given as -1 takes the value at the same position of the state.
 * FakeZustand plays the recorded data: a test fills its members first and then passes it to the
 * operand. NestedIteration wraps an outer operand around a list of inner ones and hands its
 * current indices down to them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rules/engine/OperandIteration.h"
#include "rules/engine/RtIdentifierTemplate.h"
#include "tests/support/FakeZustand.h"

namespace briselrules_35_0 {
namespace {

using Builder = RtIdentifierTemplateBuilder;
using Vec = std::vector<int>;
using ust_test::FakeZustand;

// Walks a separate cursor, so op itself does not move and can be walked again. hasNext is asked
// before the first step, which makes an empty interval give an empty vector.
std::vector<RtInternalIdentifier> alle(const OperandIteration& op) {
  std::vector<RtInternalIdentifier> out;
  for (OperandCursor c = op.cursor(); c.hasNext();) out.push_back(c.naechsterIdentifier());
  return out;
}

// Unlike the overload above, this advances n itself, so n stands at its end afterwards. The end is
// reported by a marker identifier, which istEnde has to recognise before path and indices are
// read.
std::vector<std::pair<std::string, Vec>> alle(NestedIteration& n) {
  std::vector<std::pair<std::string, Vec>> out;
  for (RtInternalIdentifier id = n.naechsterIdentifier(); !NestedIteration::istEnde(id);
       id = n.naechsterIdentifier()) {
    out.emplace_back(id.getPath(), id.getIndizes());
  }
  return out;
}

// An empty mask counts as fully set. In {true, false, false} position 1 is inactive, yet position
// 2 is active although its entry is false: the last bit has its own query, maskeLetztesBitGesetzt.
TEST(EbenenMaske, Queries) {
  EXPECT_TRUE(maskeLetztesBitGesetzt({}));
  EXPECT_TRUE(maskeLetztesBitGesetzt({false, true}));
  EXPECT_FALSE(maskeLetztesBitGesetzt({true, false}));
  EXPECT_TRUE(maskeAktiv({}, 3));
  EXPECT_TRUE(maskeAktiv({true, false, false}, 0));
  EXPECT_FALSE(maskeAktiv({true, false, false}, 1));
  EXPECT_TRUE(maskeAktiv({true, false, false}, 2));  // the last position and beyond
  EXPECT_TRUE(maskeAktiv({true, false, false}, 5));
}

TEST(OperandIteration, FromTemplateResolvesEveryInstance) {
  // Level 1 is -1 and becomes 4 from the state {-2, 4}; level 2 runs from 1 to 3. That gives 1 * 3
  // = 3 instances, with level 2 as the only open one.
  const RtIdentifierTemplate t =
      Builder().name("F").flag(1).usb(-2).index(-1).index(1, 3).bezeichnung("B").baue();
  const OperandIteration op(t, IterationState({-2, 4}, ""));
  EXPECT_EQ(op.anzahl(), 3);
  EXPECT_EQ(op.ebenen(), 3u);
  EXPECT_TRUE(op.isFeldname());
  EXPECT_FALSE(op.istOffen(1));
  EXPECT_TRUE(op.istOffen(2));
  // Level 3 lies behind the operand's three levels 0 to 2 and is answered with false, not with an
  // error.
  EXPECT_FALSE(op.istOffen(3));
  EXPECT_FALSE(op.usbOffen());
  const RtInternalIdentifier erster = op.ersterIdentifier();
  EXPECT_EQ(erster.getIndizes(), (Vec{4, 1}));
  EXPECT_EQ(erster.getText(), "B");
  std::vector<Vec> indizes;
  for (const RtInternalIdentifier& id : alle(op)) indizes.push_back(id.getIndizes());
  EXPECT_EQ(indizes, (std::vector<Vec>{{4, 1}, {4, 2}, {4, 3}}));
}

TEST(OperandIteration, FromIdentifierKeepsQualifierAndText) {
  // An identifier's -1 is filled from the state too: {-1, 2} with {-2, 7} gives {7, 2}. The
  // state's text goes to the interval, while the produced identifier keeps its own text and
  // qualifier.
  const RtInternalIdentifier id("/A/F", {-1, 2}, -2, "Bez", IdentifierQualifier("DE"));
  const OperandIteration op(id, IterationState({-2, 7}, "T"));
  EXPECT_FALSE(op.isFeldname());
  EXPECT_EQ(op.getIntervall().getText(), "T");
  const RtInternalIdentifier erster = op.ersterIdentifier();
  EXPECT_EQ(erster.getIndizes(), (Vec{7, 2}));
  EXPECT_EQ(erster.getQualifier().getName(), "DE");
  EXPECT_EQ(erster.getText(), "Bez");
}

TEST(OperandIteration, EmptyIntervalHasNoFirstIdentifier) {
  const OperandIteration op(Builder().name("F").usb(-2).index(3, 2).baue(), IterationState({-2}, ""));
  EXPECT_EQ(op.anzahl(), 0);
  // The range 3 to 2 is empty. Asking for the first identifier throws, whereas a cursor over the
  // same operand simply has nothing to deliver.
  try {
    op.ersterIdentifier();
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "NoSuchElement");
  }
  EXPECT_TRUE(alle(op).empty());
}

TEST(OperandIteration, BegrenzeNachDatenNarrowsOpenLevelsToTheData) {
  FakeZustand zustand;
  // One highest value per level, 3 for the usb, then 4 and 9. The bound of 2 for F competes with
  // the 9 on the last level.
  zustand.hoechste = {3, 4, 9};
  zustand.grenzen["F"] = 2;
  const RtIdentifierTemplate t = Builder().name("F").flag(1).usb(1, 10).index(1, 10).index(1, 10).baue();
  struct Case {
    const char* what;
    EbenenMaske maske;
    std::size_t start;
    bool ergebnis;
    Vec to;
  };
  // For this operand the last level follows the mask's last bit and takes the bound of F, so the
  // first case ends at 2 and not at 9. In the third case level 0 drops to 3, level 1 stays at 10
  // because its bit is cleared, and the last level stays at 10 because the last bit is false. The
  // return value tells whether a level was subject to narrowing.
  const Case cases[] = {
      {"all levels; the last by the instance bound", {}, 0, true, {3, 4, 2}},
      {"from level 1 on", {}, 1, true, {10, 4, 2}},
      {"mask clears level 1 and the last bit", {true, false, false}, 0, true, {3, 10, 10}},
      {"nothing to narrow", {false, false, false}, 0, false, {10, 10, 10}},
  };
  for (const Case& c : cases) {
    // Narrowing changes the operand in place, so each case starts from a fresh one.
    OperandIteration op(t, IterationState());
    EXPECT_EQ(op.begrenzeNachDaten(zustand, c.maske, c.start), c.ergebnis) << c.what;
    EXPECT_EQ(op.getIntervall().getTo(), c.to) << c.what;
  }
  // A path operand's last level is narrowed like the others.
  OperandIteration pfad(Builder().name("/A/F").usb(1, 10).index(1, 10).index(1, 10).baue(), IterationState());
  EXPECT_TRUE(pfad.begrenzeNachDaten(zustand, {}, 0));
  EXPECT_EQ(pfad.getIntervall().getTo(), (Vec{3, 4, 9}));
  // Never below from.
  OperandIteration op(Builder().name("/A/F").usb(5, 10).baue(), IterationState());
  // The data's highest usb is 3 but the range starts at 5, so the upper end stops at 5 and one
  // value remains instead of an empty range.
  EXPECT_TRUE(op.begrenzeUsb(zustand));
  EXPECT_EQ(op.getIntervall().getTo(), Vec{5});
}

TEST(OperandIteration, FilterOnlyForLargeIntervals) {
  FakeZustand zustand;
  // Ten instances get no filter, 200 do. The filter is the state's own feldIndex, compared by
  // address, so the state has to outlive the operand's use of it.
  OperandIteration klein(Builder().name("F").usb(-2).index(1, 10).baue(), IterationState());
  klein.setzeFilter(zustand);
  EXPECT_EQ(klein.getIntervall().getFilter(), nullptr);
  OperandIteration gross(Builder().name("F").usb(-2).index(1, 200).baue(), IterationState());
  gross.setzeFilter(zustand);
  EXPECT_EQ(gross.getIntervall().getFilter(), &zustand.feldIndex);
}

TEST(OperandIteration, HatEingeschraenkteEbene) {
  // Index 1 is open from 1 to 5 and index 2 is fixed. A 3 on the fixed level does not count, a 2
  // on the open one does, and a single such identifier in the list is enough.
  const OperandIteration op(Builder().name("F").usb(-2).index(1, 5).index(1).baue(), IterationState());
  EXPECT_FALSE(op.hatEingeschraenkteEbene({RtInternalIdentifier("F", {0, 3}, 0)}));
  EXPECT_TRUE(op.hatEingeschraenkteEbene(
      {RtInternalIdentifier("F", {0, 3}, 0), RtInternalIdentifier("F", {2, 0}, 0)}));
  EXPECT_FALSE(op.hatEingeschraenkteEbene({RtInternalIdentifier("F", {}, 0)}));  // short identifier
}

TEST(OperandIteration, IstNichtAuswertbar) {
  const RtIdentifierTemplate t = Builder().name("F").flag(1).usb(-2).index(1).index(1).baue();
  const IterationState s({-2, 1, 1}, "");
  FakeZustand zustand;
  EXPECT_TRUE(OperandIteration(t, s).istNichtAuswertbar(zustand, false));  // no record of F
  zustand.instanzen["F"] = {RtInternalIdentifier("F", {0, 0}, 0)};
  EXPECT_FALSE(OperandIteration(t, s).istNichtAuswertbar(zustand, true));
  // One question after two calls: without a record of F the first call answered on its own. The
  // second passed on the resolved identifier together with its bool argument.
  ASSERT_EQ(zustand.gefragt.size(), 1u);
  EXPECT_EQ(zustand.gefragt[0].first, RtInternalIdentifier("F", {1, 1}, -2));
  EXPECT_TRUE(zustand.gefragt[0].second);
  zustand.nichtAuswertbar.insert(RtInternalIdentifier("F", {1, 1}, -2));
  EXPECT_TRUE(OperandIteration(t, s).istNichtAuswertbar(zustand, false));

  // The embedded template of a semantic qualifier is tested as well.
  const RtIdentifierTemplate mitQualifier = Builder()
                                                .name("G")
                                                .flag(1)
                                                .usb(-2)
                                                .index(1)
                                                .semantic(Builder().name("Q").flag(1).usb(-2).index(1).baue())
                                                .baue();
  // G alone is not enough: as long as Q has no record, the whole operand counts as not evaluable.
  zustand.instanzen["G"] = {RtInternalIdentifier("G", {0}, 0)};
  EXPECT_TRUE(OperandIteration(mitQualifier, s).istNichtAuswertbar(zustand, false));  // no record of Q
  zustand.instanzen["Q"] = {RtInternalIdentifier("Q", {0}, 0)};
  EXPECT_FALSE(OperandIteration(mitQualifier, s).istNichtAuswertbar(zustand, false));
}

TEST(NestedIteration, OuterStatesThenOperandsInTurn) {
  const RtIdentifierTemplate aussen = Builder().name("X").usb(-2).index(1, 2).baue();
  const std::vector<RtIdentifierTemplate> operanden = {Builder().name("A").usb(-2).index(-1).baue(),
                                                       Builder().name("B").usb(-2).index(-1).baue()};
  // The 9 never shows up in the results, because the outer index replaces it before the operands
  // are resolved. anzahl is 2 although four identifiers follow, since the operands are not counted
  // in.
  NestedIteration n(aussen, operanden, IterationState({-2, 9}, ""));
  EXPECT_EQ(n.anzahl(), 2);
  const std::vector<std::pair<std::string, Vec>> expected = {{"A", {1}}, {"B", {1}}, {"A", {2}}, {"B", {2}}};
  EXPECT_EQ(alle(n), expected);
  EXPECT_TRUE(NestedIteration::istEnde(n.naechsterIdentifier()));  // stays at the end
}

TEST(NestedIteration, OperandsWithSeveralInstancesAndCopies) {
  const RtIdentifierTemplate aussen = Builder().name("X").usb(-2).index(1, 2).baue();
  const std::vector<RtIdentifierTemplate> operanden = {
      Builder().name("A").usb(-2).index(-1).index(1, 2).baue()};
  NestedIteration n(aussen, operanden, IterationState({-2, 1}, ""));
  // Moves into the middle of the first operand, so that the copies must take over a position and
  // not just the definition. n is then walked to its end first; a copy sharing its cursors would
  // find nothing left.
  n.naechsterIdentifier();  // A {1, 1}
  NestedIteration kopie(n);
  NestedIteration zugewiesen(aussen, {}, IterationState({-2, 1}, ""));
  zugewiesen = n;
  const std::vector<std::pair<std::string, Vec>> rest = {{"A", {1, 2}}, {"A", {2, 1}}, {"A", {2, 2}}};
  EXPECT_EQ(alle(n), rest);
  EXPECT_EQ(alle(kopie), rest);  // the copy walks its own operands
  EXPECT_EQ(alle(zugewiesen), rest);
}

TEST(NestedIteration, EmptyOuterIntervalThrowsNoSuchElement) {
  const RtIdentifierTemplate aussen = Builder().name("X").usb(-2).index(2, 1).baue();
  try {
    // The exception already comes from the constructor, before any identifier is requested.
    NestedIteration n(aussen, {}, IterationState({-2}, ""));
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "NoSuchElement");
  }
}

TEST(NestedIteration, BegrenzeNachDatenRestartsOnTheNarrowedOuterInterval) {
  FakeZustand zustand;
  zustand.hoechste = {1, 2, 1};
  const RtIdentifierTemplate aussen = Builder().name("X").usb(-2).index(1, 5).baue();
  const std::vector<RtIdentifierTemplate> operanden = {
      Builder().name("/A").usb(-2).index(-1).index(1, 4).baue()};
  NestedIteration n(aussen, operanden, IterationState({-2, 1}, ""));
  // This step is discarded by the narrowing below, which starts again at {1, 1}. The outer range 1
  // to 5 shrinks to 2 by hoechste[1], and the operand's 1 to 4 shrinks to 1 by hoechste[2],
  // leaving two identifiers.
  n.naechsterIdentifier();
  n.begrenzeNachDaten(zustand, {});
  const std::vector<std::pair<std::string, Vec>> expected = {{"/A", {1, 1}}, {"/A", {2, 1}}};
  EXPECT_EQ(alle(n), expected);
  EXPECT_TRUE(n.istNichtAuswertbar(zustand, false));  // nothing recorded for /A
}

}  // namespace
}  // namespace briselrules_35_0
