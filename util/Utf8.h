// UTF-8 texts code point by code point: decoding of one- to three-byte
// sequences (U+0000..U+FFFF), positions, lengths, cutting, searching by
// code-point sets, padding, reversing, filtering, and the case mapping and
// permitted-character checks through the character table (util/CharInfo.h).
//
//   tavo::util::utf8Length("Müller");                    // 6
//   tavo::util::toUpper("straße");                       // "STRAßE"
//   tavo::util::split("a,b,,c", ",");                    // {"a", "b", "", "c"}
//   tavo::util::findFirstInvalidChar("a\tb", true);      // kNoPos
//
// Invalid UTF-8 never raises: it decodes as kNoChar, one byte at a time, and
// the functions that return texts keep such bytes as they are (the case
// mappings read them as ISO-8859-1 instead).
// Thread-safety: no state; any thread may call any function.
#ifndef TAVO_UTIL_UTF8_H
#define TAVO_UTIL_UTF8_H

#include <cstdint>
#include <string>
#include <vector>

#include "util/CharInfo.h"
#include "util/StringUtil.h"

namespace tavo {
namespace util {

using CodePoint = std::uint16_t;
// No character: an invalid sequence, the end of a text, an empty table row.
constexpr CodePoint kNoChar = 0xFFFF;

// The code point at pos; pos moves behind it (by one byte for an invalid
// sequence), or becomes kNoPos at the end of the text.
CodePoint decodeUtf8Char(BytePos& pos, const std::string& text);
// Appends the code point as one, two or three bytes.
void writeUtf8(std::string& out, CodePoint codePoint);

// Behind the character at pos (+1, +2 or +3 by its lead byte, so possibly
// past the end of a truncated text); kNoPos when pos is not inside the text.
BytePos nextCharPos(BytePos pos, const std::string& text);
// Start of the character that ends just before pos (kNoPos: the end of the
// text); never before the start of the text; kNoPos for 0, an empty text or
// a position beyond the end.
BytePos prevCharPos(BytePos pos, const std::string& text);

// Code points; the byte count when any sequence is invalid.
std::uint32_t utf8Length(const std::string& text);
// outPos: the first offending byte; for a valid text its last byte
// (kNoPos when empty); a text ending inside a sequence: its last byte.
bool isValidUtf8(const std::string& text, BytePos* outPos = nullptr);

std::string utf8Left(const std::string& text, std::uint32_t n);
std::string utf8Right(const std::string& text, std::uint32_t n);
std::string utf8DropFirst(const std::string& text, std::uint32_t n);
std::string utf8DropLast(const std::string& text, std::uint32_t n);
// Return utf8Left / utf8Right and leave the rest in text; when the returned
// part equals the rest, text becomes empty (callers rely on that).
std::string cutFirst(std::string& text, std::uint32_t n);
std::string cutLast(std::string& text, std::uint32_t n);
// Returns the part before the separator; text loses it and the separator's
// first code point (empty when the separator does not occur).
std::string takeBefore(std::string& text, const std::string& separator);
// Returns the part behind the last code point of the set and cuts text to the
// part before it; without one, returns the whole text and empties it.
std::string splitOffLast(std::string& text, const std::string& separatorSet);

// Byte position of the part inside the first n code points; 0 for an empty
// part; kNoPos for an empty text, n == 0, or no occurrence there.
BytePos indexOfWithin(const std::string& text, const std::string& part, std::uint32_t n);

// Searches from the byte position start by the code points of set. The
// backward forms also scan forward from start and keep the last hit.
BytePos findFirstOf(const std::string& text, const std::string& set, BytePos start = 0);
BytePos findFirstNotOf(const std::string& text, const std::string& set, BytePos start = 0);
BytePos findLastOf(const std::string& text, const std::string& set, BytePos start = 0);
BytePos findLastNotOf(const std::string& text, const std::string& set, BytePos start = 0);

std::vector<std::string> split(const std::string& text, const std::string& separatorSet);

std::string padLeft(const std::string& text, std::uint32_t width, CodePoint fill);
std::string padRight(const std::string& text, std::uint32_t width, CodePoint fill);
// Reverses the code points; U+0302 and U+030C stay behind their base letter.
std::string reverseUtf8(const std::string& text);

std::string removeChar(const std::string& text, CodePoint codePoint);
std::string removeCodePoints(const std::string& text, const std::string& set);
void removeCodePointsInPlace(std::string& text, const std::string& set);
std::string keepLettersAndDigits(const std::string& text);
std::string keepLettersDigitsUmlauts(const std::string& text);
std::string keepDigits(const std::string& text);

bool isDigit(CodePoint c);
bool isAsciiLetter(CodePoint c);
bool isAsciiLetterOrDigit(CodePoint c);
int digitSum(const std::string& text);

std::string toLower(const std::string& text);
std::string toUpper(const std::string& text);
int compareIgnoreCase(const std::string& a, const std::string& b);

// kNoPos when every code point may stand in a value; else the position
// behind the first that may not. skipTabLfCr passes over TAB, LF and CR.
BytePos findFirstInvalidChar(const std::string& text, bool skipTabLfCr = false);
// Strict: permitted characters only. Lenient: any character of the table,
// and U+0302 after D L M N d l m n, U+030C after J. outPos: start of the
// first unacceptable code point, kNoPos when all pass.
bool isValidLatinText(const std::string& text, bool strict, BytePos* outPos = nullptr);

// True when the bytes begin with a byte-order mark (UTF-8, -16, -1, -7,
// UTF-EBCDIC); false for a null pointer.
bool startsWithBom(const char* bytes);

}  // namespace util
}  // namespace tavo

#endif
