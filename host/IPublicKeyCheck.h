// IPublicKeyCheck: the host's check of a public key for the return
// transmission.
//
// Ownership: created by host factory 6 for the plug-in, which deletes it.
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

class IPublicKeyCheck {
 public:
  virtual ~IPublicKeyCheck() = default;
  // The decoded key bytes; 0 when the key is valid.
  virtual int check(const std::string& decodedKey) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
