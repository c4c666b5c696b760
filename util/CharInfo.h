// The character table: class, ISO-8859-15 byte, the permitted-in-a-value
// flag and the case partner of the 481 characters the data may hold. Rows
// 0..511 are indexed by code point (U+0000..U+01FF, 168 empty rows), then 137
// rarer characters U+0218..U+20AC in ascending order, then an end row.
//
//   const tavo::util::CharInfo& ci = tavo::util::lookupCharInfo(0x20AC);
//   if (ci.codePoint != 0xFFFF && ci.permitted) { ... }   // euro: 0xA4
//
// Thread-safety: a constant table; any thread may read it.
#ifndef TAVO_UTIL_CHARINFO_H
#define TAVO_UTIL_CHARINFO_H

#include <cstddef>
#include <cstdint>

namespace tavo {
namespace util {

// charClass values.
enum CharClass : std::int32_t {
  kClassControl = 0,
  kClassNumber = 2,
  kClassPunctuation = 4,
  kClassLetter = 5,
  kClassSymbol = 8,
  kClassSeparator = 14,
  kClassEmpty = 20,
};

// subClass values.
enum CharSubClass : std::int32_t {
  kSubOther = 0,
  kSubControl = 1,
  kSubDecimalDigit = 3,
  kSubUpperCase = 6,
  kSubLowerCase = 7,
  kSubModifierSymbol = 9,
  kSubMathSymbol = 10,
  kSubOpeningQuote = 11,
  kSubClosingQuote = 12,
  kSubCurrency = 13,
  kSubSpace = 15,
  kSubOpeningBracket = 16,
  kSubClosingBracket = 17,
  kSubDash = 18,
  kSubConnector = 19,
  kSubEmpty = 20,
};

struct CharInfo {
  std::uint16_t codePoint;    // 0xFFFF in an empty row and in the end row
  std::int32_t charClass;     // CharClass
  std::int32_t subClass;      // CharSubClass
  std::uint16_t latin9Code;   // byte in ISO-8859-15, 0 for none
  std::uint8_t permitted;     // 1 when the character may stand in a value
  std::uint16_t casePartner;  // other-case form of a letter, 0 for none
};

constexpr std::size_t kCharInfoDirectRows = 512;
constexpr std::size_t kCharInfoRows = 650;

// The whole table, kCharInfoRows rows, the end row last.
const CharInfo* charInfoTable();

// The row of the code point: by index below 512, else searched; a code point
// the table lacks gives an empty row or the end row (codePoint 0xFFFF,
// permitted 0).
const CharInfo& lookupCharInfo(std::uint16_t codePoint);

}  // namespace util
}  // namespace tavo

#endif
