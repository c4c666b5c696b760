// IHersteller: the host's knowledge of a software maker, by its short key.
//
// Ownership: created by host factory 7 for the plug-in, which deletes it.
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

class IHersteller {
 public:
  virtual ~IHersteller() = default;
  virtual void setzeKennung(const std::string& kennung) = 0;
  virtual bool hatEigenschaft(int eigenschaft) const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
