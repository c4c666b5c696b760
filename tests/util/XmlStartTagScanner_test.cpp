#include "util/xml/internal/StartTagScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tavo::util::xml::StartTagScanner;
using tavo::util::xml::XmlRange;

// The values the scanner cuts out of the start tag that ends at `end` (npos:
// behind the first ">" that ends the tag); each must point into `text`.
std::vector<std::string> values(const std::string& text, std::size_t from = 0,
                                std::size_t end = std::string::npos) {
  if (end == std::string::npos) end = text.size();
  StartTagScanner scan(text.data(), from, end);
  std::vector<std::string> out;
  XmlRange value;
  while (scan.next(value)) {
    EXPECT_GE(value.data, text.data() + from);
    EXPECT_LE(value.data + value.length, text.data() + end);
    out.push_back(value.str());
  }
  return out;
}

TEST(XmlStartTagScannerTest, CutsTheValuesInTheirOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(values("<a>"), V{});
  EXPECT_EQ(values("<a x=\"1\">"), V{"1"});
  EXPECT_EQ(values("<a x='1' y=\"2\"/>"), (V{"1", "2"}));
  // Quotes of the other kind, ">", "=" and white space belong to the value.
  EXPECT_EQ(values("<a x='say \"hi\"' y=\"a>b\" z='p=q r'>"), (V{"say \"hi\"", "a>b", "p=q r"}));
  // Spread over lines, blanks around "=".
  EXPECT_EQ(values("<p:a\n  x = \"1\"\r\n\ty\t=\t'2'\n>"), (V{"1", "2"}));
  EXPECT_EQ(values("<a x=\"\" y=''>"), (V{"", ""}));
  // The token may begin before the "<".
  EXPECT_EQ(values("\n  <a x='v'>", 0), V{"v"});
  EXPECT_EQ(values("<r><a x='v'>", 3), V{"v"});
}

TEST(XmlStartTagScannerTest, NeverScansBeyondTheEndOfTheTag) {
  using V = std::vector<std::string>;
  const std::string text = "<a x=\"12345\" y='6'>";
  // An end inside a value: that value has no closing quote before it.
  EXPECT_EQ(values(text, 0, 8), V{});
  EXPECT_EQ(values(text, 0, 14), V{"12345"});
  EXPECT_EQ(values(text, 0, 0), V{});
  // No "<" before the end.
  EXPECT_EQ(values("x='1'", 0), V{});
}

}  // namespace
