// IDatenIterator: walks all values of one data block (see IDaten).
//
//   std::unique_ptr<IDatenIterator> it(daten.createIterator());
//   for (; it->hasNext(); it->next()) use(*it->getIdentifier(), it->getWert());
//
// Thread-safety: one thread at a time.
// Ownership: created by IDaten::createIterator, deleted by the caller; the
// identifier returned by getIdentifier stays valid until the next advance.
#pragma once

#include <string>

#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

class IDatenIterator {
 public:
  virtual ~IDatenIterator() = default;
  // Whether the iterator stands on a value.
  virtual bool hasNext() const = 0;
  virtual void next() = 0;
  virtual const IIdentifier* getIdentifier() const = 0;
  virtual std::string getWert() const = 0;
};

}  // namespace briselrules_35_0
