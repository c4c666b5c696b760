/*
 * Builds matcher trees from query trees and inspects their step lists, limits, links between
 * parent and child, automata and the early-stop flag. The caller passes the flag in as true, and
 * the build clears it when a query has no limit. The automata vector borrows its pointers from the
 * matchers, so the returned root has to outlive it.
 */
#include "util/xml/internal/XmlQueryMatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>

namespace {

using tavo::util::xml::buildMatcher;
using tavo::util::xml::kNoLimit;
using tavo::util::xml::StepAutomaton;
using tavo::util::xml::XmlQueryMatcher;
using tavo::util::xml::XmlQueryNode;

TEST(XmlQueryMatcherTest, MirrorsTheQueryTreeWithFullStepLists) {
  XmlQueryNode root;
  XmlQueryNode table("/A[1]/B", -1);
  table.addChild(XmlQueryNode("C", 1));
  table.addChild(XmlQueryNode("@id", 1));
  root.addQuery(table);
  root.addQuery(XmlQueryNode("//D", 2));
  bool earlyStop = true;
  std::vector<StepAutomaton*> automata;
  const auto m = buildMatcher(root, nullptr, earlyStop, automata);

  EXPECT_TRUE(m->steps.empty());
  EXPECT_EQ(*m->name, "/");
  EXPECT_EQ(m->limit, kNoLimit);
  ASSERT_EQ(m->children.size(), 2u);
  const XmlQueryMatcher& b = *m->children[0];
  // "/A[1]/B" gives two steps. The column "C" below it gets three, its parent's two and its own,
  // so a matcher can be compared with a path from the root.
  EXPECT_EQ(b.steps.size(), 2u);
  EXPECT_EQ(b.steps[0].index, 1);
  EXPECT_EQ(b.parent, m.get());
  ASSERT_EQ(b.children.size(), 2u);
  const XmlQueryMatcher& c = *b.children[0];
  const XmlQueryMatcher& id = *b.children[1];
  EXPECT_EQ(c.steps.size(), 3u);
  EXPECT_EQ(c.steps[2].name, "C");
  EXPECT_EQ(*c.name, "C");
  EXPECT_EQ(c.limit, 1u);
  EXPECT_EQ(c.parent, &b);
  // The slot is the child's position among its parent's queries.
  EXPECT_EQ(c.slot, 0u);
  EXPECT_EQ(id.slot, 1u);
  EXPECT_EQ(b.childKeys.size(), 2u);
  // Only the list with "//" has an automaton.
  EXPECT_EQ(b.automaton, nullptr);
  const XmlQueryMatcher& d = *m->children[1];
  ASSERT_NE(d.automaton, nullptr);
  ASSERT_EQ(automata.size(), 1u);
  EXPECT_EQ(automata[0], d.automaton.get());
  // The table has no limit: the read cannot stop early.
  EXPECT_FALSE(earlyStop);
}

TEST(XmlQueryMatcherTest, LimitsEverywhereKeepTheEarlyStop) {
  XmlQueryNode root;
  root.addQuery(XmlQueryNode("/A/B", 1));
  root.addQuery(XmlQueryNode("/A/C", 3));
  bool earlyStop = true;
  std::vector<StepAutomaton*> automata;
  // The returned tree is dropped at once, which is fine here as no automaton was collected.
  buildMatcher(root, nullptr, earlyStop, automata);
  EXPECT_TRUE(earlyStop);
  EXPECT_TRUE(automata.empty());
}

// The text between the brackets is converted while the tree is built, so a bad path raises before
// a document is involved.
TEST(XmlQueryMatcherTest, AnIndexThatIsNoIntegerRaises) {
  XmlQueryNode root;
  root.addQuery(XmlQueryNode("/A[x]", 1));
  bool earlyStop = true;
  std::vector<StepAutomaton*> automata;
  EXPECT_THROW(buildMatcher(root, nullptr, earlyStop, automata), boost::bad_lexical_cast);
}

}  // namespace
