// Groups of field instances as the formal check and the partial run use
// them: the walk over the groups that enclose an instance, and the
// relevant instances of a partial run grouped by path.
//
//   fuerJedeGruppe(RtInternalIdentifier("/A/B/C", {1, 2, 3}, -2),
//                  [](const RtInternalIdentifier& g) { ... });  // "/A/B" {1, 2}, then "/A" {1}
//   const RelevanteInstanzen relevante(&relevant, true);
//   if (relevante.enthaelt(intern)) ...
//
// Thread-safety: values; one thread at a time.
// Ownership: RelevanteInstanzen keeps copies of the instances.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {
namespace internal {

// A name without a "/" is its own parent: the walk ends after this many
// groups whatever the path holds.
constexpr std::size_t kMaxGruppentiefe = 32;

// Calls `besuche` with each group above `instanz`, the innermost first, each
// with one index fewer than the one below it and the same Usb. Ends at an
// empty parent path or after kMaxGruppentiefe groups.
template <typename Besuch>
void fuerJedeGruppe(const RtInternalIdentifier& instanz, Besuch&& besuche) {
  std::optional<RtInternalIdentifier> gruppe = instanz.parentIdentifier(instanz.getPath());
  for (std::size_t tiefe = 0; gruppe && tiefe < kMaxGruppentiefe; ++tiefe) {
    const RtInternalIdentifier& aktuell = *gruppe;  // the visitor cannot steer the walk
    besuche(aktuell);
    gruppe = gruppe->parentIdentifier(gruppe->getPath());
  }
}

// The relevant instances of a partial run by path, as patterns (index and
// Usb 0 mean any). None given, or none at all: every instance counts.
class RelevanteInstanzen {
 public:
  // `mitGruppen`: the groups above each instance are relevant too (data
  // kinds whose field names are paths).
  RelevanteInstanzen(const std::set<RtInternalIdentifier>* relevant, bool mitGruppen) {
    if (relevant == nullptr) return;
    for (const RtInternalIdentifier& r : *relevant) {
      nachPfad_[r.getPath()].push_back(r);
      if (!mitGruppen) continue;
      fuerJedeGruppe(r, [this](const RtInternalIdentifier& g) { nachPfad_[g.getPath()].push_back(g); });
    }
  }

  bool alle() const { return nachPfad_.empty(); }

  bool enthaelt(const RtInternalIdentifier& instanz) const {
    if (alle()) return true;
    const auto it = nachPfad_.find(instanz.getPath());
    return it != nachPfad_.end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [&](const RtInternalIdentifier& r) { return r.matches(instanz); });
  }

 private:
  std::map<std::string, std::vector<RtInternalIdentifier>> nachPfad_;
};

}  // namespace internal
}  // namespace briselrules_35_0
