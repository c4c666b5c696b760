#include "util/xml/internal/PathMatch.h"

#include <algorithm>

namespace tavo::util::xml {

namespace {

// A "//" of the step list at s: consuming levels and staying, then being
// used up, reaches the rest of the steps at every level from p to the end
// of the path: a loop, so that deep documents do not deepen the recursion.
int matchStepDescendant(const std::vector<XmlPathStep>& steps, std::size_t s, const PathView& path,
                        std::size_t p) {
  int best = 0;
  for (std::size_t q = p; q <= path.size && best != 2; ++q)
    best = std::max(best, matchFrom(steps, s + 1, path, q));
  return best;
}

// A "//" of the element path at p, tried three ways.
int matchPathDescendant(const std::vector<XmlPathStep>& steps, std::size_t s, const PathView& path,
                        std::size_t p) {
  int best = matchFrom(steps, s, path, p + 1);  // consumes a level and stays
  if (best == 2) return 2;
  best = std::max(best, matchFrom(steps, s + 1, path, p + 1));  // consumes a level, used up
  if (best == 2) return 2;
  return std::max(best, matchFrom(steps, s + 1, path, p));  // consumes nothing
}

}  // namespace

int matchFrom(const std::vector<XmlPathStep>& steps, std::size_t s, const PathView& path, std::size_t p) {
  for (;; ++s, ++p) {
    const bool stepsDone = s == steps.size();
    const bool pathDone = p == path.size;
    if (stepsDone) return pathDone ? 2 : 1;
    if (pathDone) return 0;
    if (steps[s].kind == XmlPathStep::kDescendant) return matchStepDescendant(steps, s, path, p);
    if (path[p].kind == XmlPathStep::kDescendant) return matchPathDescendant(steps, s, path, p);
    if (!stepsMatch(steps[s], path[p])) return 0;
  }
}

}  // namespace tavo::util::xml
