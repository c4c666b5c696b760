// IApplikationsBed: an application condition that the caller supplies by
// name with every run; rules may ask it about one field instance.
//
//   bool gilt = bed.pruefe(daten, id, angefordert, abgelehnt, &logger);
//
// Thread-safety: called on the run's thread. Ownership: the caller's.
#pragma once

#include <map>
#include <string>

#include "rules/engine/IDaten.h"
#include "rules/engine/ILogger.h"
#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

class IApplikationsBed {
 public:
  // `angefordert`: the requested identifiers of a partial run (empty in a
  // full run); `abgelehnt`: the identifiers the formal check rejected.
  virtual bool pruefe(const IDaten& daten, const IIdentifier& identifier, const IIdentifierSet& angefordert,
                      const IIdentifierSet& abgelehnt, const ILogger* logger) const = 0;
  virtual ~IApplikationsBed() = default;
};

using ApplikationsBedingungen = std::map<std::string, IApplikationsBed*>;

}  // namespace briselrules_35_0
