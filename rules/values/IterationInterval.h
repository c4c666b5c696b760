// IterationInterval: the space of index vectors a rule or operator iterates:
// one closed range per level, level 0 being the Usb. A level whose from is -6
// iterates over texts (fixed, or from a provider) instead of numbers. An
// optional field index lets large intervals skip prefixes without data.
//
//   IterationInterval bereich({-2, 1}, {-2, 3});   // {-2,1}, {-2,2}, {-2,3}
//   for (IterationCursor c(bereich); c.hasNext();) use(c.next());
//
// Thread-safety: one thread at a time.
// Ownership: owns its vectors (the bounds of a few levels inline, as every
// rule call builds an interval); filter and provider are not owned and must
// outlive every cursor over the interval.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "rules/values/IterationState.h"
#include "rules/values/KleinerVektor.h"

namespace briselrules_35_0 {

class FeldIndexMap;
class IterationTextProvider;

// Above this many positions an interval counts as large and consults the
// field index for every further value.
constexpr std::int64_t kIterationGroessenLimit = 100;

class IterationInterval {
 public:
  using Grenzen = KleinerVektor<int, 6>;

  IterationInterval(std::vector<int> from, std::vector<int> to);
  // The same over bounds given in place (a generated rule's {-2, 1, 1}) or
  // built inline, without a temporary vector.
  IterationInterval(std::initializer_list<int> from, std::initializer_list<int> to);
  IterationInterval(Grenzen from, Grenzen to);
  IterationInterval(std::vector<int> from, std::vector<int> to, std::vector<std::string> indexFields,
                    const IterationTextProvider* provider);
  IterationInterval(std::vector<int> from, std::vector<int> to, FeldIndexMap* filter,
                    std::vector<std::string> indexFields, const IterationTextProvider* provider);
  IterationInterval(std::vector<int> from, std::vector<int> to, FeldIndexMap* filter, int filterLevel);
  IterationInterval(const IterationInterval&) = default;
  IterationInterval& operator=(const IterationInterval&) = default;
  virtual ~IterationInterval() = default;

  std::size_t size() const { return from_.size(); }
  // Product of (to - from + 1) over the levels (1 without levels), saturated
  // at the limits of the type.
  std::int64_t count() const;
  bool isLarge() const;
  void setLargeMode(FeldIndexMap* filter);

  // Bound setters and restrictions; a level outside the interval raises
  // std::out_of_range.
  void setFrom(std::size_t level, int value) { from_.at(level) = value; }
  void setTo(std::size_t level, int value) { to_.at(level) = value; }
  bool restrictLevel(std::size_t level, int value);
  bool restrictAll(const std::vector<int>& values);
  bool lowerUpperBound(std::size_t level, int value);
  void setText(const std::string& text) { text_ = text; }

  const Grenzen& getFrom() const { return from_; }
  const Grenzen& getTo() const { return to_; }
  // The Usb level's bounds; raise std::out_of_range without levels.
  int getFirstFrom() const { return from_.at(0); }
  int getFirstTo() const { return to_.at(0); }
  int getFilterLevel() const { return filterLevel_; }
  int getTextLevel() const { return textLevel_; }
  const std::vector<std::string>& getIndexFields() const { return indexFields_; }
  const IterationTextProvider* getProvider() const { return provider_; }
  FeldIndexMap* getFilter() const { return filter_; }
  const std::string& getText() const { return text_; }

  IterationState firstState() const;

 private:
  Grenzen from_;
  Grenzen to_;
  int filterLevel_ = -1;
  int textLevel_ = -1;
  std::vector<std::string> indexFields_;
  const IterationTextProvider* provider_ = nullptr;
  FeldIndexMap* filter_ = nullptr;
  std::string text_;
};

}  // namespace briselrules_35_0
