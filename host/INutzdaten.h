// INutzdaten and INutzdatenblock: the host's view of the data of a case that
// the plug-in read, and of one data block of it. The plug-in implements both;
// the case keeps the list and hands it back to later operations.
//
// Ownership: the case owns the list and deletes it through the destructor.
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

class INutzdaten {
 public:
  virtual ~INutzdaten() = default;
  // Writes the list to the host logger.
  virtual void dump() const = 0;
};

class INutzdatenblock {
 public:
  virtual ~INutzdatenblock() = default;
  virtual const std::string& getNutzdatenTicket() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
