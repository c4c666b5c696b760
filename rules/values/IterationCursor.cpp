#include "rules/values/IterationCursor.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "rules/engine/FeldIndexMap.h"
#include "rules/values/IIdentifier.h"
#include "rules/values/IterationInterval.h"
#include "rules/values/IterationTextProvider.h"

namespace briselrules_35_0 {

IterationCursor::IterationCursor(const IterationInterval& interval)
    : interval_(&interval),
      current_(interval.getFrom()),
      // Bounds of unequal length: only the levels both describe are walked.
      ebenen_(std::min(interval.getFrom().size(), interval.getTo().size())) {
  current_.resize(ebenen_);
  // A number level without values leaves the whole interval without a
  // position: found here at once, instead of by visiting every value of the
  // levels above it (an outer range of millions over an empty inner one).
  const int textLevel = interval.getTextLevel();
  bool einePosition = textLevel < 0;
  for (std::size_t level = 0; level < ebenen_; ++level) {
    if (static_cast<int>(level) != textLevel && interval.getFrom()[level] > interval.getTo()[level]) return;
    einePosition = einePosition && interval.getFrom()[level] == interval.getTo()[level];
  }
  // Every level fixed (the interval of a generated rule): the start is the
  // only position, and the filter is never asked for a first value.
  if (einePosition) {
    hasNext_ = true;
    letzte_ = true;
    return;
  }
  hasNext_ = advance(0, true);
}

IterationCursor::IterationCursor(const IterationCursor& position, const IterationInterval& interval)
    : IterationCursor(position) {
  interval_ = &interval;
}

IterationState IterationCursor::next() {
  if (!hasNext_) throw std::runtime_error("NoSuchElement");
  IterationState state(current_.data(), current_.size(), currentText_);
  hasNext_ = !letzte_ && advance(0, false);
  return state;
}

bool IterationCursor::advance(std::size_t level, bool first) {
  // An interval without levels has exactly one (empty) position.
  if (level >= ebenen_) return first || ebenen_ > 0;
  if (!first && level + 1 < ebenen_ && advance(level + 1, false)) return true;
  if (interval_->getTextLevel() >= 0 && level == static_cast<std::size_t>(interval_->getTextLevel())) {
    return stepText(level, first);
  }
  return stepNumber(level, first);
}

bool IterationCursor::stepNumber(std::size_t level, bool first) {
  const std::int64_t to = interval_->getTo()[level];
  std::int64_t i = first ? std::int64_t{interval_->getFrom()[level]} : std::int64_t{current_[level]} + 1;
  // Only the first value of a level entered from the level above is taken
  // without asking the filter; every further value of that level is asked.
  // Letting every value of an entered level pass would walk a large level
  // unfiltered whenever its first value finds nothing below it, and yield
  // prefixes the filter has ruled out.
  bool ungefragt = first;
  for (; i <= to; ++i) {
    current_[level] = static_cast<int>(i);
    if ((ungefragt || accepts(level)) && advance(level + 1, true)) return true;
    ungefragt = false;
  }
  return false;
}

bool IterationCursor::stepText(std::size_t level, bool first) {
  std::size_t start = 0;
  if (first) {
    texts_.clear();
    if (!interval_->getText().empty()) {
      texts_.push_back(interval_->getText());
    } else if (interval_->getProvider() != nullptr) {
      const std::vector<int> prefix(current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(level));
      texts_ = interval_->getProvider()->texteFuer(interval_->getIndexFields(), prefix);
    }
    currentText_.clear();
    textPos_ = 0;
  } else {
    // Stepping by position keeps duplicate or empty texts from repeating a
    // value forever; the text itself must still stand at that position.
    if (textPos_ >= texts_.size() || texts_[textPos_] != currentText_) {
      throw std::runtime_error("Current value not in iteration interval?!?");
    }
    start = textPos_ + 1;
  }
  for (std::size_t k = start; k < texts_.size(); ++k) {
    currentText_ = texts_[k];
    textPos_ = k;
    if (advance(level + 1, true)) return true;
  }
  return false;
}

bool IterationCursor::accepts(std::size_t level) const {
  FeldIndexMap* filter = interval_->getFilter();
  if (filter == nullptr) return true;
  std::vector<int> prefix(current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(level) + 1);
  int ebene = interval_->getFilterLevel();
  const int textLevel = interval_->getTextLevel();
  if (textLevel >= 0) {
    ebene = textLevel - 1;
    if (static_cast<std::size_t>(textLevel) < prefix.size())
      prefix[static_cast<std::size_t>(textLevel)] = kAusQualifier;
  }
  return filter->registriereIndex(prefix, ebene);
}

}  // namespace briselrules_35_0
