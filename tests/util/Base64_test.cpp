/*
 * Checks two ways of decoding Base64: one returns a string, the other writes into a buffer the
 * caller has sized with decodedSize. Both skip line breaks and raise the same error when the
 * remaining characters don't form whole groups of four.
 */
#include "util/Base64.h"

#include "tests/support/ExpectThrowMsg.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tavo::util::decodeBase64;

TEST(Base64Test, DecodesGroupsPaddingAndLineBreaks) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // In "TWF!" the F supplies the bits 000101 and the "!" counts as 111111, so the third byte is 01
  // followed by six ones, 0x7F. "TQ==TWFu" decodes to six bytes, of which the two "=" cut the last
  // two.
  const Case cases[] = {
      {"", ""},
      {"TWFu", "Man"},
      {"TWE=", "Ma"},
      {"TQ==", "M"},
      {"TW\r\nFu", "Man"},
      {"\r\nTWFu\r\nTWFu\n", "ManMan"},
      {"\r\n", ""},
      {"SGFsbG8gV2VsdA==", "Hallo Welt"},
      // Outside the alphabet: six one-bits, no error ("!" decodes like "/").
      {"TWF!", std::string("Ma\x7F", 3)},
      {"TWF/", std::string("Ma\x7F", 3)},
      {std::string("TWF\xC3", 4), std::string("Ma\x7F", 3)},
      // "=" mid-stream gives zero bits; the shortening is applied at the end.
      {"TQ==TWFu", std::string("M\0\0M", 4)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeBase64(c.input), c.expected) << c.input;
  }
}

TEST(Base64Test, IncompleteGroupRaises) {
  // "TW\r\nF" has five characters, but just three count once the line break is skipped.
  for (const std::string input : {"TWF", "T", "TWFuT", "TW\r\nF"}) {
    EXPECT_THROW_MSG(decodeBase64(input), std::runtime_error, "Invalid source, size is not a multiple of 4")
        << input;
  }
}

TEST(Base64Test, BufferForm) {
  // Three bytes per group of four, without regard to padding: an upper bound, and the return value
  // below tells how many bytes are really used.
  std::vector<unsigned char> buffer(tavo::util::decodedSize(8));
  EXPECT_EQ(buffer.size(), 6u);
  EXPECT_EQ(tavo::util::decodeBase64Into(buffer.data(), "TWFu\r\nTQ==", 10), 4u);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4), "ManM");
  EXPECT_EQ(tavo::util::decodeBase64Into(buffer.data(), "TWE=", 4), 2u);

  EXPECT_THROW_MSG(tavo::util::decodeBase64Into(nullptr, "TWFu", 4), std::runtime_error, "Invalid parameter");
  EXPECT_THROW_MSG(tavo::util::decodeBase64Into(buffer.data(), nullptr, 4), std::runtime_error,
                   "Invalid parameter");
  EXPECT_THROW_MSG(tavo::util::decodeBase64Into(buffer.data(), "TWF", 3), std::runtime_error,
                   "Invalid source, size is not a multiple of 4");
  EXPECT_THROW_MSG(tavo::util::decodedSize(5), std::runtime_error,
                   "Invalid source, size is not a multiple of 4");
}

}  // namespace
