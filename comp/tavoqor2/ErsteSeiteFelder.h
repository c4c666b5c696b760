// collectErsteSeiteFelder: the fields of a first-page check. For every field
// flagged "ErsteSeiteFeld" under a container and its sub-containers it adds
// a new identifier with indices {0, 0} (which the rules runtime matches with
// every instance) and no Untersachbereich.
//
//   ErsteSeiteFelder felder;                 // deletes what it holds
//   collectErsteSeiteFelder("/ESt1A", meta, felder.identifiers);
//   validator.check(block, felder.identifiers, ...);
//
// Missing containers and fields are logged at level 4 and skipped.
// Ownership: the identifiers are new; the caller deletes them (ErsteSeiteFelder
// does). Thread-safety: the meta model is only read.
#pragma once

#include <set>
#include <string>

#include "rules/engine/IMetaEntity.h"
#include "rules/values/IIdentifier.h"

namespace tavo {
namespace qor2 {

void collectErsteSeiteFelder(const std::string& pfad, const briselrules_35_0::IMetaDatenartVZApp* meta,
                             std::set<const briselrules_35_0::IIdentifier*>& felder);

// Holds collected identifiers and deletes them, also when a check throws.
struct ErsteSeiteFelder {
  ErsteSeiteFelder() = default;
  ErsteSeiteFelder(const ErsteSeiteFelder&) = delete;
  ErsteSeiteFelder& operator=(const ErsteSeiteFelder&) = delete;
  ~ErsteSeiteFelder() {
    for (const briselrules_35_0::IIdentifier* id : identifiers) delete id;
  }
  std::set<const briselrules_35_0::IIdentifier*> identifiers;
};

}  // namespace qor2
}  // namespace tavo
