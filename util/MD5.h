// MD5 message digest (RFC 1321), computed incrementally.
//
//   tavo::digest::MD5 md5;
//   md5.update(bytes, 0, n);
//   md5.update(more, 4, m);        // bytes from offset 4 of `more`
//   std::array<unsigned char, 16> d = md5.digest();
//
// Used only to mix seed material, not for security. Not thread-safe; one
// object per caller. digest() does not end the computation: more bytes may be
// added afterwards and digest() asked again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavo::digest {

class MD5 {
 public:
  using Digest = std::array<unsigned char, 16>;

  MD5();
  virtual ~MD5() = default;

  // Adds `length` bytes that begin `offset` bytes into `data`.
  void update(const void* data, std::size_t offset, std::size_t length);

  // The digest of every byte added so far.
  Digest digest() const;

  // The two digests compared byte by byte as unsigned bytes: <0, 0 or >0.
  int compare(const MD5& other) const;

 private:
  void transform(const unsigned char block[64]);

  std::uint64_t bitCount_;
  std::uint32_t state_[4];
  unsigned char buffer_[64];
  mutable Digest digest_;
};

}  // namespace tavo::digest
