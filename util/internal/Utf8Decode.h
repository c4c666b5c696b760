// One UTF-8 sequence of one to three bytes, with its length and whether it
// was valid; shared by the string units so that invalid bytes can be kept.
#ifndef TAVO_UTIL_INTERNAL_UTF8DECODE_H
#define TAVO_UTIL_INTERNAL_UTF8DECODE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavo {
namespace util {
namespace internal {

struct Decoded {
  std::uint16_t codePoint;  // 0xFFFF when invalid
  std::uint32_t length;     // bytes consumed: 1 for an invalid sequence
  bool valid;
};

// p must be below text.size().
inline Decoded decodeAt(const std::string& text, std::size_t p) {
  const std::size_t n = text.size();
  const unsigned char b = static_cast<unsigned char>(text[p]);
  if (b < 0x80) return {b, 1, true};
  std::uint32_t follow;
  std::uint32_t value;
  if ((b & 0xE0) == 0xC0) {
    follow = 1;
    value = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    follow = 2;
    value = b & 0x0F;
  } else {
    return {0xFFFF, 1, false};
  }
  if (p + follow >= n) return {0xFFFF, 1, false};
  for (std::uint32_t i = 1; i <= follow; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[p + i]);
    if ((c & 0xC0) != 0x80) return {0xFFFF, 1, false};
    value = value * 64 + (c & 0x3F);
  }
  return {static_cast<std::uint16_t>(value), follow + 1, true};
}

}  // namespace internal
}  // namespace util
}  // namespace tavo

#endif
