// IPrintDatenIterator: walks the values of one data block for the print.
//
//   std::unique_ptr<IPrintDatenIterator> it(daten.getDatenIterator());
//   for (; it->hasNext(); it->next()) use(*it->getIdentifier(), it->getWert());
//
// Thread-safety: one thread at a time.
// Ownership: the creator's caller deletes the iterator; the identifier stays
// valid until the next advance.
#pragma once

#include <string>

#include "host/IPrintIdentifier.h"

namespace tavo {
namespace plugin2 {
namespace iface {

class IPrintDatenIterator {
 public:
  virtual ~IPrintDatenIterator() = default;
  // Whether the iterator stands on a value.
  virtual bool hasNext() const = 0;
  virtual void next() = 0;
  virtual const IPrintIdentifier* getIdentifier() const = 0;
  virtual std::string getWert() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
