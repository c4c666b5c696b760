/*
 * Checks the text helpers: conversion between numbers and text, tidying of number texts, byte-wise
 * searching and cutting, trimming, formatting and URL escapes. The number parsers come in two
 * forms: without a default they raise boost::bad_lexical_cast on unusable text, with one they
 * return it. The lenient readers do neither and settle for a number. Most tests run a table of
 * cases through several related functions at once, so a new row has to suit each function called
 * in the loop.
 */
#include "util/StringUtil.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <vector>

namespace tavo {
namespace util {
namespace {

TEST(ToString, NumbersAndTruthValues) {
  EXPECT_EQ(toString(-5), "-5");
  EXPECT_EQ(toString(1000000), "1000000");
  EXPECT_EQ(toString(true), "true");
  EXPECT_EQ(toString(false), "false");
  EXPECT_EQ(toString(static_cast<short>(-32768)), "-32768");
  EXPECT_EQ(toString(static_cast<unsigned short>(65535)), "65535");
  EXPECT_EQ(toString(4294967295u), "4294967295");
  // Written as a difference because 2147483648 doesn't fit a 32-bit long, and the minus sign would
  // be applied only after the literal got its type.
  EXPECT_EQ(toString(-2147483647L - 1), "-2147483648");
  EXPECT_EQ(toString(4294967295UL), "4294967295");
  EXPECT_EQ(toString(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(toString(std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
  // The comma is toString's own choice, as the classic locale would print a point.
  EXPECT_EQ(toString(0.1), "0,1");
  EXPECT_EQ(toString(0.25), "0,25");
  EXPECT_EQ(toString(1e20), "1e+20");
  EXPECT_EQ(toString(1.0 / 3.0), "0,3333333333333");
  // A float is given four significant digits: 1234.56 is rounded to 1235, and 123456 needs an
  // exponent. A double keeps more, as the lines above show.
  EXPECT_EQ(toString(1234.56f), "1235");
  EXPECT_EQ(toString(1.5f), "1,5");
  EXPECT_EQ(toString(123456.0f), "1,235e+05");
  // How a pointer is printed depends on the platform, so the test asks merely for some text.
  EXPECT_EQ(toString(static_cast<const void*>(nullptr)).empty(), false);
}

TEST(ToString, IgnoresAGroupingGlobalLocale) {
  // Groups by three with a point and uses a decimal comma. A conversion that took its format from
  // the global locale would write 1.000.000.
  struct Grouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the facet, so there is no delete. The global locale belongs to
  // the whole process and has to be put back below; the checks in between are EXPECTs, which don't
  // leave the function, so a failed one still reaches that line.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Grouping));
  EXPECT_EQ(toString(1000000), "1000000");
  EXPECT_EQ(toString(1234.5), "1234,5");
  EXPECT_EQ(decimalPointOfLocale(), ",");
  EXPECT_DOUBLE_EQ(parseDecimalLocale("12,5"), 12.5);
  EXPECT_DOUBLE_EQ(parseDouble("12,5"), 12.5);
  std::locale::global(previous);
  // Shows that the decimal point is read afresh on each call and not kept from the first one.
  EXPECT_EQ(decimalPointOfLocale(), ".");
}

// One table for the integer families: text -> value, or no value when the
// text must raise the conversion error.
struct IntCase {
  const char* text;
  std::optional<long long> value;
};

// parseInt and parseLong share one table because both are held to 32 bits, even on platforms where
// long is wider. The whole text must be the number: a sign and leading zeros pass, while blanks, a
// lone sign or a trailing character don't.
TEST(ParseInt, StrictWholeTextIn32BitRange) {
  const IntCase cases[] = {
      {"+5", 5},
      {"-5", -5},
      {"0", 0},
      {"007", 7},
      {" 5", {}},
      {"5 ", {}},
      {"", {}},
      {"-", {}},
      {"+", {}},
      {"5x", {}},
      {"1.0", {}},
      {"2147483647", 2147483647LL},
      {"2147483648", {}},
      {"-2147483648", -2147483648LL},
      {"-2147483649", {}},
      {"99999999999999999999", {}},
      {"\xEF\xBC\x95", {}},  // fullwidth digit five
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.value) {
      EXPECT_EQ(parseInt(c.text), *c.value);
      EXPECT_EQ(parseLong(c.text), *c.value);
    } else {
      EXPECT_THROW(parseInt(c.text), boost::bad_lexical_cast);
      EXPECT_THROW(parseLong(c.text), boost::bad_lexical_cast);
      // The same texts that raise above must give the default when one is passed.
      EXPECT_EQ(parseInt(c.text, 0), 0);
      EXPECT_EQ(parseLong(c.text, -1), -1);
    }
  }
}

TEST(ParseInt, SixtyFourBitRange) {
  // Each limit stands beside its neighbour one step outside, so an overflow that wraps around
  // instead of being refused is caught.
  const IntCase cases[] = {
      {"2147483648", 2147483648LL},
      {"9223372036854775807", std::numeric_limits<long long>::max()},
      {"-9223372036854775808", std::numeric_limits<long long>::min()},
      {"9223372036854775808", {}},
      {"-9223372036854775809", {}},
      {" 1", {}},
      {"", {}},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.value) {
      EXPECT_EQ(parseInt64(c.text), *c.value);
    } else {
      EXPECT_THROW(parseInt64(c.text), boost::bad_lexical_cast);
      EXPECT_EQ(parseInt64(c.text, 42), 42);
    }
  }
}

TEST(ParseUnsigned, RefusesMinusAndBlanks) {
  // A plus sign is accepted but a minus never is, not even in "-0", whose value would fit. A bare
  // conversion to an unsigned type could turn "-1" into a huge number.
  const IntCase cases[] = {
      {"+7", 7},          {"0", 0},   {"4294967295", 4294967295LL},
      {"4294967296", {}}, {"-0", {}}, {" -1", {}},
      {" 1", {}},         {"1 ", {}}, {"", {}},
      {"-", {}},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.value) {
      EXPECT_EQ(parseUnsigned(c.text), *c.value);
      EXPECT_EQ(parseUnsignedLong(c.text), *c.value);
    } else {
      EXPECT_THROW(parseUnsigned(c.text), boost::bad_lexical_cast);
      EXPECT_THROW(parseUnsignedLong(c.text), boost::bad_lexical_cast);
      EXPECT_EQ(parseUnsigned(c.text, 9u), 9u);
      EXPECT_EQ(parseUnsignedLong(c.text, 9u), 9u);
    }
  }
}

TEST(ParseBool, NineWordsAnyCase) {
  struct Case {
    const char* text;
    std::optional<bool> value;
  };
  // Case doesn't matter, but blanks do: " ja" and "ja " are refused, and so is the short form "y".
  const Case cases[] = {
      {"Ja", true}, {"JA", true},    {"OK", true},     {"true", true}, {"YES", true},
      {"1", true},  {"Nein", false}, {"FALSE", false}, {"no", false},  {"0", false},
      {" ja", {}},  {"y", {}},       {"", {}},         {"ja ", {}},    {"2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.value) {
      EXPECT_EQ(parseBool(c.text), *c.value);
    } else {
      EXPECT_THROW(parseBool(c.text), boost::bad_lexical_cast);
      // Both defaults are tried, as a single one could agree by chance with a fixed answer.
      EXPECT_TRUE(parseBool(c.text, true));
      EXPECT_FALSE(parseBool(c.text, false));
    }
    // isTrue doesn't raise: text that is not one of the known words simply counts as false.
    EXPECT_EQ(isTrue(c.text), c.value.value_or(false));
  }
}

TEST(ParseDouble, DecimalCommaInTheCLocale) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Comma and point both serve as the decimal sign, but not together, so "1.234,5" is refused and
  // not read with a thousands point. Blanks around the number and after its sign are allowed, and
  // empty or blank text is 0. An unfinished exponent, overflow, "nan", "inf" and hexadecimal are
  // refused.
  const Case cases[] = {
      {"12,50", 12.5}, {" 12,50 ", 12.5}, {",5", 0.5},  {"-,5", -0.5}, {"1e3", 1000.0}, {"1.5", 1.5},
      {"+ 7", 7.0},    {"   ", 0.0},      {"", 0.0},    {"1,", 1.0},   {"2E-2", 0.02},  {"1.234,5", {}},
      {"abc", {}},     {"1e", {}},        {"1e+", {}},  {"1-", {}},    {"1,5 x", {}},   {"1e999", {}},
      {"nan", {}},     {"inf", {}},       {"0x10", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.value) {
      EXPECT_DOUBLE_EQ(parseDouble(c.text), *c.value);
      EXPECT_FLOAT_EQ(parseFloat(c.text), static_cast<float>(*c.value));
    } else {
      EXPECT_THROW(parseDouble(c.text), boost::bad_lexical_cast);
      EXPECT_THROW(parseFloat(c.text), boost::bad_lexical_cast);
      EXPECT_EQ(parseDouble(c.text, -3.0), -3.0);
      EXPECT_EQ(parseFloat(c.text, -3.0f), -3.0f);
    }
  }
  // A lone minus reads as negative zero. An ordinary comparison treats it as equal to 0.0, so the
  // sign bit is asked for directly.
  EXPECT_TRUE(std::signbit(parseDouble("-")));
  // Beyond the float range: refused instead of narrowed.
  EXPECT_THROW(parseFloat("1e300"), boost::bad_lexical_cast);
  EXPECT_EQ(parseFloat("1e300", 1.0f), 1.0f);
}

// Five helpers run over the same texts to show where they part. stripSign drops blanks and either
// sign, unsignedPart does the same but turns nothing into "0", and normaliseSign puts a minus
// back. normaliseNumberText also sets a 0 before a text that starts without a digit, so ",5"
// becomes "0,5" and even "abc" becomes "0abc". removeLeadingZeros keeps one zero where no other
// digit precedes the comma or the end, but doesn't add a missing one: "-,5" stays.
TEST(NumberText, NormalisingHelpers) {
  struct Case {
    const char* text;
    const char* normalised;  // normaliseNumberText
    const char* stripped;    // stripSign
    const char* unsignedOf;  // unsignedPart
    const char* signedOf;    // normaliseSign
    const char* noZeros;     // removeLeadingZeros
  };
  const Case cases[] = {
      {" -,5 ", "-0,5", ",5", ",5", "-,5", "-,5"},
      {"+ 7", "7", "7", "7", "7", "7"},
      {"-", "-0", "", "0", "-0", "-0"},
      {"", "0", "", "0", "0", "0"},
      {"-007,5", "-007,5", "007,5", "007,5", "-007,5", "-7,5"},
      {"000", "000", "000", "000", "000", "0"},
      {"00,5", "00,5", "00,5", "00,5", "00,5", "0,5"},
      {"+0012", "0012", "0012", "0012", "0012", "12"},
      {" - 3", "-3", "3", "3", "-3", "-3"},
      {"abc", "0abc", "abc", "abc", "abc", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(normaliseNumberText(c.text), c.normalised);
    EXPECT_EQ(stripSign(c.text), c.stripped);
    EXPECT_EQ(unsignedPart(c.text), c.unsignedOf);
    EXPECT_EQ(normaliseSign(c.text), c.signedOf);
    EXPECT_EQ(removeLeadingZeros(c.text), c.noZeros);
  }
}

TEST(NumberText, Tests) {
  struct Case {
    const char* text;
    bool digitsOnly;
    bool decimalComma;
    bool twoDecimals;
  };
  // These tests look at form, not at whether a value can be read: "-" and "," pass as
  // decimal-comma numbers without having a digit. Surrounding blanks and a sign are tolerated,
  // inner blanks are not. Two decimals need exactly a comma and two digits at the end, so "1.50"
  // fails.
  const Case cases[] = {
      {" +12 ", true, true, false},  {"-", false, true, false},     {"", false, false, false},
      {"   ", false, false, false},  {"1 2", false, false, false},  {"\xC9", false, false, false},
      {"1,5", false, true, false},   {"1,5,", false, false, false}, {",", false, true, false},
      {"12,50", false, true, true},  {" 0,05 ", false, true, true}, {",50", false, true, true},
      {"1.50", false, false, false}, {"-3,14", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isDigitsOnly(c.text), c.digitsOnly);
    EXPECT_EQ(isDecimalCommaNumber(c.text), c.decimalComma);
    EXPECT_EQ(hasTwoDecimals(c.text), c.twoDecimals);
  }
}

TEST(NumberText, PaddingFormattingAndLenientReads) {
  // The width counts digits without the sign, so "-5" at width 2 has three characters. A longer
  // number is not cut.
  EXPECT_EQ(zeroPadNumber("-5", 2), "-05");
  EXPECT_EQ(zeroPadNumber(" 5 ", 2), "05");
  EXPECT_EQ(zeroPadNumber("123", 2), "123");
  EXPECT_EQ(zeroPadNumber("", 4), "0000");
  EXPECT_EQ(formatDouble(1.005, 1), "1,0");
  EXPECT_EQ(formatDouble(-2.5, 2), "-2,50");
  // The fixed notation is kept for large values, where toString would switch to an exponent.
  EXPECT_EQ(formatDouble(1e20, 0), "100000000000000000000");
  EXPECT_DOUBLE_EQ(parseDecimalLocale(" 12,5 "), 12.5);
  EXPECT_DOUBLE_EQ(parseDecimalLocale("-,5"), -0.5);
  EXPECT_DOUBLE_EQ(parseDecimalLocale("1.5"), 0.0);  // not a decimal-comma number
  EXPECT_DOUBLE_EQ(parseDecimalLocale("x"), 0.0);
  EXPECT_FLOAT_EQ(parseDecimalLocaleFloat("2,25"), 2.25f);
  EXPECT_EQ(parseInt64Lenient(" -12 "), -12);
  // The part after the comma is cut off, not rounded: 12,99 gives 12. Unlike atoi below, this
  // reader takes no number from a text with trailing letters, so "1x" is 0.
  EXPECT_EQ(parseInt64Lenient("12,99"), 12);
  EXPECT_EQ(parseInt64Lenient("-,5"), 0);
  EXPECT_EQ(parseInt64Lenient("1x"), 0);
  // Values beyond the range stop at the nearest limit instead of wrapping.
  EXPECT_EQ(parseInt64Lenient("99999999999999999999"), std::numeric_limits<long long>::max());
  EXPECT_EQ(atoi("  42abc"), 42);
  EXPECT_EQ(atoi("abc"), 0);
  EXPECT_EQ(atoi("99999999999"), std::numeric_limits<int>::max());
  // atol stops at the 32-bit limit whatever the width of long, in keeping with parseLong.
  EXPECT_EQ(atol("-99999999999"), std::numeric_limits<std::int32_t>::min());
}

TEST(Bytes, CompareAndAffixes) {
  EXPECT_TRUE(equals("abc", "abc"));
  EXPECT_FALSE(equals("abc", "ab"));
  // The string holds a null byte in its middle. A comparison that stopped there would call the two
  // equal, so the full length has to count.
  EXPECT_FALSE(equals(std::string("ab\0c", 4), "ab"));
  // Null is accepted as an argument but is not the same as an empty text.
  EXPECT_FALSE(equals("", nullptr));
  EXPECT_TRUE(equals("", ""));
  EXPECT_TRUE(startsWith("abc", ""));
  EXPECT_TRUE(startsWith("abc", "ab"));
  EXPECT_FALSE(startsWith("a", "ab"));
  EXPECT_TRUE(endsWith("abc", "bc"));
  EXPECT_FALSE(endsWith("c", "bc"));
  EXPECT_EQ(ensurePrefix("path", "/"), "/path");
  // The prefix is added just once; calling the helper on its own result changes nothing.
  EXPECT_EQ(ensurePrefix("/path", "/"), "/path");
  EXPECT_EQ(ensureSuffix("dir", "/"), "dir/");
  EXPECT_EQ(ensureSuffix("dir/", "/"), "dir/");
}

TEST(Bytes, Substrings) {
  // The expected pieces around a separator. from keeps the separator and after drops it;
  // beforeLast and last go by the final occurrence, the others by the first.
  struct Case {
    const char* text;
    const char* sep;
    const char* before;
    const char* from;
    const char* after;
    const char* beforeLast;
    BytePos last;
  };
  // Without a match the whole text comes back from all four cutters. An empty separator matches at
  // the start for the first search and at the end, 3, for the last one. Positions count bytes: in
  // "Straße ß" the first ß takes two, so the last one begins at 8 and not at 7.
  const Case cases[] = {
      {"a.b.c", ".", "a", ".b.c", "b.c", "a.b", 3},
      {"abc", ".", "abc", "abc", "abc", "abc", kNoPos},
      {"", ".", "", "", "", "", kNoPos},
      {"abc", "", "", "abc", "abc", "abc", 3},
      {"x::y::z", "::", "x", "::y::z", "y::z", "x::y", 4},
      {"Straße ß", "ß", "Stra", "ße ß", "e ß", "Straße ", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.sep);
    EXPECT_EQ(substringBefore(c.text, c.sep), c.before);
    EXPECT_EQ(substringFrom(c.text, c.sep), c.from);
    EXPECT_EQ(substringAfter(c.text, c.sep), c.after);
    EXPECT_EQ(substringBeforeLast(c.text, c.sep), c.beforeLast);
    EXPECT_EQ(lastIndexOf(c.text, c.sep), c.last);
  }
  // Both outputs start with old content so that a call that leaves one of them untouched is
  // noticed.
  std::string head = "old", tail = "old";
  splitAtFirst(" ", "01.02.2015 12:30 x", head, tail);
  EXPECT_EQ(head, "01.02.2015");
  EXPECT_EQ(tail, "12:30 x");
  splitAtFirst(" ", "01.02.2015", head, tail);
  EXPECT_EQ(head, "01.02.2015");
  // Without a separator the head takes the whole text and the tail must be emptied.
  EXPECT_EQ(tail, "");
  std::string same = "a b";
  splitAtFirst(" ", same, same, tail);  // the text may be one of the outputs
  EXPECT_EQ(same, "a");
  EXPECT_EQ(tail, "b");
}

TEST(Bytes, ReplaceRemoveJoin) {
  // The search runs from the left and matches don't overlap: the first two letters become "b" and
  // the third stays.
  EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
  // The inserted text is not searched again; otherwise replacing "-" by "--" would never finish.
  EXPECT_EQ(replaceAll("a-b-c", "-", "--"), "a--b--c");
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(replaceAll("", "a", "x"), "");
  // Here, unlike in replaceAll, a match formed by a removal is removed too: "aabb" loses its
  // middle, becomes "ab" and then vanishes.
  EXPECT_EQ(removeAll("aabb", "ab"), "");
  EXPECT_EQ(removeAll("xaabby", "ab"), "xy");
  EXPECT_EQ(removeAll("abc", "d"), "abc");
  // An empty part must not loop forever: the text comes back unchanged.
  EXPECT_EQ(removeAll("abc", ""), "abc");
  EXPECT_EQ(removeAll("", ""), "");
  // An empty list yields a visible placeholder. Otherwise "oder" stands before the last entry and
  // commas between the earlier ones.
  EXPECT_EQ(joinAlternatives({}), "{ leer! }");
  EXPECT_EQ(joinAlternatives({"a"}), "a");
  EXPECT_EQ(joinAlternatives({"a", "b"}), "a oder b");
  EXPECT_EQ(joinAlternatives({"a", "b", "c", "d"}), "a, b, c oder d");
}

TEST(Trim, BlankSetAndOtherSets) {
  struct Case {
    const char* text;
    const char* set;
    const char* both;
    const char* left;
    const char* right;
  };
  // An empty set trims nothing, not even tabs. The characters to trim are given in UTF-8, so a set
  // such as "ä" consists of two bytes, which is where the two sides can differ.
  const Case cases[] = {
      {"  a b \r\n", " \t\r\n", "a b", "a b \r\n", "  a b"},
      {"   ", " \t\r\n", "", "", ""},
      {"", " \t\r\n", "", "", ""},
      {"\tx\t", "", "\tx\t", "\tx\t", "\tx\t"},
      {"  Müller  ", " ", "Müller", "Müller  ", "  Müller"},
      {"ä x ä", "ä", " x ", " x ä", "ä x "},              // left by bytes, right by code points
      {"äx", "\xC3", "\xA4x", "\xA4x", "äx"},             // a lone lead byte of the set cuts a sequence
      {"ab\xE4  ", " ", "ab\xE4", "ab\xE4  ", "ab\xE4"},  // an invalid byte is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(trim(c.text, c.set), c.both);
    EXPECT_EQ(trimLeftCopy(c.text, c.set), c.left);
    EXPECT_EQ(trimRightCopy(c.text, c.set), c.right);
    // The in-place forms have to agree with the copying ones; each gets its own copy because it
    // changes its argument.
    std::string inPlace = c.text;
    trimInPlace(inPlace, c.set);
    EXPECT_EQ(inPlace, c.both);
    std::string left = c.text;
    trimLeft(left, c.set);
    EXPECT_EQ(left, c.left);
    std::string right = c.text;
    trimRight(right, c.set);
    EXPECT_EQ(right, c.right);
  }
  // Called without a set, trim removes blanks, tabs and line ends.
  EXPECT_EQ(trim("\r\n 7 \t"), "7");
}

TEST(FormatString, PrintfWithLimit) {
  EXPECT_EQ(formatString(100, "%s-%03d", "x", 7), "x-007");
  // The limit cuts the finished text without an error, and 0 leaves nothing. A null format gives
  // an empty text.
  EXPECT_EQ(formatString(3, "%s", "abcdef"), "abc");
  EXPECT_EQ(formatString(0, "%s", "abcdef"), "");
  EXPECT_EQ(formatString(10, "%s", ""), "");
  EXPECT_EQ(formatString(10, nullptr), "");
  // Long enough to show that the result is not cut by some small internal buffer when the limit
  // allows more.
  const std::string big(5000, 'x');
  EXPECT_EQ(formatString(10000, "%s", big.c_str()), big);
}

TEST(Url, EscapeAndDecode) {
  struct Case {
    const char* plain;
    const char* escaped;
  };
  // Escapes work on bytes, so "ä" becomes two of them. The percent sign has to be escaped as well,
  // or decoding could not restore the text. 0x7F is passed through although the other control
  // characters in that row are escaped.
  const Case cases[] = {
      {"a b", "a%20b"},
      {"ä", "%C3%A4"},
      {"50%", "50%25"},
      {"$&+,/:;=?@ #%", "%24%26%2B%2C%2F%3A%3B%3D%3F%40%20%23%25"},
      {"\x01\x1F\x7F", "%01%1F\x7F"},
      {"", ""},
      {"A-z_0.9~!", "A-z_0.9~!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(urlEscape(c.plain), c.escaped);
    EXPECT_EQ(urlDecode(c.escaped), c.plain);
  }
  // Decoding accepts lower-case hex digits, while escaping writes capitals.
  EXPECT_EQ(urlDecode("%c3%a4"), "ä");
  EXPECT_EQ(urlDecode("100%"), "100%");
  // An incomplete or non-hex sequence stays as it is, and decoding carries on behind it: "%zz"
  // remains while the following "%41" becomes "A".
  EXPECT_EQ(urlDecode("%4"), "%4");
  EXPECT_EQ(urlDecode("%zz%41"), "%zzA");
}

}  // namespace
}  // namespace util
}  // namespace tavo
