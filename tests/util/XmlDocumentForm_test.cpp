/*
 * Checks the helpers that look at raw document bytes without a parser. detectForm() tells unit
 * width, byte order and mark from the first bytes, and its result steers the two scans tested
 * later: endOfMisc(), which finds where the permitted content after the root element stops, and
 * lineAndColumn(), which turns a byte offset into a position. The rules for encoding names and
 * version numbers are checked on their own.
 */
#include "util/xml/internal/DocumentForm.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using tavo::util::xml::declaredWidth;
using tavo::util::xml::detectForm;
using tavo::util::xml::DocumentForm;
using tavo::util::xml::endOfMisc;
using tavo::util::xml::isXml1Version;
using tavo::util::xml::lineAndColumn;

// Works for ASCII alone, since each character just gets a zero high byte. It adds no mark, so
// "<a/>" becomes 8 bytes and the scans below start at offset 8.
std::string utf16le(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

TEST(XmlDocumentFormTest, TellsTheFormFromTheFirstBytes) {
  struct Case {
    std::string bytes;
    unsigned width;
    bool bigEndian;
    unsigned markLength;
    bool utf8Mark;
    bool known;
  };
  // Four bytes are needed to tell the little-endian marks apart: FF FE starts both, and only two
  // zero bytes after it make the width 4. Data that does not look like XML still gets width 1, but
  // with known false. Empty input counts as known.
  const Case cases[] = {
      {"", 1, false, 0, false, true},
      {"<a/>", 1, false, 0, false, true},
      {"\n<a/>", 1, false, 0, false, true},
      {"\xEF\xBB\xBF<a/>", 1, false, 3, true, true},
      {std::string("\x00\x00\xFE\xFF", 4), 4, true, 4, false, true},
      {std::string("\x00\x00\x00<", 4), 4, true, 0, false, true},
      {std::string("\xFF\xFE\x00\x00", 4), 4, false, 4, false, true},
      {std::string("<\x00\x00\x00", 4), 4, false, 0, false, true},
      {"\xFE\xFF", 2, true, 2, false, true},
      {std::string("\x00<", 2), 2, true, 0, false, true},
      {"\xFF\xFE<\x00", 2, false, 2, false, true},
      {std::string("<\x00?\x00", 4), 2, false, 0, false, true},
      {"\x4C\x6F\xA7\x94", 1, false, 0, false, false},  // "<?xm" in EBCDIC
      {"kein XML", 1, false, 0, false, false},
  };
  for (const Case& c : cases) {
    const DocumentForm f = detectForm(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(f.width, c.width) << c.bytes;
    EXPECT_EQ(f.bigEndian, c.bigEndian) << c.bytes;
    EXPECT_EQ(f.markLength, c.markLength) << c.bytes;
    EXPECT_EQ(f.utf8Mark, c.utf8Mark) << c.bytes;
    EXPECT_EQ(f.known, c.known) << c.bytes;
  }
}

TEST(XmlDocumentFormTest, EncodingNamesAndVersions) {
  // Width 0 means that the name settles nothing, and even cp1252 is among these. Blanks around the
  // name and its case do not matter.
  const std::pair<const char*, unsigned> widths[] = {
      {"UTF-8", 1}, {"ISO-8859-15", 1}, {" utf-16le ", 2}, {"UTF16", 2},        {"UCS-2", 2},
      {"UCS-4", 4}, {"UTF-32BE", 4},    {"IBM037", 0},     {"ebcdic-cp-us", 0}, {"cp1252", 0},
  };
  for (const auto& [name, width] : widths) EXPECT_EQ(declaredWidth(name), width) << name;

  // A version passes as "1." followed by one or more digits and nothing else. Null is refused like
  // any other text that does not fit.
  EXPECT_TRUE(isXml1Version(u"1.0"));
  EXPECT_TRUE(isXml1Version(u"1.1"));
  EXPECT_TRUE(isXml1Version(u"1.10"));
  EXPECT_FALSE(isXml1Version(u"1."));
  EXPECT_FALSE(isXml1Version(u"2.0"));
  EXPECT_FALSE(isXml1Version(u"1.0a"));
  EXPECT_FALSE(isXml1Version(u""));
  EXPECT_FALSE(isXml1Version(nullptr));
}

TEST(XmlDocumentFormTest, WhatFollowsTheRootElement) {
  struct Case {
    std::string bytes;
    std::size_t from;
    std::size_t end;  // npos: the length
  };
  const std::size_t all = std::string::npos;
  // The result is the offset of the first thing that may not follow the root. In "<a/> x" the
  // blank at 4 is skipped and the x at 5 stops the scan. An unclosed comment or instruction stops
  // it at its own "<", and "<!-->" counts as unclosed because its two dashes cannot also be the
  // closing ones.
  const Case cases[] = {
      {"<a/>", 4, all},           {"<a/> \r\n\t<!-- c --> <?pi x?>\n", 4, all},
      {"<a/> x", 4, 5},           {"<a/><b/>", 4, 4},
      {"<a/> <!-- offen", 4, 5},  {"<a/><?pi", 4, 4},
      {"<a/><!-->", 4, 4},        {utf16le("<a/> <!--c--><?p?>"), 8, all},
      {utf16le("<a/> x"), 8, 10}, {utf16le("<a/> ") + "x", 8, 10},  // half a unit at the end
  };
  for (const Case& c : cases) {
    const DocumentForm form = detectForm(c.bytes.data(), c.bytes.size());
    // The npos entry stands for the whole length, which differs from row to row.
    const std::size_t end = c.end == all ? c.bytes.size() : c.end;
    EXPECT_EQ(endOfMisc(c.bytes.data(), c.bytes.size(), c.from, form), end) << c.bytes;
  }
}

TEST(XmlDocumentFormTest, LinesAndColumnsCountCharacters) {
  struct Case {
    std::string bytes;
    std::size_t pos;
    std::size_t line;
    std::size_t column;
  };
  const Case cases[] = {
      {"abc", 0, 1, 1},
      {"abc", 2, 1, 3},
      {"a\nb\r\nc\rd", 7, 4, 1},
      {"a\nb\r\nc\rd", 6, 3, 2},
      {"\xC3\xA4"
       "b",
       2, 1, 2},  // a two-byte character is one column
      {"\xEF\xBB\xBF"
       "ab",
       4, 1, 2},  // the mark is no column
      {std::string("\xFF\xFE"
                   "a\0\n\0b\0",
                   8),
       8, 2, 2},                                            // UTF-16 with its mark
      {std::string("<\0\x3D\xD8\x00\xDEx\0", 8), 6, 1, 3},  // a surrogate pair is one column
  };
  for (const Case& c : cases) {
    const DocumentForm form = detectForm(c.bytes.data(), c.bytes.size());
    const auto [line, column] = lineAndColumn(c.bytes.data(), c.pos, form);
    EXPECT_EQ(line, c.line) << c.bytes << " @" << c.pos;
    EXPECT_EQ(column, c.column) << c.bytes << " @" << c.pos;
  }
}

}  // namespace
