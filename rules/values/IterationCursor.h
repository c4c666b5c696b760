// IterationCursor: walks an IterationInterval in odometer order (level 0
// first, the last level varying fastest) and yields one IterationState per
// position. A text level takes its values from the interval's fixed text or
// from its provider; a field index set on the interval skips prefixes
// without data.
//
//   IterationInterval bereich({1, 1}, {2, 2});
//   IterationCursor c = IterationCursor::create(bereich);
//   while (c.hasNext()) use(c.next());   // {1,1} {1,2} {2,1} {2,2}
//
// `next` on an exhausted cursor throws std::runtime_error "NoSuchElement".
// Thread-safety: one thread at a time.
// Ownership: refers to its interval, which must outlive the cursor; a cursor
// cannot be rewound (create a new one).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "rules/values/IterationState.h"
#include "rules/values/KleinerVektor.h"

namespace briselrules_35_0 {

class IterationInterval;

class IterationCursor {
 public:
  explicit IterationCursor(const IterationInterval& interval);
  // The cursor on the first position of `interval`, built in the caller's
  // storage.
  static IterationCursor create(const IterationInterval& interval) { return IterationCursor(interval); }
  IterationCursor(const IterationCursor&) = default;
  // A copy of `position` that walks `interval` instead (an equal copy of the
  // interval `position` walks), for owners that copy their intervals.
  IterationCursor(const IterationCursor& position, const IterationInterval& interval);
  IterationCursor& operator=(const IterationCursor&) = default;

  bool hasNext() const { return hasNext_; }
  IterationState next();

 private:
  bool advance(std::size_t level, bool first);
  bool stepNumber(std::size_t level, bool first);
  bool stepText(std::size_t level, bool first);
  bool accepts(std::size_t level) const;

  const IterationInterval* interval_;
  bool hasNext_ = false;
  bool letzte_ = false;  // the current position is the interval's only one
  std::vector<std::string> texts_;
  // The position; inline for the usual few levels, as every rule call walks
  // a cursor.
  KleinerVektor<int, 6> current_;
  std::string currentText_;
  std::size_t textPos_ = 0;  // position of currentText_ in texts_
  std::size_t ebenen_ = 0;
};

}  // namespace briselrules_35_0
