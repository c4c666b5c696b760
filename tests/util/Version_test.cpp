/*
 * Checks how version text becomes numbers and how those numbers compare and print. The table sends
 * each text through the parsing constructor and reads back the parts, the completeness flag and
 * the written form. The later tests compare parsed versions with each other, change single parts,
 * and parse the program's own file and product versions.
 */
#include "util/Version.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using tavo::util::Version;

TEST(VersionTest, ParsesRunsOfDigits) {
  struct Case {
    const char* text;
    std::vector<std::int16_t> parts;
    bool complete;
    const char* written;
  };
  // Runs of digits are the parts and whatever lies between them separates: "x10-2" gives 10 and 2.
  // A run above 32767 ends the reading, so "1.32768.3.4" keeps the 1, leaves the other parts zero
  // and is incomplete. A fifth number stays in getParts() but is not written.
  const Case cases[] = {
      {"2.5.0.1", {2, 5, 0, 1}, true, "2, 5, 0, 1"},
      {"2.1", {2, 1, 0, 0}, false, "2, 1, 0, 0"},
      {"1.2.3.4.5", {1, 2, 3, 4, 5}, true, "1, 2, 3, 4"},
      {"x10-2", {10, 2, 0, 0}, false, "10, 2, 0, 0"},
      {"1.32768.3.4", {1, 0, 0, 0}, false, "1, 0, 0, 0"},
      {"1.99999.3.4", {1, 0, 0, 0}, false, "1, 0, 0, 0"},
      {"1..2,,3  4", {1, 2, 3, 4}, true, "1, 2, 3, 4"},
      {"32767.0.0.1", {32767, 0, 0, 1}, true, "32767, 0, 0, 1"},
      {"0.0.0.0", {0, 0, 0, 0}, true, ""},
      {"", {0, 0, 0, 0}, false, ""},
  };
  for (const Case& c : cases) {
    const Version v(c.text);
    EXPECT_EQ(v.getParts(), c.parts) << c.text;
    EXPECT_EQ(v.isComplete(), c.complete) << c.text;
    EXPECT_EQ(v.toString(), c.written) << c.text;
  }
}

TEST(VersionTest, ComparesFirstFourPartsAsNumbers) {
  EXPECT_EQ(Version::compare(Version("1.10.0.0"), Version("1.9.0.0")), 1);
  EXPECT_EQ(Version::compare(Version("1.9.0.0"), Version("1.10.0.0")), -1);
  // Missing parts compare as zero, while a fifth part does not take part at all.
  EXPECT_EQ(Version("2.1"), Version("2.1.0.0"));
  EXPECT_EQ(Version("1.2.3.4.5"), Version("1.2.3.4"));
  EXPECT_TRUE(Version("1.2.3.4") < Version("1.2.3.5"));
  EXPECT_TRUE(Version("1.2.3.4") <= Version("1.2.3.4"));
  EXPECT_TRUE(Version("2") > Version("1.9.9.9"));
  EXPECT_TRUE(Version("2") >= Version("2.0"));
  EXPECT_TRUE(Version("2") != Version("2.0.0.1"));
  EXPECT_FALSE(Version("2") < Version("2"));
}

TEST(VersionTest, PartsSettersAndStream) {
  Version v(1, 2, 3, 4);
  // Four numbers given to the constructor do not make a version complete; a text with four
  // readable numbers does.
  EXPECT_FALSE(v.isComplete());
  v.setPart1(7);
  v.setPart4(9);
  std::ostringstream out;
  out << v;
  EXPECT_EQ(out.str(), "7, 2, 3, 9");
  EXPECT_EQ(Version().toString(), "");
  EXPECT_TRUE(v.parse("3.4.5.6"));
  EXPECT_EQ(v.toString(), "3, 4, 5, 6");
}

TEST(VersionTest, FileVersionIsFourDottedNumbers) {
  const std::string text = tavo::util::getFileVersion();
  EXPECT_EQ(std::count(text.begin(), text.end(), '.'), 3) << text;
  EXPECT_TRUE(Version(text).isComplete());
  std::unique_ptr<Version> file(tavo::util::createFileVersion());
  EXPECT_EQ(*file, Version(text));
  std::unique_ptr<Version> product(tavo::util::createProductVersion());
  EXPECT_TRUE(product->isComplete());
}

}  // namespace
