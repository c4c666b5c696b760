// Text tools of the rules runtime: splitting, joining, trimming and testing
// byte strings, and counting and cutting UTF-8 texts by code point (field
// lengths are counted in characters when the data kind is UTF-8).
//
//   split("a,b,", ',')                   -> {"a", "b", ""}
//   countCodePoints("\xC3\xA4" "a")      -> 2
//   substringCodePoints("Ärger", 0, 3)   -> "Ärg"
//
// Functions work on bytes unless they say otherwise. The UTF-8 decoder knows
// one- to three-byte sequences only (16-bit code points); anything else counts
// as invalid. Overlong forms and surrogates are accepted.
//
// The utility library has text tools of the same names (util/StringUtil.h,
// util/Utf8.h); the two libraries never include each other, so each keeps its
// own. startsWith, endsWith, replaceAll and toString agree; split and trim
// agree on UTF-8 texts with ASCII separators and sets (the utility library's
// work by code point, these by byte); parseInt differs: here it reads the
// leading number and saturates, there it takes the whole text and throws.
//
// Thread-safety: every function is pure and may be called from any thread.
// Ownership: results are returned by value; arguments are only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace briselrules_35_0 {

// The texts in order with the separator between them; "" for no texts.
std::string join(const std::vector<std::string>& texts, const std::string& separator);
std::string join(const std::vector<std::string>& texts, char separator);

// Number of bytes equal to c.
std::size_t countChar(const std::string& text, char c);

bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);

// The first or last character is a space or a tab; false for "".
bool startsWithBlank(const std::string& text);
bool endsWithBlank(const std::string& text);

// Strips spaces, then tabs, then line feeds, then carriage returns from both
// ends (in that order, each once) and tells whether nothing is left.
bool isBlank(const std::string& text);

// The text is "null" or empty.
bool isNullOrEmpty(const std::string& text);

// Without its first and last byte; "" for fewer than two bytes.
std::string stripFirstAndLast(const std::string& text);

std::string replaceChar(const std::string& text, char from, char to);

// Every occurrence of search replaced; an empty search changes nothing.
std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement);

// Pieces between the separators, empty pieces kept: "" -> {""}, "a," -> {"a", ""}.
std::vector<std::string> split(const std::string& text, char separator);

// Removes every byte of the set from the end, then from the start.
std::string trim(const std::string& text, const std::string& characters);

// Base-10 value of the leading part (white space skipped, optional sign, up to
// the first non-digit); 0 without digits. Values beyond int saturate at
// INT_MIN / INT_MAX. Never throws, unlike tavo::util::parseInt; it reads as
// tavo::util::atoi does.
int parseInt(const std::string& text);

// Decimal text in the classic locale (no digit grouping).
std::string toString(int value);
std::string toString(std::int64_t value);

// Value decodeUtf8 gives for an invalid sequence or the end of the text.
constexpr std::uint16_t kUtf8Error = 0xffff;

// Decodes the code point at position and moves position past it. At or beyond
// the end (or at a negative position) position becomes -1 and the result is
// kUtf8Error; for an invalid sequence position stays and the result is
// kUtf8Error.
std::uint16_t decodeUtf8(std::ptrdiff_t& position, const std::string& text);

// Number of code points; the byte length when any sequence is invalid.
std::size_t countCodePoints(const std::string& text);

// Code points start to start + count - 1, written again as UTF-8. An invalid
// sequence is not skipped: every remaining step writes U+FFFF (EF BF BF), so
// count must be bounded (callers pass a field's maximum length).
std::string substringCodePoints(const std::string& text, std::size_t start, std::size_t count);

}  // namespace briselrules_35_0
