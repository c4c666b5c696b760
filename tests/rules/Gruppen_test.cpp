/*
 * Checks how the enclosing groups of an instance are derived from its path, and how a set of
 * relevant instances is tested against a given one. The walk hands its groups to a callback, and
 * gruppenVon collects them so that whole sequences can be compared. The relevance table runs with
 * and without mitGruppen, because the groups above a relevant instance count only when that flag
 * is set.
 */
#include "rules/engine/internal/Gruppen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using briselrules_35_0::RtInternalIdentifier;
using briselrules_35_0::internal::fuerJedeGruppe;
using briselrules_35_0::internal::kMaxGruppentiefe;
using briselrules_35_0::internal::RelevanteInstanzen;

// Keeps the groups in the order the callback receives them, which the tests compare. The result is
// empty when the instance has no enclosing group.
std::vector<RtInternalIdentifier> gruppenVon(const RtInternalIdentifier& instanz) {
  std::vector<RtInternalIdentifier> gruppen;
  fuerJedeGruppe(instanz, [&](const RtInternalIdentifier& g) { gruppen.push_back(g); });
  return gruppen;
}

// Segments are numbered from the outside, so tiefePfad(2) is "/S0/S1" and a shorter result is a
// prefix of a longer one. The depth test needs this: n levels above tiefePfad(40) lies
// tiefePfad(40 - n).
std::string tiefePfad(int segmente) {
  std::string pfad;
  for (int i = 0; i < segmente; ++i) pfad += "/S" + std::to_string(i);
  return pfad;
}

// Each step drops one path segment and the last index and keeps the Usb: /A/B/C with (1, 2, 3)
// gives /A/B with (1, 2), then /A with (1). A path of one level, or an empty one, calls the
// callback not once.
TEST(Gruppen, WalkVisitsEachEnclosingGroupInnermostFirst) {
  struct Fall {
    RtInternalIdentifier instanz;
    std::vector<RtInternalIdentifier> gruppen;
  };
  const Fall faelle[] = {
      {RtInternalIdentifier("/A/B/C", {1, 2, 3}, 4),
       {RtInternalIdentifier("/A/B", {1, 2}, 4), RtInternalIdentifier("/A", {1}, 4)}},
      // Fewer indices than levels: the upper groups have none.
      {RtInternalIdentifier("/A/B/C", {7}, -2),
       {RtInternalIdentifier("/A/B", {}, -2), RtInternalIdentifier("/A", {}, -2)}},
      {RtInternalIdentifier("/A", {1}, -2), {}},
      {RtInternalIdentifier("", {1}, -2), {}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(gruppenVon(f.instanz), f.gruppen) << f.instanz.getPath();
}

TEST(Gruppen, WalkEndsAtItsDepthBound) {
  ASSERT_EQ(kMaxGruppentiefe, 32u);
  // A name without "/" is its own parent: the walk stops at the bound.
  const std::vector<RtInternalIdentifier> eigene = gruppenVon(RtInternalIdentifier("A", {1, 2}, 3));
  ASSERT_EQ(eigene.size(), 32u);
  // Only the indices change here: (1, 2) becomes (1), then (), and from there on stays empty up to
  // the bound.
  EXPECT_EQ(eigene[0], RtInternalIdentifier("A", {1}, 3));
  EXPECT_EQ(eigene[1], RtInternalIdentifier("A", {}, 3));
  EXPECT_EQ(eigene[31], RtInternalIdentifier("A", {}, 3));
  // 40 levels: the 32 innermost groups, down to 8 levels.
  const std::vector<RtInternalIdentifier> tief = gruppenVon(RtInternalIdentifier(tiefePfad(40), {}, -2));
  ASSERT_EQ(tief.size(), 32u);
  EXPECT_EQ(tief.front().getPath(), tiefePfad(39));
  // 40 - 32 = 8, so the groups of 7 levels and fewer are not reached.
  EXPECT_EQ(tief.back().getPath(), tiefePfad(8));
  // 33 levels have exactly 32 groups above them.
  const std::vector<RtInternalIdentifier> genau = gruppenVon(RtInternalIdentifier(tiefePfad(33), {}, -2));
  ASSERT_EQ(genau.size(), 32u);
  EXPECT_EQ(genau.back().getPath(), tiefePfad(1));
}

// The set entry is the pattern and the asked instance the value: A with (1, 0) covers (1, 4) but
// not (2, 1), nor (1), which has too few indices. With groups, /G/H/F with (2, 1, 1) also covers
// /G/H with (2, 1) and /G with (2).
TEST(Gruppen, RelevantInstancesArePatternsByPath) {
  const std::set<RtInternalIdentifier> relevant{RtInternalIdentifier("A", {1, 0}, -2),
                                                RtInternalIdentifier("U", {1, 1}, 0),
                                                RtInternalIdentifier("/G/H/F", {2, 1, 1}, -2)};
  const std::set<RtInternalIdentifier> leer;
  struct Fall {
    const std::set<RtInternalIdentifier>* relevant;
    bool mitGruppen;
    RtInternalIdentifier instanz;
    bool enthalten;
  };
  const Fall faelle[] = {
      // None given, or none at all: every instance counts.
      {nullptr, false, RtInternalIdentifier("X", {9, 9}, 3), true},
      {nullptr, true, RtInternalIdentifier("X", {9, 9}, 3), true},
      {&leer, false, RtInternalIdentifier("X", {9, 9}, 3), true},
      {&leer, true, RtInternalIdentifier("/G/H", {1}, -2), true},
      // Index 0 and Usb 0 stand for any.
      {&relevant, false, RtInternalIdentifier("A", {1, 4}, -2), true},
      {&relevant, false, RtInternalIdentifier("A", {2, 1}, -2), false},
      {&relevant, false, RtInternalIdentifier("A", {1, 4}, 2), false},
      {&relevant, false, RtInternalIdentifier("A", {1}, -2), false},
      {&relevant, false, RtInternalIdentifier("U", {1, 1}, 7), true},
      {&relevant, false, RtInternalIdentifier("U", {1, 2}, 7), false},
      {&relevant, false, RtInternalIdentifier("B", {1, 1}, -2), false},
      {&relevant, false, RtInternalIdentifier("/G/H/F", {2, 1, 1}, -2), true},
      // The groups above a relevant instance, only where names are paths.
      {&relevant, false, RtInternalIdentifier("/G/H", {2, 1}, -2), false},
      {&relevant, true, RtInternalIdentifier("/G/H", {2, 1}, -2), true},
      {&relevant, true, RtInternalIdentifier("/G", {2}, -2), true},
      {&relevant, true, RtInternalIdentifier("/G/H", {1, 1}, -2), false},
      {&relevant, true, RtInternalIdentifier("/G", {3}, -2), false},
  };
  for (const Fall& f : faelle) {
    const RelevanteInstanzen relevante(f.relevant, f.mitGruppen);
    // True for the null pointer and for the empty set alike: an empty set means no restriction,
    // not that nothing is relevant.
    EXPECT_EQ(relevante.alle(), f.relevant != &relevant) << f.instanz.getPath();
    EXPECT_EQ(relevante.enthaelt(f.instanz), f.enthalten)
        << f.instanz.getPath() << ::testing::PrintToString(f.instanz.getIndizes()) << " Usb "
        << f.instanz.getUsb() << (f.mitGruppen ? " with groups" : "");
  }
}

}  // namespace
