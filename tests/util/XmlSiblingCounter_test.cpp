/*
 * Checks a counter of equally named siblings that keeps separate counts for each open level. A
 * name is first turned into an id; count() then returns the running number of that id on the
 * current level, push() opens a level with fresh counts and pop() goes back to those of the
 * parent. The last test drives the counter and a stack of maps with the same random steps and
 * compares them after each one.
 */
#include "util/xml/internal/SiblingCounter.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using tavo::util::xml::SiblingCounter;

TEST(XmlSiblingCounterTest, CountsPerLevelAndRestoresTheParentsCounts) {
  SiblingCounter c;
  const std::uint32_t a = c.idOf("a");
  const std::uint32_t b = c.idOf("b");
  EXPECT_EQ(c.idOf("a"), a);
  EXPECT_NE(a, b);
  EXPECT_EQ(c.nameOf(b), "b");
  EXPECT_EQ(c.count(a), 1);
  EXPECT_EQ(c.count(b), 1);
  EXPECT_EQ(c.count(a), 2);
  c.push();  // inside the second <a>
  EXPECT_EQ(c.depth(), 1u);
  EXPECT_EQ(c.count(a), 1);
  c.push();
  EXPECT_EQ(c.count(a), 1);
  EXPECT_EQ(c.count(a), 2);
  c.pop();
  EXPECT_EQ(c.count(a), 2);
  c.pop();
  EXPECT_EQ(c.count(a), 3);
  EXPECT_EQ(c.count(b), 2);
  // The bottom level stays.
  c.pop();
  c.pop();
  EXPECT_EQ(c.depth(), 0u);
  // The count goes on at 4, so the extra pops at depth 0 neither removed nor cleared the bottom
  // level.
  EXPECT_EQ(c.count(a), 4);
}

TEST(XmlSiblingCounterTest, EveryElementHasItsOwnSerial) {
  SiblingCounter c;
  std::set<std::uint64_t> serials;
  for (int i = 0; i < 3; ++i) {
    c.push();
    serials.insert(c.serialAt(1));
    c.push();
    serials.insert(c.serialAt(2));
    // The outer element keeps its serial while a child is open.
    EXPECT_EQ(serials.count(c.serialAt(1)), 1u);
    c.pop();
    c.pop();
  }
  EXPECT_EQ(serials.size(), 6u);
}

TEST(XmlSiblingCounterTest, SpellsAsciiNamesOnly) {
  SiblingCounter c;
  const std::uint32_t feld = c.idOf("Feld");
  const std::uint32_t umlaut = c.idOf("F\xC3\xA4ld");
  EXPECT_TRUE(c.spells(feld, u"Feld"));
  EXPECT_FALSE(c.spells(feld, u"Fel"));
  EXPECT_FALSE(c.spells(feld, u"Felder"));
  EXPECT_FALSE(c.spells(feld, nullptr));
  // Both spell the same word, but a name with bytes outside ASCII never matches.
  EXPECT_FALSE(c.spells(umlaut, u"F\u00e4ld"));
}

// Random starts, ends and children against a map per open level.
TEST(XmlSiblingCounterTest, AgreesWithAMapPerLevel) {
  const std::vector<std::string> names = {"a", "b", "c", "d"};
  SiblingCounter c;
  std::vector<std::map<std::string, int>> reference(1);
  std::mt19937 random(2015);
  for (int step = 0; step < 20000; ++step) {
    const unsigned what = random() % 3;
    // A pop on the bottom level or a push at twelve levels falls through to counting, so the depth
    // stays between 0 and 11.
    if (what == 0 && reference.size() > 1) {
      c.pop();
      reference.pop_back();
    } else if (what == 1 && reference.size() < 12) {
      c.push();
      reference.emplace_back();
    } else {
      const std::string& name = names[random() % names.size()];
      ASSERT_EQ(c.count(c.idOf(name)), ++reference.back()[name]) << "step " << step;
    }
    ASSERT_EQ(c.depth(), reference.size() - 1);
  }
}

}  // namespace
