/*
 * Checks that the automaton, which is advanced one path entry at a time, gives the same result as
 * matchFrom(), which compares the whole path with the steps. walk() generates the paths depth
 * first and calls enter() before it asks for result(), and both sides work on the same parsed
 * steps. Lists with too many steps are refused through usable(), which callers have to ask first.
 */
#include "util/xml/internal/StepAutomaton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/xml/XmlReader.h"
#include "util/xml/internal/PathMatch.h"

namespace {

using tavo::util::xml::matchFrom;
using tavo::util::xml::parseXmlPath;
using tavo::util::xml::PathView;
using tavo::util::xml::StepAutomaton;
using tavo::util::xml::XmlPathStep;

// An element entry carries its name and index; attribute entries below use -1 because they have no
// index.
XmlPathStep element(const char* name, int index) { return XmlPathStep{name, index, XmlPathStep::kElement}; }
XmlPathStep attribute(const char* name) { return XmlPathStep{name, -1, XmlPathStep::kAttribute}; }

std::string describe(const std::vector<XmlPathStep>& path) {
  std::string out;
  for (const XmlPathStep& s : path) {
    out += "/";
    if (s.kind == XmlPathStep::kAttribute) out += "@";
    out += s.name + "[" + std::to_string(s.index) + "]";
  }
  return out;
}

// Every element path up to `depth` levels over a few entries, walked depth
// first as a parse walks them: each depth is entered again for every
// sibling. At every path the automaton must answer as the step-by-step
// match does.
void walk(StepAutomaton& automaton, const std::vector<XmlPathStep>& steps, std::vector<XmlPathStep>& path,
          std::size_t depth, int& checked) {
  const XmlPathStep entries[] = {element("a", 1), element("a", 2), element("b", 1), attribute("x")};
  for (const XmlPathStep& entry : entries) {
    path.push_back(entry);
    // enter() takes the position of the entry, counted from 0, while result() takes the number of
    // entries: for a[1]/b[1] that is enter(1, b[1]) and then result(2). There is no call for
    // leaving a level; entering the same position for the next sibling has to replace the old
    // state.
    automaton.enter(path.size() - 1, entry);
    const int expected = matchFrom(steps, 0, PathView{path.data(), path.size()}, 0);
    ASSERT_EQ(automaton.result(path.size()), expected) << describe(path);
    ++checked;
    // An attribute is only ever the last entry.
    if (entry.kind != XmlPathStep::kAttribute && path.size() < depth)
      walk(automaton, steps, path, depth, checked);
    path.pop_back();
  }
}

TEST(XmlStepAutomatonTest, AnswersAsTheStepByStepMatchAtEveryPath) {
  const char* const lists[] = {"//a",        "a//b",  "//a//b",  "a//",       "//",      "a[1]//b[1]",
                               "//a[2]/b",   "//@x",  "a//@x",   "////a",     "a//a//a", "//b/@x",
                               "a[2]//a[1]", "//a//", "b//a[2]", "//a/a/a/a", "a////b"};
  for (const char* list : lists) {
    SCOPED_TRACE(list);
    const std::vector<XmlPathStep> steps = parseXmlPath(list);
    StepAutomaton automaton(steps);
    ASSERT_TRUE(automaton.usable());
    EXPECT_EQ(automaton.result(0), matchFrom(steps, 0, PathView{nullptr, 0}, 0));
    std::vector<XmlPathStep> path;
    int checked = 0;
    walk(automaton, steps, path, 4, checked);
    // Four entries per level, three of them elements that are descended into: 4, then 3 * 4, 9 * 4
    // and 27 * 4. The sum proves that no branch was skipped.
    EXPECT_EQ(checked, 4 + 12 + 36 + 108);
  }
}

TEST(XmlStepAutomatonTest, ListsOfSixtyFourStepsAreLeftToTheStepByStepMatch) {
  std::string list = "/";
  // 62 names and one step for the "//" make 63 steps, the longest list still usable; the b
  // appended below makes it 64.
  for (int i = 0; i < 62; ++i) list += "a/";
  std::vector<XmlPathStep> steps = parseXmlPath(list + "/");
  ASSERT_EQ(steps.size(), 63u);
  EXPECT_TRUE(StepAutomaton(steps).usable());
  steps = parseXmlPath(list + "/b");
  ASSERT_EQ(steps.size(), 64u);
  EXPECT_FALSE(StepAutomaton(steps).usable());
}

}  // namespace
