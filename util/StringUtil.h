// Text toolbox of the utility library: numbers and truth values to text and
// back (C locale, "," as decimal separator), the lenient number-text helpers,
// byte-wise search, cut, replace, trim and join, and URL escaping. The
// code-point functions (UTF-8) are in util/Utf8.h.
//
//   std::string s = tavo::util::toString(0.25);          // "0,25"
//   int32_t n = tavo::util::parseInt("+5");              // 5
//   int32_t d = tavo::util::parseInt("5 ", 0);           // 0: the default form
//   std::string t = tavo::util::trim("  a b \r\n");      // "a b"
//
// The rules runtime has text tools of the same names
// (rules/values/StringUtils.h); the two libraries never include each other, so
// each keeps its own. startsWith, endsWith, replaceAll and toString agree;
// split and trim agree on UTF-8 texts with ASCII separators and sets (the
// runtime's work by byte, these by code point); parseInt differs: here it
// takes the whole text and throws, there it reads the leading number and
// saturates, as atoi below does.
//
// Thread-safety: no function keeps state; any thread may call any function.
// Ownership: texts are taken by constant reference and returned as new
// strings, except the functions that say they change a text in place.
#ifndef TAVO_UTIL_STRINGUTIL_H
#define TAVO_UTIL_STRINGUTIL_H

#include <cstdint>
#include <string>
#include <vector>

namespace tavo {
namespace util {

// A byte position; kNoPos (all bits set, "-1") means none or not found.
using BytePos = std::uint32_t;
constexpr BytePos kNoPos = 0xFFFFFFFFu;

// The blanks every trimming of values removes.
constexpr const char* kBlankSet = " \t\r\n";

// --- numbers and truth values to text (classic locale, no grouping) -------
std::string toString(short value);
std::string toString(unsigned short value);
std::string toString(int value);
std::string toString(unsigned int value);
std::string toString(long value);
std::string toString(unsigned long value);
std::string toString(long long value);
std::string toString(unsigned long long value);
std::string toString(float value);   // "%g" with 4 significant digits, "." -> ","
std::string toString(double value);  // "%g" with 13 significant digits, "." -> ","
std::string toString(bool value);    // "true" / "false"
std::string toString(const void* value);

// --- texts to numbers: the first form raises boost::bad_lexical_cast, the
// second returns the default instead (it catches std::bad_cast only) --------
// 32-bit values: the whole text is an optional sign and decimal digits (for
// the leading number of a text, with saturation: atoi).
std::int32_t parseInt(const std::string& text);
std::int32_t parseInt(const std::string& text, std::int32_t defaultValue);
// The 32-bit "long" of the data: same range and rules as parseInt.
std::int32_t parseLong(const std::string& text);
std::int32_t parseLong(const std::string& text, std::int32_t defaultValue);
std::int64_t parseInt64(const std::string& text);
std::int64_t parseInt64(const std::string& text, std::int64_t defaultValue);
// Unsigned 32-bit: a text whose first non-space character is "-" is refused.
std::uint32_t parseUnsigned(const std::string& text);
std::uint32_t parseUnsigned(const std::string& text, std::uint32_t defaultValue);
std::uint32_t parseUnsignedLong(const std::string& text);
std::uint32_t parseUnsignedLong(const std::string& text, std::uint32_t defaultValue);
// Decimal comma or point, optional exponent, read in the C locale.
double parseDouble(const std::string& text);
double parseDouble(const std::string& text, double defaultValue);
float parseFloat(const std::string& text);
float parseFloat(const std::string& text, float defaultValue);
// "true", "yes", "ja", "ok", "1" / "false", "no", "nein", "0", any case.
bool parseBool(const std::string& text);
bool parseBool(const std::string& text, bool defaultValue);

// --- lenient number texts --------------------------------------------------
bool isTrue(const std::string& text);
std::string normaliseNumberText(const std::string& text);  // " -,5 " -> "-0,5"
std::string stripSign(const std::string& text);            // drops the sign
std::string unsignedPart(const std::string& text);         // stripSign, "" -> "0"
std::string normaliseSign(const std::string& text);        // " - 3" -> "-3"
std::string zeroPadNumber(const std::string& text, std::uint32_t width);
std::string removeLeadingZeros(const std::string& text);  // "-007,5" -> "-7,5"
bool isDigitsOnly(const std::string& text);
bool isDecimalCommaNumber(const std::string& text);
bool hasTwoDecimals(const std::string& text);
std::string formatDouble(double value, int decimals);  // "%.*f", "." -> ","
double parseDecimalLocale(const std::string& text);    // global locale, 0 when no number
float parseDecimalLocaleFloat(const std::string& text);
std::int64_t parseInt64Lenient(const std::string& text);
// The C library's conversions; values beyond the range are clamped (the C
// functions are undefined there). atol yields the 32-bit long of the data.
int atoi(const std::string& text);
std::int32_t atol(const std::string& text);

// --- texts as bytes --------------------------------------------------------
bool equals(const std::string& text, const char* other);  // false for a null pointer
bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);
std::string ensurePrefix(const std::string& text, const std::string& prefix);
std::string ensureSuffix(const std::string& text, const std::string& suffix);
std::string substringBefore(const std::string& text, const std::string& separator);
std::string substringFrom(const std::string& text, const std::string& separator);
std::string substringAfter(const std::string& text, const std::string& separator);
std::string substringBeforeLast(const std::string& text, const std::string& separator);
BytePos lastIndexOf(const std::string& text, const std::string& part);
void splitAtFirst(const std::string& separator, const std::string& text, std::string& head,
                  std::string& tail);
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to);
// Removes the part again and again from the start until none is left; an
// empty part removes nothing.
std::string removeAll(const std::string& text, const std::string& part);
std::string joinAlternatives(const std::vector<std::string>& alternatives);  // "a, b oder c"

// Trimming: bytes of the set at the left, code points of the set at the right.
std::string trim(const std::string& text, const std::string& set = kBlankSet);
void trimInPlace(std::string& text, const std::string& set = kBlankSet);
void trimLeft(std::string& text, const std::string& set = kBlankSet);
void trimRight(std::string& text, const std::string& set = kBlankSet);
std::string trimLeftCopy(const std::string& text, const std::string& set = kBlankSet);
std::string trimRightCopy(const std::string& text, const std::string& set = kBlankSet);

// printf into a text of at most maxLength bytes (a longer result is cut);
// empty for a null format.
std::string formatString(std::size_t maxLength, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The decimal point of the process's global locale, one character.
std::string decimalPointOfLocale();

// --- URL texts -------------------------------------------------------------
std::string urlEscape(const std::string& text);  // "a b" -> "a%20b"
// "%" and two hex digits become that byte; any other "%" stays as it is.
std::string urlDecode(const std::string& text);

}  // namespace util
}  // namespace tavo

#endif
