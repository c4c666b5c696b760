// IPrintIdentifier: one field instance as the host's print engine sees it
// (path, index vector, Untersachbereich, qualifier).
//
//   const IPrintIdentifier& id = *it->getIdentifier();
//   use(id.getName(), id.getIndizes(), id.getUsb());
//
// Thread-safety: read-only after construction.
// Ownership: the host never deletes an identifier through this interface,
// which is why it has no virtual destructor.
#pragma once

#include <string>
#include <vector>

namespace tavo {
namespace plugin2 {
namespace iface {

class IPrintIdentifier {
 public:
  virtual const std::string& getName() const = 0;
  virtual const std::vector<int>& getIndizes() const = 0;
  // -2 for a field outside any Untersachbereich.
  virtual int getUsb() const = 0;
  virtual const std::string& getQualifier() const = 0;

 protected:
  IPrintIdentifier() = default;
  IPrintIdentifier(const IPrintIdentifier&) = default;
  IPrintIdentifier& operator=(const IPrintIdentifier&) = default;
  ~IPrintIdentifier() = default;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
