/*
 * Recovers the plain key byte by byte, with its length unchanged.
 */
#include "host/KeyUnscramble.h"

#include <cstddef>

namespace tavo {
namespace plugin2 {
namespace iface {

std::string unscrambleSettingsKey(const std::string& scrambled) {
  std::string plain(scrambled.size(), '\0');
  for (std::size_t i = 0; i < scrambled.size(); ++i) {
    const unsigned b = static_cast<unsigned char>(scrambled[i]) ^ 0x5Au;
    const unsigned shift = (0x3Du + 7u * (i & 0xFFu)) & 0xFFu;
    // Adding 256 keeps the difference positive; at i = 0, 0xE8 becomes 0xB2, then 0x75.
    plain[i] = static_cast<char>((b + 256u - shift) & 0xFFu);
  }
  return plain;
}

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
