/*
 * Decodes Base64 text into a string or into a caller's buffer. Both decoders drop line breaks, map
 * characters through a table built at compile time, turn four values into three bytes in
 * decodeGroup and leave the padding out of the resulting length. The string version notices an
 * incomplete group at the end, the buffer version before it writes.
 */
#include "util/Base64.h"

#include <algorithm>
#include <stdexcept>

namespace tavo::util {

namespace {

// 64 lies just above the six-bit values 0 to 63, so a pad can be told apart and still adds zero
// bits, as 64 % 64 is 0.
constexpr unsigned char kPad = 64;
constexpr unsigned char kInvalid = 255;

struct DecodeTable {
  unsigned char value[128];
  constexpr DecodeTable() : value{} {
    for (auto& v : value) v = kInvalid;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (unsigned char i = 0; i < 64; ++i) value[static_cast<unsigned char>(alphabet[i])] = i;
    value[static_cast<unsigned char>('=')] = kPad;
  }
};

constexpr DecodeTable kTable;

const char* const kNotMultipleOf4 = "Invalid source, size is not a multiple of 4";

inline unsigned valueOf(char c) {
  // char may be signed; without the cast a byte from 128 up could become a negative index.
  const unsigned char b = static_cast<unsigned char>(c);
  return b < 128 ? kTable.value[b] : kInvalid;
}

// Three bytes of one group; out-of-alphabet values (255) enter unchanged, as
// the modular formulas keep only the bits that fit.
inline void decodeGroup(unsigned x1, unsigned x2, unsigned x3, unsigned x4, unsigned char* out) {
  // TWFu has the values 19, 22, 5 and 46: 19 * 4 + 1 = 77, 6 * 16 + 1 = 97 and 1 * 64 + 46 = 110,
  // the bytes of Man.
  out[0] = static_cast<unsigned char>((x1 * 4 + (x2 / 16) % 4) % 256);
  out[1] = static_cast<unsigned char>(((x2 % 16) * 16 + (x3 / 4) % 16) % 256);
  out[2] = static_cast<unsigned char>(((x3 % 4) * 64 + x4 % 64) % 256);
}

inline bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string decodeBase64(const std::string& text) {
  std::string result;
  result.reserve(text.size() / 4 * 3 + 3);
  std::size_t padding = 0;
  unsigned group[4];
  int filled = 0;
  for (char c : text) {
    if (isLineBreak(c)) continue;
    group[filled++] = valueOf(c);
    if (filled < 4) continue;
    unsigned char bytes[3];
    decodeGroup(group[0], group[1], group[2], group[3], bytes);
    result.append(reinterpret_cast<const char*>(bytes), 3);
    // TQ== yields three bytes and a padding of 2, so that one byte, M, remains.
    if (group[3] == kPad) {
      ++padding;
      if (group[2] == kPad) ++padding;
    }
    filled = 0;
  }
  if (filled != 0) throw std::runtime_error(kNotMultipleOf4);
  result.resize(result.size() - std::min(padding, result.size()));
  return result;
}

std::size_t decodedSize(std::size_t length) {
  if (length % 4 != 0) throw std::runtime_error(kNotMultipleOf4);
  // For a multiple of 4 the added 3 changes nothing: 8 gives 11 / 4 * 3 = 6.
  return (length + 3) / 4 * 3;
}

std::size_t decodeBase64Into(unsigned char* buffer, const char* data, std::size_t length) {
  if (buffer == nullptr || data == nullptr) throw std::runtime_error("Invalid parameter");
  // The length is checked on a copy without line breaks, so a wrong one raises before the buffer
  // is touched.
  std::string cleaned;
  cleaned.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    if (!isLineBreak(data[i])) cleaned.push_back(data[i]);
  }
  if (cleaned.size() % 4 != 0) throw std::runtime_error(kNotMultipleOf4);
  std::size_t written = 0;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < cleaned.size(); i += 4) {
    const unsigned x3 = valueOf(cleaned[i + 2]);
    const unsigned x4 = valueOf(cleaned[i + 3]);
    decodeGroup(valueOf(cleaned[i]), valueOf(cleaned[i + 1]), x3, x4, buffer + written);
    written += 3;
    if (x4 == kPad) {
      ++padding;
      if (x3 == kPad) ++padding;
    }
  }
  return written - padding;
}

}  // namespace tavo::util
