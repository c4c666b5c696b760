/*
 * Input flows through update into 64-byte blocks, and transform folds each block into the four
 * words of state_. The low part of bitCount_ doubles as the fill level of buffer_, so count and
 * buffer must change together. digest pads and finishes a copy and leaves the running state alone,
 * which lets compare ask two objects that are still being fed.
 */
#include "util/MD5.h"

#include <cstring>

namespace tavo::digest {

namespace {

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Step i of transform rotates by entry i. The values run from 4 to 23, so neither shift in rotl
// reaches 0 or 32; a shift by 32 would be undefined.
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

inline std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

MD5::MD5() : bitCount_(0), state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, buffer_{}, digest_{} {}

void MD5::transform(const unsigned char block[64]) {
  std::uint32_t m[16];
  for (int i = 0; i < 16; ++i) {
    // Assembled little-endian by hand, so host byte order and alignment play no part: bytes 01 02
    // 03 04 give 0x04030201.
    m[i] = std::uint32_t(block[4 * i]) | (std::uint32_t(block[4 * i + 1]) << 8) |
           (std::uint32_t(block[4 * i + 2]) << 16) | (std::uint32_t(block[4 * i + 3]) << 24);
  }
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      // Each round of 16 steps visits all 16 words once, in an order of its own; here i = 16, 17,
      // 18 pick words 1, 6, 11.
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // Saved because d is overwritten next, while a must stay intact until the rotation below has
    // read it.
    const std::uint32_t next = d;
    d = c;
    c = b;
    b = b + rotl(a + f + kSine[i] + m[g], kShift[i]);
    a = next;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void MD5::update(const void* data, std::size_t offset, std::size_t length) {
  if (length == 0) return;
  const unsigned char* in = static_cast<const unsigned char*>(data) + offset;
  // Taken before bitCount_ grows, or the new bytes would count as already buffered.
  std::size_t used = static_cast<std::size_t>((bitCount_ >> 3) & 63);
  bitCount_ += static_cast<std::uint64_t>(length) << 3;
  if (used != 0) {
    const std::size_t room = 64 - used;
    if (length < room) {
      std::memcpy(buffer_ + used, in, length);
      return;
    }
    std::memcpy(buffer_ + used, in, room);
    transform(buffer_);
    in += room;
    length -= room;
  }
  // Whole blocks are read straight from the input. With 10 bytes buffered and 100 added, 54
  // complete the first block and the other 46 go to the start of buffer_.
  for (; length >= 64; in += 64, length -= 64) transform(in);
  if (length != 0) std::memcpy(buffer_, in, length);
}

MD5::Digest MD5::digest() const {
  // Finish on a copy so that more bytes can still be added to this one.
  MD5 copy(*this);
  unsigned char tail[72] = {0x80};
  const std::size_t used = static_cast<std::size_t>((bitCount_ >> 3) & 63);
  // Leaves exactly 8 bytes for the length in the last block: used = 3 pads 53, used = 60 pads 60
  // and runs into a second block. The result is 1 to 64, which fits tail.
  const std::size_t padLength = used < 56 ? 56 - used : 120 - used;
  unsigned char lengthBytes[8];
  // Reads this object's count, since the copy's count will include the padding.
  for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<unsigned char>(bitCount_ >> (8 * i));
  copy.update(tail, 0, padLength);
  copy.update(lengthBytes, 0, 8);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) digest_[4 * i + j] = static_cast<unsigned char>(copy.state_[i] >> (8 * j));
  }
  return digest_;
}

int MD5::compare(const MD5& other) const {
  const Digest a = digest();
  const Digest b = other.digest();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

}  // namespace tavo::digest
