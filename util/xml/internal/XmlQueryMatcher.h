// The reader's mirror of a query tree for one call: per query its full step
// list (its parent's steps and its own), its limit, the cell of the result
// store that receives its values now, and the keys that let a parent pass
// over children that cannot match.
//
//   bool earlyStop = true;
//   std::vector<StepAutomaton*> automata;
//   auto root = buildMatcher(queryRoot, nullptr, earlyStop, automata);
//
// Thread-safety: one tree serves one call. Ownership: a matcher owns its
// children and its automaton; `automata` points into the tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "util/xml/XmlReader.h"
#include "util/xml/XmlResultSet.h"
#include "util/xml/internal/SiblingCounter.h"
#include "util/xml/internal/StepAutomaton.h"

namespace tavo::util::xml {

// A limit of -1, compared as unsigned.
constexpr std::uint32_t kNoLimit = std::numeric_limits<std::uint32_t>::max();

struct XmlQueryMatcher {
  std::vector<XmlPathStep> steps;
  std::unique_ptr<StepAutomaton> automaton;  // for steps with "//"
  std::shared_ptr<const std::string> name;
  std::uint32_t limit = kNoLimit;
  std::vector<std::unique_ptr<XmlQueryMatcher>> children;
  std::uint32_t current = XmlResultStore::kNone;  // the cell that receives the values now
  XmlQueryMatcher* parent = nullptr;
  std::size_t slot = 0;          // position among the parent's children
  std::uint32_t nameNumber = 0;  // of the name in the result store
  // Per step, the sibling counter's number of an element step's name, once
  // the names are numbered (kNoId for the other steps).
  std::vector<std::uint32_t> stepIds;
  // Per child: where its step list ends with a name of a known number (an
  // element's or an attribute's), that number and the depth at which the
  // list ends (kNoId: no such shortcut), so that children are passed over
  // without walking their steps.
  struct ChildKey {
    std::size_t depth = 0;
    std::uint32_t lastId = SiblingCounter::kNoId;
    bool attribute = false;
    // The child's own path is that one step, without an index: inside a
    // match of the parent, the key alone decides.
    bool single = false;
  };
  std::vector<ChildKey> childKeys;
  // Where every child has a key and all keys end at one depth, that depth
  // (0: not so) and per name number the children whose key holds it, in
  // order: at that depth only they can match.
  std::size_t keyDepth = 0;
  std::vector<std::vector<std::uint32_t>> elementChildren;
  std::vector<std::vector<std::uint32_t>> attributeChildren;
  // The element at the depth of the last step whose path the steps were
  // found to match (its sibling counter serial; 0 none): the elements inside
  // it need not walk them again.
  std::uint64_t matchedSerial = 0;
};

// The matcher of `node` below `parent` (none for the root), with its
// children. Clears `earlyStop` when a query with steps has no limit; adds
// every usable automaton to `automata`. Raises boost::bad_lexical_cast for a
// path index that is not an integer.
std::unique_ptr<XmlQueryMatcher> buildMatcher(const XmlQueryNode& node, const XmlQueryMatcher* parent,
                                              bool& earlyStop, std::vector<StepAutomaton*>& automata);

}  // namespace tavo::util::xml
