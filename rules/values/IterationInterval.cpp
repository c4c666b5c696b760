/*
 * Holds the bounds of an iteration as two parallel lists and answers how many positions they span,
 * whether that is enough to use the field index, and how far a level can be narrowed. The
 * constructors derive the text level from the lower bounds, and the restrictions then edit the
 * bounds in place. Walking the positions is left to IterationCursor, which firstState borrows for
 * a single step.
 */
#include "rules/values/IterationInterval.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "rules/values/IIdentifier.h"
#include "rules/values/IterationCursor.h"

namespace briselrules_35_0 {
namespace {

int ersteTextEbene(const IterationInterval::Grenzen& from) {
  const auto it = std::find(from.begin(), from.end(), static_cast<int>(kTextEbene));
  return it == from.end() ? -1 : static_cast<int>(it - from.begin());
}

// Widened before subtracting, so bounds at both ends of int cannot overflow. 1 to 3 gives 3, 1 to
// 0 gives 0.
std::int64_t ebenenAnzahl(int from, int to) { return std::int64_t{to} - from + 1; }

}  // namespace

IterationInterval::IterationInterval(std::vector<int> from, std::vector<int> to)
    : IterationInterval(std::move(from), std::move(to), nullptr, {}, nullptr) {}

// textLevel_ reads the member from_, which works because from_ is declared before it.
IterationInterval::IterationInterval(std::initializer_list<int> from, std::initializer_list<int> to)
    : from_(from), to_(to), textLevel_(ersteTextEbene(from_)) {}

IterationInterval::IterationInterval(Grenzen from, Grenzen to)
    : from_(std::move(from)), to_(std::move(to)), textLevel_(ersteTextEbene(from_)) {}

IterationInterval::IterationInterval(std::vector<int> from, std::vector<int> to,
                                     std::vector<std::string> indexFields,
                                     const IterationTextProvider* provider)
    : IterationInterval(std::move(from), std::move(to), nullptr, std::move(indexFields), provider) {}

IterationInterval::IterationInterval(std::vector<int> from, std::vector<int> to, FeldIndexMap* filter,
                                     std::vector<std::string> indexFields,
                                     const IterationTextProvider* provider)
    : from_(from),
      to_(to),
      textLevel_(ersteTextEbene(from_)),
      indexFields_(std::move(indexFields)),
      provider_(provider),
      filter_(filter) {}

IterationInterval::IterationInterval(std::vector<int> from, std::vector<int> to, FeldIndexMap* filter,
                                     int filterLevel)
    : from_(from), to_(to), filterLevel_(filterLevel), textLevel_(ersteTextEbene(from_)), filter_(filter) {}

std::int64_t IterationInterval::count() const {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t produkt = 1;
  const std::size_t n = std::min(from_.size(), to_.size());
  for (std::size_t i = 0; i < n; ++i) {
    std::int64_t naechstes = 0;
    if (__builtin_mul_overflow(produkt, ebenenAnzahl(from_[i], to_[i]), &naechstes)) {
      // An overflow means neither factor is zero, so differing signs alone decide which limit
      // applies.
      naechstes = (produkt < 0) != (ebenenAnzahl(from_[i], to_[i]) < 0) ? kMin : kMax;
    }
    produkt = naechstes;
  }
  return produkt;
}

bool IterationInterval::isLarge() const {
  std::int64_t produkt = 1;
  const std::size_t n = std::min(from_.size(), to_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t anzahl = ebenenAnzahl(from_[i], to_[i]);
    // Empty levels are skipped, not multiplied: {1, 1} to {0, 200} is large here although count()
    // gives 0.
    if (anzahl <= 0) continue;
    produkt *= anzahl;  // at most 100 * 2^32 before the check below
    if (produkt > kIterationGroessenLimit) return true;
  }
  return false;
}

// On a small interval the filter set earlier stays in place.
void IterationInterval::setLargeMode(FeldIndexMap* filter) {
  if (isLarge()) filter_ = filter;
}

bool IterationInterval::restrictLevel(std::size_t level, int value) {
  // 0 means no restriction and returns before the level is checked.
  if (value == 0) return true;
  int& f = from_.at(level);
  int& t = to_.at(level);
  if (value < f || value > t) return false;
  f = t = value;
  return true;
}

// values[0] applies to level 1, so the Usb is never restricted here. On false, levels before the
// failing one stay narrowed.
bool IterationInterval::restrictAll(const std::vector<int>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!restrictLevel(i + 1, values[i])) return false;
  }
  return true;
}

// True only if the bound moved: for 2 to 8, value 5 gives 2 to 5, value 1 stops at 2 to 2, and 9
// changes nothing.
bool IterationInterval::lowerUpperBound(std::size_t level, int value) {
  const int f = from_.at(level);
  int& t = to_.at(level);
  if (f == t) return false;
  if (value < t) {
    t = std::max(value, f);
    return true;
  }
  return false;
}

IterationState IterationInterval::firstState() const {
  IterationCursor cursor(*this);
  if (cursor.hasNext()) return cursor.next();
  Grenzen indizes = from_;
  // Without any position the lower bounds stand in, with index 1 replacing the text marker.
  if (textLevel_ >= 0) indizes[static_cast<std::size_t>(textLevel_)] = 1;
  return IterationState(indizes.data(), indizes.size(), "");
}

}  // namespace briselrules_35_0
