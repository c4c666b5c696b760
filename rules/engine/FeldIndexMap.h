// FeldIndexMap: the field index of a run. It remembers which instance
// prefixes (the Usb followed by the first indices) occur in the loaded data,
// so that an iteration can skip prefixes without data.
//
//   FeldIndexMap index;
//   index.registriereInstanz(RtInternalIdentifier("F", {2, 3}, 1));
//   index.enthaelt({1, 2});              // true
//   index.registriereIndex({1, 7, 3}, 0);  // true: position 1 is a wildcard
//
// registriereIndex is virtual so that iterations can be driven by a stand-in.
// Thread-safety: one thread at a time (registriereIndex adds wildcard copies).
// Ownership: intervals refer to it without owning it.
#pragma once

#include <set>
#include <vector>

#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class FeldIndexMap {
 public:
  FeldIndexMap() = default;
  virtual ~FeldIndexMap() = default;

  void registriereInstanz(const RtInternalIdentifier& identifier);
  bool enthaelt(const std::vector<int>& prefix) const;
  // Whether the prefix occurs, with the entry after `position` taken as a
  // wildcard (-4); a negative position asks for the prefix as it is.
  virtual bool registriereIndex(const std::vector<int>& prefix, int position);

 private:
  void erweitereWildcard(std::size_t k);
  // Adds a row of ebene + 1 ints to its level, once.
  void fuegeEin(std::size_t ebene, const int* zeile);
  bool hat(const int* zeile, std::size_t laenge) const;

  // Level i: the prefixes of length i + 1, row after row in ascending order
  // in one block.
  std::vector<std::vector<int>> ebenen_;
  std::set<std::size_t> wildcards_;
  // The prefix being registered, kept so that known prefixes cost no heap;
  // after a registration the whole instance registered last.
  std::vector<int> teil_;
  // The prefix asked for with its wildcard.
  std::vector<int> frage_;
};

}  // namespace briselrules_35_0
