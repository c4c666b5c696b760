#include "rules/values/StringUtils.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace briselrules_35_0 {
namespace {

using Texts = std::vector<std::string>;

TEST(StringUtilsTest, JoinPutsTheSeparatorBetweenTexts) {
  struct Case {
    Texts texts;
    std::string expected;
  };
  const Case cases[] = {
      {{}, ""}, {{""}, ""}, {{"a"}, "a"}, {{"a", "b", "c"}, "a, b, c"}, {{"", ""}, ", "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(join(c.texts, std::string(", ")), c.expected);
    std::string withChar = c.expected;
    for (std::size_t at; (at = withChar.find(", ")) != std::string::npos;) withChar.replace(at, 2, ";");
    EXPECT_EQ(join(c.texts, ';'), withChar);
  }
}

TEST(StringUtilsTest, SplitKeepsEmptyPieces) {
  struct Case {
    std::string text;
    Texts expected;
  };
  const Case cases[] = {
      {"a,b,", {"a", "b", ""}}, {"", {""}},      {",a", {"", "a"}},
      {"a,,b", {"a", "", "b"}}, {",", {"", ""}}, {"abc", {"abc"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text, ','), c.expected) << "text '" << c.text << "'";
}

TEST(StringUtilsTest, BlankTests) {
  struct Case {
    std::string text;
    bool blank, startsBlank, endsBlank;
  };
  const Case cases[] = {
      {" \t\n\r", true, true, false},
      {"\t \t", false, true, true},  // the inner space stays once the tabs
                                     // are gone
      {"", true, false, false},
      {"   ", true, true, true},
      {"\r\n", true, false, false},
      {"\r\n\r", false, false, false},  // line feeds go before carriage returns
      {"\n\r\n", true, false, false},
      {" x ", false, true, true},
      {"x\t", false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isBlank(c.text), c.blank) << "isBlank of '" << c.text << "'";
    EXPECT_EQ(startsWithBlank(c.text), c.startsBlank) << "startsWithBlank of '" << c.text << "'";
    EXPECT_EQ(endsWithBlank(c.text), c.endsBlank) << "endsWithBlank of '" << c.text << "'";
  }
}

TEST(StringUtilsTest, TrimRemovesTheSetFromBothEnds) {
  struct Case {
    std::string text, set, expected;
  };
  const Case cases[] = {
      {"  x  ", " ", "x"},         {"   ", " ", ""},        {"", " ", ""},      {"x", " ", "x"},
      {" \tx y\t ", " \t", "x y"}, {"0012300", "0", "123"}, {"abc", "", "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(trim(c.text, c.set), c.expected) << "text '" << c.text << "'";
}

TEST(StringUtilsTest, PrefixSuffixAndSmallEdits) {
  EXPECT_TRUE(startsWith("abc", ""));
  EXPECT_TRUE(startsWith("abc", "ab"));
  EXPECT_FALSE(startsWith("ab", "abc"));
  EXPECT_FALSE(startsWith("abc", "b"));
  EXPECT_TRUE(endsWith("abc", "bc"));
  EXPECT_FALSE(endsWith("bc", "abc"));
  EXPECT_FALSE(endsWith("abc", "b"));

  EXPECT_EQ(stripFirstAndLast("a"), "");
  EXPECT_EQ(stripFirstAndLast(""), "");
  EXPECT_EQ(stripFirstAndLast("ab"), "");
  EXPECT_EQ(stripFirstAndLast("\"x\""), "x");

  EXPECT_TRUE(isNullOrEmpty(""));
  EXPECT_TRUE(isNullOrEmpty("null"));
  EXPECT_FALSE(isNullOrEmpty("NULL"));
  EXPECT_FALSE(isNullOrEmpty(" "));

  EXPECT_EQ(countChar("a,b,,c", ','), 3u);
  EXPECT_EQ(countChar("", ','), 0u);
  EXPECT_EQ(countChar(std::string("a\0b\0", 4), '\0'), 2u);

  EXPECT_EQ(replaceChar("1.234.5", '.', ','), "1,234,5");
  EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(replaceAll("$Feld$ ist $Feld$", "$Feld$", "Kz10"), "Kz10 ist Kz10");
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(replaceAll("abc", "b", ""), "ac");
  // Matches in a row, at both ends, a replacement holding the search text,
  // a search longer than the text.
  EXPECT_EQ(replaceAll("<x><x>", "<x>", "Y"), "YY");
  EXPECT_EQ(replaceAll("<x>mid<x>", "<x>", "LANGER TEXT"), "LANGER TEXTmidLANGER TEXT");
  EXPECT_EQ(replaceAll("abab", "ab", "abab"), "abababab");
  EXPECT_EQ(replaceAll("aaaa", "aa", "a"), "aa");
  EXPECT_EQ(replaceAll("ab", "ab", ""), "");
  EXPECT_EQ(replaceAll("", "a", "b"), "");
  EXPECT_EQ(replaceAll("abc", "abcd", "x"), "abc");
  EXPECT_EQ(replaceAll("x\r\n\r\ny", "\r\n", "\n"), "x\n\ny");
}

TEST(StringUtilsTest, ParseIntReadsTheLeadingNumber) {
  struct Case {
    std::string text;
    int expected;
  };
  const Case cases[] = {
      {"  -12ab", -12},
      {"ab", 0},
      {"", 0},
      {"+7", 7},
      {"\t\n 42", 42},
      {"0012", 12},
      {"- 1", 0},
      {"12 34", 12},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      // Beyond int the value saturates instead of wrapping.
      {"2147483648", INT_MAX},
      {"-2147483649", INT_MIN},
      {"99999999999999999999999", INT_MAX},
      {"-99999999999999999999999", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(parseInt(c.text), c.expected) << "text '" << c.text << "'";
}

struct GroupingPunct : std::numpunct<char> {
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(StringUtilsTest, ToStringIgnoresTheGlobalLocale) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunct));
  EXPECT_EQ(toString(1234567), "1234567");
  EXPECT_EQ(toString(INT_MIN), "-2147483648");
  EXPECT_EQ(toString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(toString(std::int64_t{9876543210}), "9876543210");
  EXPECT_EQ(toString(0), "0");
  std::locale::global(previous);
}

// ---- UTF-8 -------------------------------------------------------------------

TEST(Utf8Test, DecodeUtf8) {
  struct Case {
    std::string text;
    std::ptrdiff_t position;
    std::uint16_t expected;
    std::ptrdiff_t positionAfter;
  };
  const Case cases[] = {
      {"a", 0, 'a', 1},
      {"\xC3\xA4", 0, 0xE4, 2},         // ä
      {"x\xE2\x82\xAC", 1, 0x20AC, 4},  // €
      {"\xEF\xBF\xBF", 0, 0xFFFF, 3},   // U+FFFF itself: position moves
      {"\xC0\x80", 0, 0x0000, 2},       // overlong NUL accepted
      {"\xED\xA0\x80", 0, 0xD800, 3},   // surrogate accepted
      {"\x80"
       "a",
       0, kUtf8Error, 0},              // stray continuation byte
      {"\xC3", 0, kUtf8Error, 0},      // truncated at the end
      {"\xE2\x82", 0, kUtf8Error, 0},  // truncated at the end
      {"\xC3"
       "a",
       0, kUtf8Error, 0},  // second byte no continuation
      {"\xE2\x82"
       "a",
       0, kUtf8Error, 0},                      // third byte no continuation
      {"\xF0\x9F\x98\x80", 0, kUtf8Error, 0},  // four-byte sequences are not decoded
      {"\xFF", 0, kUtf8Error, 0},
      {"ab", 2, kUtf8Error, -1},  // at the end
      {"ab", 7, kUtf8Error, -1},  // beyond the end
      {"", 0, kUtf8Error, -1},
      {"ab", -1, kUtf8Error, -1},  // negative: never read before the text
  };
  for (const Case& c : cases) {
    std::ptrdiff_t position = c.position;
    EXPECT_EQ(decodeUtf8(position, c.text), c.expected) << "case at " << &c - cases;
    EXPECT_EQ(position, c.positionAfter) << "case at " << &c - cases;
  }
}

TEST(Utf8Test, CountCodePoints) {
  struct Case {
    std::string text;
    std::size_t expected;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"\xC3\xA4"
       "a",
       2},               // äa
      {"a\xC3\xA4", 2},  // a multi-byte code point at the very end counts
      {"\xC3\xA4", 1},
      {"\xC3\x84rger", 5},  // Ärger: 6 bytes
      {"\xE2\x82\xAC", 1},  // €
      {"a\x80"
       "b",
       3},                  // stray continuation byte: byte length
      {"\xC3\xA4\xC3", 3},  // truncated at the end: byte length
      {"\xF0\x9F\x98\x80"
       "a",
       5},  // four-byte sequence is invalid: byte length
      {std::string("a\0b", 3), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(countCodePoints(c.text), c.expected) << "case at " << &c - cases;
}

TEST(Utf8Test, CodePointsAndBytesOnDifferentSidesOfALimit) {
  // A field of at most 5 characters: these pass by code points but not by bytes.
  const std::size_t limit = 5;
  for (const std::string text : {"\xC3\x84rger", "\xC3\xA4\xC3\xB6\xC3\xBC",
                                 "\xE2\x82\xAC"
                                 "uro",
                                 "F\xC3\xBC\xC3\x9F"
                                 "e"}) {
    EXPECT_GT(text.size(), limit) << text;
    EXPECT_LE(countCodePoints(text), limit) << text;
  }
  // Cutting to the limit keeps whole characters where a byte cut would split one.
  const std::string text =
      "Gr\xC3\xB6\xC3\x9F"
      "e";  // Größe
  EXPECT_EQ(text.substr(0, 4), "Gr\xC3\xB6");
  EXPECT_EQ(substringCodePoints(text, 0, 4), "Gr\xC3\xB6\xC3\x9F");
  EXPECT_EQ(countCodePoints(text.substr(0, 5)), 5u);  // split sequence: falls back to bytes
}

TEST(Utf8Test, SubstringCodePoints) {
  const std::size_t kMax = std::numeric_limits<std::size_t>::max();
  struct Case {
    std::string text;
    std::size_t start, count;
    std::string expected;
  };
  const Case cases[] = {
      {"\xC3\x84rger", 0, 3, "\xC3\x84rg"},
      {"\xC3\x84rger", 1, 2, "rg"},
      {"\xC3\x84rger", 0, 5, "\xC3\x84rger"},
      {"\xC3\x84rger", 0, 99, "\xC3\x84rger"},  // ends with the text
      {"\xC3\x84rger", 5, 3, ""},
      {"\xC3\x84rger", 99, 3, ""},
      {"\xC3\x84rger", 2, kMax, "ger"},  // start + count saturates
      {"\xC3\x84rger", 0, 0, ""},
      {"", 0, 3, ""},
      {"a\xE2\x82\xAC"
       "b",
       1, 1, "\xE2\x82\xAC"},
      {"\xC0\x80", 0, 1, std::string("\0", 1)},  // overlong NUL written short
      // An invalid sequence is decoded again at each step and written as U+FFFF.
      {"a\x80"
       "bc",
       0, 4, "a\xEF\xBF\xBF\xEF\xBF\xBF\xEF\xBF\xBF"},
      {"a\x80"
       "bc",
       2, 2, "\xEF\xBF\xBF\xEF\xBF\xBF"},
      {"ab\xC3", 0, 3, "ab\xEF\xBF\xBF"},
      {"\xF0\x9F\x98\x80", 0, 2, "\xEF\xBF\xBF\xEF\xBF\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(substringCodePoints(c.text, c.start, c.count), c.expected) << "case at " << &c - cases;
  }
}

}  // namespace
}  // namespace briselrules_35_0
