#include "util/Scramble.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using tavo::util::scramble;
using tavo::util::unscramble;

TEST(Scramble, RoundTripOverEveryByteAtEveryPhase) {
  // Every byte value at every position of the 256-step cycle of the shift.
  std::string all;
  for (int round = 0; round < 257; ++round)
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>((b + round) & 0xFF));
  const std::string s = scramble(all);
  EXPECT_EQ(s.size(), all.size());
  EXPECT_EQ(unscramble(s), all);
  EXPECT_EQ(scramble(unscramble(all)), all);
}

TEST(Scramble, RoundTripOverRandomTexts) {
  std::mt19937 gen(42);
  std::uniform_int_distribution<int> len(0, 300), byte(0, 255);
  for (int i = 0; i < 200; ++i) {
    std::string text(len(gen), '\0');
    for (char& c : text) c = static_cast<char>(byte(gen));
    EXPECT_EQ(unscramble(scramble(text)), text);
  }
}

TEST(Scramble, KnownValuesAndNoClearText) {
  EXPECT_EQ(scramble(""), "");
  // Byte 0: ('a' + 0x3D) ^ 0x5A; byte 1: ('a' + 0x44) ^ 0x5A.
  EXPECT_EQ(scramble("aa"), std::string("\xC4\xFF"));
  const std::string key = "ust2015.transfer.xmlVersion";
  EXPECT_EQ(scramble(key).find("ust"), std::string::npos);
  EXPECT_EQ(scramble(key).find("Version"), std::string::npos);
  // Equal bytes at different places scramble differently.
  const std::string s = scramble("xxxx");
  EXPECT_NE(s[0], s[1]);
  EXPECT_NE(s[1], s[2]);
}

}  // namespace
