/*
 * Checks the MD5 class against published digests, with the input given whole, in pieces and in
 * bulk. Bytes go in through update, which takes a start pointer, an offset and a length; digest
 * reads the result and leaves the object ready for more input.
 */
#include "util/MD5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Two lower-case digits per byte with a leading zero, to match the expected texts. The buffer's
// third place is for the terminating null.
std::string hex(const tavo::digest::MD5::Digest& d) {
  std::string out;
  char buf[3];
  for (unsigned char b : d) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    out += buf;
  }
  return out;
}

struct Vector {
  std::string input;
  const char* digest;
};

// The test suite of RFC 1321.
const Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5Test, Rfc1321VectorsWhole) {
  for (const Vector& v : kRfc1321) {
    tavo::digest::MD5 md5;
    md5.update(v.input.data(), 0, v.input.size());
    EXPECT_EQ(hex(md5.digest()), v.digest) << '"' << v.input << '"';
  }
}

TEST(MD5Test, Rfc1321VectorsInUnevenPieces) {
  // Piece sizes that straddle the 64-byte block in every way.
  const std::size_t pieceSizes[] = {1, 3, 7, 63, 64, 65};
  for (const Vector& v : kRfc1321) {
    for (std::size_t piece : pieceSizes) {
      tavo::digest::MD5 md5;
      // The empty input never enters this loop, so its digest is also checked without a call to
      // update.
      for (std::size_t at = 0; at < v.input.size(); at += piece) {
        const std::size_t n = std::min(piece, v.input.size() - at);
        md5.update(v.input.data(), at, n);
      }
      EXPECT_EQ(hex(md5.digest()), v.digest) << '"' << v.input << "\" in pieces of " << piece;
    }
  }
}

TEST(MD5Test, DigestCanBeAskedMidwayAndMoreBytesAdded) {
  tavo::digest::MD5 md5;
  md5.update("ab", 0, 2);
  EXPECT_EQ(hex(md5.digest()), "187ef4436122d1cc2f40dc2b92f0eba0");
  // Offset 1 and length 1 pick just the "c", so the total is "abc" and the digest must equal that
  // vector. It would not if the earlier digest call had left its padding in the state.
  md5.update("xcx", 1, 1);
  EXPECT_EQ(hex(md5.digest()), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5Test, LongInputAcrossManyBlocks) {
  tavo::digest::MD5 md5;
  const std::string million(1000000, 'a');
  // 333333 is 5208 blocks of 64 and 21 bytes over, so the second call has to complete a partly
  // filled block.
  md5.update(million.data(), 0, 333333);
  md5.update(million.data(), 333333, million.size() - 333333);
  EXPECT_EQ(hex(md5.digest()), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(MD5Test, CompareOrdersDigestsAsUnsignedBytes) {
  tavo::digest::MD5 empty;  // d4...
  tavo::digest::MD5 abc;    // 90...
  abc.update("abc", 0, 3);
  // The first bytes decide, 0xd4 against 0x90. Just the sign of the result is checked, not its
  // size.
  EXPECT_GT(empty.compare(abc), 0);
  EXPECT_LT(abc.compare(empty), 0);
  EXPECT_EQ(abc.compare(abc), 0);
}

}  // namespace
