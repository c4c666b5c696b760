// IDaten: one data block of a tax case as the runtime sees it. The host's
// data block implements it; DatenImpl is the runtime's in-memory form.
//
//   std::string wert = daten.getWert(RtExternalIdentifier("3003304", 1, 1, -2));
//   std::string pfad = daten.getFeldBezeichnung(id);   // for messages and logs
//
// Thread-safety: one thread at a time.
// Ownership: the runtime never owns the data it is given; the iterator from
// createIterator belongs to the caller.
#pragma once

#include <string>

#include "rules/engine/IDatenIterator.h"
#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

class IDaten {
 public:
  virtual ~IDaten() = default;
  // The value text, empty when the block holds none.
  virtual std::string getWert(const IIdentifier& identifier) const = 0;
  // The display path of the instance.
  virtual std::string getFeldBezeichnung(const IIdentifier& identifier) const = 0;
  virtual IDatenIterator* createIterator() const = 0;
  // Stores a value; data that cannot take values keep this no-op.
  virtual void setWert(const IIdentifier& identifier, std::string wert) {
    (void)identifier;
    (void)wert;
  }
};

}  // namespace briselrules_35_0
