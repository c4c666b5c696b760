/*
 * Pins down the value behaviour of the external and internal identifiers and of the qualifier an
 * internal one can carry. Equality and order come first, since both identifier types are kept in
 * sets and their orders differ. Matching, specializing, replacing an index and going to the parent
 * follow, where 0 acts as a wildcard in matching and specializing. The last test covers copying,
 * moving and ordering of the qualifier. Most rules are tables of cases whose text names the
 * failing row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/RtInternalIdentifier.h"
#include "tests/support/FakeMetaIndizes.h"

namespace briselrules_35_0 {
namespace {

using Ext = RtExternalIdentifier;
using Int = RtInternalIdentifier;

TEST(RtExternalIdentifier, ConstructorsAndCloneKeepNameIndicesUsb) {
  const Ext a("3003304", 1, 2, -2);
  EXPECT_EQ(a.getName(), "3003304");
  // The parentheses around the braced vector keep the macro from splitting it at its comma.
  EXPECT_EQ(a.getIndizes(), (std::vector<int>{1, 2}));
  EXPECT_EQ(a.getUsb(), -2);
  const IIdentifier& viaInterface = a;
  const Ext b(viaInterface);
  EXPECT_EQ(a, b);
  // clone() returns a raw pointer that the caller owns, so it goes straight into a unique_ptr.
  std::unique_ptr<IIdentifier> c(viaInterface.clone());
  EXPECT_EQ(Ext(*c), a);
  Ext d = a;
  d.setUsb(3);
  d.setIndizes({4});
  EXPECT_EQ(d.getUsb(), 3);
  EXPECT_EQ(d.getIndizes(), std::vector<int>{4});
  // Changing the copy d must leave a as it was, otherwise the two would still be equal here.
  EXPECT_NE(d, a);
}

struct OrderCase {
  const char* what;
  Ext lhs;
  Ext rhs;
  bool less;     // lhs < rhs
  bool greater;  // rhs < lhs
};

// Name, then Usb, then indices: ("A", Usb 1, index 9) comes before ("A", Usb 2, index 1), because
// the indices are looked at only when the Usb is equal.
TEST(RtExternalIdentifier, OrderIsNameThenUsbThenIndices) {
  const OrderCase cases[] = {
      {"name decides before length", Ext("B", {1}, 1), Ext("AA", {1}, 1), false, true},
      {"name decides before usb", Ext("A", {1}, 9), Ext("B", {1}, 1), true, false},
      {"usb before indices", Ext("A", {9}, 1), Ext("A", {1}, 2), true, false},
      {"indices lexicographic", Ext("A", {1, 9}, 1), Ext("A", {2, 1}, 1), true, false},
      {"shorter vector first", Ext("A", {1}, 1), Ext("A", {1, 1}, 1), true, false},
      {"equal", Ext("A", {1, 2}, -2), Ext("A", {1, 2}, -2), false, false},
  };
  for (const OrderCase& c : cases) {
    EXPECT_EQ(c.lhs < c.rhs, c.less) << c.what;
    // Both directions are checked because a set treats two values as the same element when neither
    // is less. The "equal" row needs false twice.
    EXPECT_EQ(c.rhs < c.lhs, c.greater) << c.what;
  }
}

TEST(RtExternalIdentifier, SetTurnsIntoPointersToItsElements) {
  const std::set<Ext> ids{Ext("A", 1, 1, -2), Ext("B", 1, 1, -2)};
  const IIdentifierSet view = zeigerMenge(ids);
  ASSERT_EQ(view.size(), 2u);
  // Looks each pointed-to identifier up by value, through a copy made from the interface. The view
  // holds pointers only, so ids has to live as long as it is used.
  for (const IIdentifier* p : view) EXPECT_EQ(ids.count(Ext(*p)), 1u);
}

struct IntOrderCase {
  const char* what;
  Int lhs;
  Int rhs;
  bool less;
  bool greater;
};

// Length is compared before content, so "B" comes before "AA". Code that walks a set of internal
// identifiers gets another order than with external ones and must not mix the two.
TEST(RtInternalIdentifier, OrderIsPathLengthFirstUnlikeExternal) {
  const IntOrderCase cases[] = {
      {"shorter path first although greater bytes", Int("B", {1}, 1), Int("AA", {1}, 1), true, false},
      {"same length: bytes", Int("AB", {1}, 9), Int("AC", {1}, 1), true, false},
      {"usb before indices", Int("A", {9}, 1), Int("A", {1}, 2), true, false},
      {"indices lexicographic", Int("A", {1, 9}, 1), Int("A", {2, 1}, 1), true, false},
      {"shorter vector first", Int("A", {1}, 1), Int("A", {1, 1}, 1), true, false},
      {"qualifier and text ignored", Int("A", {1}, 1, "x", IdentifierQualifier("Q")), Int("A", {1}, 1), false,
       false},
  };
  for (const IntOrderCase& c : cases) {
    EXPECT_EQ(c.lhs < c.rhs, c.less) << c.what;
    EXPECT_EQ(c.rhs < c.lhs, c.greater) << c.what;
  }
  EXPECT_TRUE(Ext("AA", {1}, 1) < Ext("B", {1}, 1));  // the external order differs
}

// Equality and order both leave out qualifier and text, so they agree with each other. The price
// is that a set keeps just one of such identifiers, and the qualifier of the other is lost.
TEST(RtInternalIdentifier, DifferOnlyInQualifierAreOneSetElement) {
  const Int a("/A/B", {1, 2}, -2, "", IdentifierQualifier("DE"));
  const Int b("/A/B", {1, 2}, -2, "text", IdentifierQualifier("AT"));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
  const std::set<Int> s{a, b};
  EXPECT_EQ(s.size(), 1u);
}

// The state vector carries the Usb in front: (5, 1, 2) means Usb 5 and indices (1, 2). The
// constructor with a separate Usb argument takes the indices alone.
TEST(RtInternalIdentifier, StateConstructorSplitsUsbFromIndices) {
  const Int id("/A", std::vector<int>{5, 1, 2}, "t", IdentifierQualifier());
  EXPECT_EQ(id.getUsb(), 5);
  EXPECT_EQ(id.getIndizes(), (std::vector<int>{1, 2}));
  EXPECT_EQ(id.getText(), "t");
}

struct MatchCase {
  const char* what;
  Int pattern;
  Int other;
  bool matches;
};

// The wildcard works in one direction: a 0 in the pattern accepts any value, while a 0 in the
// other identifier is an ordinary value that a fixed 1 does not match. The number of indices must
// be equal even where the pattern has zeros.
TEST(RtInternalIdentifier, MatchesTreatsZeroAsAny) {
  const MatchCase cases[] = {
      {"any usb and first index", Int("F", {0, 2}, 0), Int("F", {7, 2}, 5), true},
      {"fixed index differs", Int("F", {0, 2}, 0), Int("F", {7, 3}, 5), false},
      {"more indices", Int("F", {0, 2}, 0), Int("F", {7, 2, 1}, 5), false},
      {"usb differs", Int("F", {0, 2}, 4), Int("F", {7, 2}, 5), false},
      {"usb equal", Int("F", {0, 2}, 5), Int("F", {7, 2}, 5), true},
      {"path differs", Int("G", {0, 2}, 0), Int("F", {7, 2}, 5), false},
      {"zero in other is not any", Int("F", {1, 2}, 0), Int("F", {0, 2}, 5), false},
  };
  for (const MatchCase& c : cases) EXPECT_EQ(c.pattern.matches(c.other), c.matches) << c.what;
}

// The meta data says level 0 has at most 1 instance and level 1 at most 20. A pattern 1 against a
// 0 is accepted on level 0, where 1 is the only possible index, but not on level 1, where 0 could
// mean another one.
TEST(RtInternalIdentifier, MatchesWithMetaAcceptsOneAgainstAnyOnSingleInstanceLevel) {
  const ust_test::FakeMetaIndizes meta({1, 20});
  const MatchCase cases[] = {
      {"plain match needs no meta", Int("F", {0, 2}, 0), Int("F", {7, 2}, 5), true},
      {"1 against 0 where max is 1", Int("F", {1, 2}, 0), Int("F", {0, 2}, 5), true},
      {"1 against 0 where max is 20", Int("F", {1, 1}, 0), Int("F", {1, 0}, 5), false},
      {"2 against 0", Int("F", {2, 2}, 0), Int("F", {0, 2}, 5), false},
      {"1 against 3", Int("F", {1, 2}, 0), Int("F", {3, 2}, 5), false},
  };
  for (const MatchCase& c : cases) EXPECT_EQ(c.pattern.matchesWithMeta(c.other, meta), c.matches) << c.what;
  // A level beyond the meta list is not accepted (and not read out of bounds).
  EXPECT_FALSE(Int("F", {1, 1, 1}, 0).matchesWithMeta(Int("F", {1, 1, 0}, 0), meta));
  // Paths are translated to the unique name first.
  meta.gefragt.clear();
  // The recorded questions were cleared first, so the list below holds this call alone and shows
  // that one lookup was enough.
  EXPECT_TRUE(Int("/A/F", {1}, 0).matchesWithMeta(Int("/A/F", {0}, 0), meta));
  EXPECT_EQ(meta.gefragt, std::vector<std::string>{"U/A/F"});
}

// Zeros are filled from the other side: (0, 2) with Usb 0 and (7, 0) with Usb 5 give (7, 2) with
// Usb 5. Text and qualifier come from the pattern. Two different fixed values or unequal index
// counts give no result.
TEST(RtInternalIdentifier, SpecializeFillsAnyEntries) {
  const Int pattern("F", {0, 2}, 0, "t", IdentifierQualifier("Q"));
  const auto a = pattern.specialize(Int("F", {7, 0}, 5));
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->getUsb(), 5);
  EXPECT_EQ(a->getIndizes(), (std::vector<int>{7, 2}));
  EXPECT_EQ(a->getText(), "t");
  EXPECT_TRUE(a->getQualifier().isName());
  EXPECT_FALSE(pattern.specialize(Int("F", {7, 3}, 5)).has_value());
  EXPECT_FALSE(pattern.specialize(Int("F", {7}, 5)).has_value());           // fewer indices
  EXPECT_FALSE(Int("F", {0}, 4).specialize(Int("F", {7}, 5)).has_value());  // fixed usb differs
  // Zeros in the argument are accepted too, so a pattern that is already fixed comes back
  // unchanged.
  const auto same = Int("F", {3}, 4).specialize(Int("F", {0}, 0));
  ASSERT_TRUE(same.has_value());
  EXPECT_EQ(*same, Int("F", {3}, 4));
}

// Positions count from 0 and leave the Usb out, so 1 is the last valid one for two indices and 2
// throws.
TEST(RtInternalIdentifier, WithIndexReplacesOneAndClearsQualifier) {
  const Int id("F", {1, 2}, 3, "t", IdentifierQualifier("Q"));
  const Int w = id.withIndex(1, 9);
  EXPECT_EQ(w.getIndizes(), (std::vector<int>{1, 9}));
  EXPECT_TRUE(w.getQualifier().isEmpty());
  EXPECT_THROW(id.withIndex(2, 1), std::out_of_range);
}

// The parent loses the last path segment, the last index, the text and the qualifier, and keeps
// the Usb. A path of a single level has no parent, which callers must check before using the
// result.
TEST(RtInternalIdentifier, ParentIdentifier) {
  const Int id("/A/B/C", {1, 4}, 3, "t", IdentifierQualifier("Q"));
  const auto p = id.parentIdentifier("/A/B/C");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->getPath(), "/A/B");
  EXPECT_EQ(p->getIndizes(), std::vector<int>{1});
  EXPECT_EQ(p->getUsb(), 3);
  EXPECT_TRUE(p->getQualifier().isEmpty());
  EXPECT_EQ(p->getText(), "");
  EXPECT_FALSE(Int("/A", {1}, 3).parentIdentifier("/A").has_value());
  const auto noSlash = Int("A", {}, 3).parentIdentifier("A");  // whole path, no index to drop
  ASSERT_TRUE(noSlash.has_value());
  EXPECT_EQ(noSlash->getPath(), "A");
  EXPECT_TRUE(noSlash->getIndizes().empty());
}

// A qualifier is empty, a name or a nested identifier. The nested one is owned: a copy gets its
// own object with an equal value, and assigning a name over it leaves no identifier behind.
TEST(IdentifierQualifier, KindsCopyDeeplyAndOrder) {
  const IdentifierQualifier leer;
  const IdentifierQualifier name("DE");
  const IdentifierQualifier nested(Int("F", {1}, -2));
  EXPECT_TRUE(leer.isEmpty());
  EXPECT_TRUE(name.isName());
  EXPECT_EQ(name.getName(), "DE");
  ASSERT_TRUE(nested.isIdentifier());
  IdentifierQualifier copy = nested;
  ASSERT_NE(copy.getIdentifier(), nullptr);
  EXPECT_NE(copy.getIdentifier(), nested.getIdentifier());
  EXPECT_EQ(*copy.getIdentifier(), *nested.getIdentifier());
  copy = name;
  EXPECT_TRUE(copy.isName());
  EXPECT_EQ(copy.getIdentifier(), nullptr);
  // Moving leaves the source empty, assigning or constructing alike.
  IdentifierQualifier quelle = nested;
  IdentifierQualifier ziel("X");
  // Reading the source after a move is intended here. The standard library promises only a valid
  // but unspecified state for its own types, whereas this class promises an empty qualifier.
  ziel = std::move(quelle);
  ASSERT_TRUE(ziel.isIdentifier());
  EXPECT_EQ(*ziel.getIdentifier(), *nested.getIdentifier());
  EXPECT_TRUE(quelle.isEmpty());
  EXPECT_EQ(quelle.getIdentifier(), nullptr);
  IdentifierQualifier weiter(std::move(ziel));
  EXPECT_TRUE(weiter.isIdentifier());
  EXPECT_TRUE(ziel.isEmpty());
  Int mitQualifier("F", {1}, -2, "t", IdentifierQualifier("Q"));
  Int anderer("G", {2}, -2);
  // The move of an identifier has to take its qualifier along and empty it at the source, just as
  // for a qualifier moved alone.
  anderer = std::move(mitQualifier);
  EXPECT_EQ(anderer.getQualifier().getName(), "Q");
  EXPECT_TRUE(mitQualifier.getQualifier().isEmpty());

  // The kinds order as empty, identifier, name. Values are compared only within the same kind, and
  // equal names are not less than each other.
  EXPECT_TRUE(leer < nested);
  EXPECT_TRUE(nested < name);  // by kind
  EXPECT_TRUE(IdentifierQualifier(Int("F", {1}, -2)) < IdentifierQualifier(Int("F", {2}, -2)));
  EXPECT_TRUE(IdentifierQualifier("A") < IdentifierQualifier("B"));
  EXPECT_FALSE(IdentifierQualifier("A") < IdentifierQualifier("A"));
}

}  // namespace
}  // namespace briselrules_35_0
