// IQOValidator: the facade of a generated rule module as the plug-in calls
// it: a full check of one data block, a partial check of given fields, the
// data kind's meta data and the module's fixed properties.
//
//   validator.checkAll(daten, {}, ergebnis, modus, logger);
//   const IMetaDatenartVZApp* meta = validator.getMetaDaten();
//   std::string datenart = boost::any_cast<std::string>(validator.getWert("Datenart"));
//
// Thread-safety: the module's one-time set-up is thread-safe; each run uses
// the caller's thread. Ownership: the caller keeps every argument.
#pragma once

#include <set>
#include <string>

#include <boost/any.hpp>

#include "rules/engine/IApplikationsBed.h"
#include "rules/engine/IDaten.h"
#include "rules/engine/IErgebnis.h"
#include "rules/engine/ILogger.h"
#include "rules/engine/IMetaEntity.h"
#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

class ValidierungsModus;

class IQOValidator {
 public:
  virtual ~IQOValidator() = default;
  virtual void checkAll(const IDaten& daten, const ApplikationsBedingungen& applikationsBedingungen,
                        IErgebnis& ergebnis, const ValidierungsModus& modus, const ILogger& logger) = 0;
  virtual void check(const IDaten& daten, const std::set<const IIdentifier*>& felder,
                     const ApplikationsBedingungen& applikationsBedingungen, IErgebnis& ergebnis,
                     const ValidierungsModus& modus, const ILogger& logger) = 0;
  virtual const IMetaDatenartVZApp* getMetaDaten() = 0;
  virtual boost::any getWert(const std::string& schluessel) const = 0;
};

}  // namespace briselrules_35_0
