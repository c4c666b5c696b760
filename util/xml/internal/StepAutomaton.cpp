/*
 * Prepares the masks and the starting level that enter() and result() build on.
 */
#include "util/xml/internal/StepAutomaton.h"

namespace tavo::util::xml {

StepAutomaton::StepAutomaton(const std::vector<XmlPathStep>& steps) : steps_(&steps) {
  // The position behind the last step needs a bit too, so 63 steps fill the word.
  usable_ = steps.size() < 64;
  if (!usable_) return;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    if (steps[s].kind == XmlPathStep::kDescendant) descendants_ |= bit(s);
  }
  levels_.push_back(Level{bit(0), 0, false});
}

}  // namespace tavo::util::xml
