// IPrintIdentifier and IPrintDatenIterator: how the host's print engine walks
// the values of one data block. The plug-in implements both.
//
//   std::unique_ptr<IPrintDatenIterator> it(block.createPrintIterator());
//   for (; it->hasNext(); it->next()) show(it->getIdentifier()->getName(), it->getWert());
//
// Ownership: identifiers belong to the block; iterators to the caller.
#pragma once

#include <string>
#include <vector>

namespace tavo {
namespace plugin2 {
namespace iface {

// No destructor slot: print identifiers are never deleted through this face.
class IPrintIdentifier {
 public:
  virtual const std::string& getName() const = 0;
  virtual const std::vector<int>& getIndizes() const = 0;
  virtual int getUsb() const = 0;
  virtual const std::string& getQualifier() const = 0;

 protected:
  ~IPrintIdentifier() = default;
};

class IPrintDatenIterator {
 public:
  virtual ~IPrintDatenIterator() = default;
  virtual bool hasNext() const = 0;
  virtual void next() = 0;
  virtual const IPrintIdentifier* getIdentifier() const = 0;
  virtual std::string getWert() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
