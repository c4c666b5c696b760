// Matching a step list against the element path, step by step: the
// reference form of matchXmlPath (XmlReader.h), which the reader uses for
// step lists its automaton cannot take and for its stop path.
//
//   PathView path{elementPath.data(), depth};   // the first `depth` entries
//   if (matchFrom(steps, 0, path, 0) == 2) ...  // 2 exact, 1 inside, 0 none
//
// Thread-safety: pure functions.
#pragma once

#include <cstddef>
#include <vector>

#include "util/xml/XmlReader.h"

namespace tavo::util::xml {

// Two steps match when their kinds and names are equal and their indexes
// are equal or either is any (-1).
inline bool stepsMatch(const XmlPathStep& a, const XmlPathStep& b) {
  return a.kind == b.kind && (a.index == b.index || a.index == -1 || b.index == -1) && a.name == b.name;
}

// The element path as the first `size` entries of a vector whose later
// entries are kept for reuse.
struct PathView {
  const XmlPathStep* steps;
  std::size_t size;
  const XmlPathStep& operator[](std::size_t i) const { return steps[i]; }
};

// matchXmlPath of steps[s...] against path[p...]: 2, 1 or 0. A "//" costs
// a loop over the levels, not a deeper recursion.
int matchFrom(const std::vector<XmlPathStep>& steps, std::size_t s, const PathView& path, std::size_t p);

}  // namespace tavo::util::xml
