// A step list with "//" matched level by level: for every depth of the
// element path the step positions reached there, so that an element costs
// the same at any depth, where matchFrom would try every split of the
// levels. Positions are bits; lists of 64 steps and more (which no caller
// writes) are not usable here and are matched with matchFrom instead.
//
//   StepAutomaton a(steps);                  // steps outlive a
//   if (a.usable()) {
//     a.enter(0, path[0]); a.enter(1, path[1]);
//     a.result(2);                           // matchXmlPath(steps, path[0..1])
//   }
//
// enter(d, ...) may be called again for a depth d already entered (a
// sibling replaces the element there); the depths above it are then stale
// until entered anew. Thread-safety: one automaton serves one read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "util/xml/XmlReader.h"
#include "util/xml/internal/PathMatch.h"

namespace tavo::util::xml {

class StepAutomaton {
 public:
  explicit StepAutomaton(const std::vector<XmlPathStep>& steps);

  bool usable() const { return usable_; }

  // The element path got `step` as its entry at `depth`: the positions at
  // depth + 1 follow from those at depth.
  void enter(std::size_t depth, const XmlPathStep& step) {
    if (levels_.size() < depth + 2) levels_.resize(depth + 2);
    const Level& from = levels_[depth];
    const std::size_t n = steps_->size();
    // A "//" still to be used up may also be used up without a level.
    std::uint64_t open = from.arrived;
    for (std::size_t s = 0; s < n; ++s) {
      if ((open & bit(s)) != 0 && (descendants_ & bit(s)) != 0) open |= bit(s + 1);
    }
    Level& to = levels_[depth + 1];
    to.inside = from.inside || (open & bit(n)) != 0;
    to.skipping = from.skipping | ((open & descendants_) << 1);
    std::uint64_t matched = 0;
    for (std::size_t s = 0; s < n; ++s) {
      if ((open & bit(s)) != 0 && (descendants_ & bit(s)) == 0 && stepsMatch((*steps_)[s], step))
        matched |= bit(s + 1);
    }
    to.arrived = matched | to.skipping;
  }

  // The result of matchXmlPath for the element path of `depth` entries.
  int result(std::size_t depth) const {
    const Level& l = levels_[depth];
    if ((l.arrived & bit(steps_->size())) != 0) return 2;
    return l.inside ? 1 : 0;
  }

 private:
  struct Level {
    std::uint64_t arrived = 0;   // positions reached with exactly this many levels
    std::uint64_t skipping = 0;  // positions behind a "//" that passes over further levels
    bool inside = false;         // the steps were used up above this depth
  };

  static std::uint64_t bit(std::size_t s) { return std::uint64_t{1} << s; }

  const std::vector<XmlPathStep>* steps_;
  std::uint64_t descendants_ = 0;
  std::vector<Level> levels_;
  bool usable_ = false;
};

}  // namespace tavo::util::xml
