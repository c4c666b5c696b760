/*
 * Converts numbers to text and back, and cuts, trims, joins and escapes byte strings. The strict
 * parsers accept or refuse a text as a whole and fail through conversionError; their overloads
 * with a default run the same parser inside withDefault, so the rules stand in one place. The
 * lenient helpers build on each other: trim serves stripSign, which serves unsignedPart and
 * through it normaliseSign. Numeric toString writes in the classic locale, while
 * parseDecimalLocale follows the process's global one.
 */
#include "util/StringUtil.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>
#include <typeinfo>

#include <boost/algorithm/string/replace.hpp>
#include <boost/container/small_vector.hpp>
#include <boost/lexical_cast.hpp>

#include "util/Utf8.h"
#include "util/internal/Utf8Decode.h"

namespace tavo {
namespace util {
namespace {

// The global locale could group digits and turn 1234 into "1.234"; the classic one does not. A
// precision of 0 or less keeps the stream's default.
template <class T>
std::string streamText(const T& value, int precision = -1) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  if (precision > 0) out.precision(precision);
  out << value;
  return out.str();
}

// Replaces every point, so the text must not contain grouping points.
std::string commaForPoint(std::string text) {
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// Being noreturn, it lets callers such as parseBool end without a return value.
template <class T>
[[noreturn]] void conversionError() {
  throw boost::bad_lexical_cast(typeid(std::string), typeid(T));
}

bool isAsciiDigitByte(char c) { return c >= '0' && c <= '9'; }

// The whole text is an optional sign and one or more digits whose magnitude
// stays within the limit of its sign; no blanks anywhere.
bool parseIntegerText(const std::string& text, bool allowMinus, unsigned long long positiveLimit,
                      unsigned long long negativeLimit, bool& negative, unsigned long long& magnitude) {
  std::size_t i = 0;
  negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    // Only the minus is refused for unsigned targets; "+5" still passes.
    if (negative && !allowMinus) return false;
    ++i;
  }
  if (i == text.size()) return false;
  const unsigned long long limit = negative ? negativeLimit : positiveLimit;
  magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!isAsciiDigitByte(text[i])) return false;
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    // Tested before multiplying, so magnitude never passes the limit or wraps. With limit
    // 2147483647 and magnitude 214748364, the digit 7 gives (2147483647 - 7) / 10 = 214748364 and
    // is taken; the digit 8 gives 214748363 and is refused.
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  return true;
}

template <class T>
T parseSigned(const std::string& text) {
  using U = unsigned long long;
  const U maxValue = static_cast<U>(std::numeric_limits<T>::max());
  bool negative = false;
  U magnitude = 0;
  // The negative side reaches one further than the positive: for 32 bits, 2147483648 is allowed
  // after a minus but not without it.
  if (!parseIntegerText(text, true, maxValue, maxValue + 1, negative, magnitude)) conversionError<T>();
  if (!negative) return static_cast<T>(magnitude);
  // -(max + 1) is representable; build it without overflowing.
  if (magnitude == maxValue + 1) return std::numeric_limits<T>::min();
  // magnitude is at most the maximum of T here, so neither the cast nor the negation can overflow.
  return static_cast<T>(-static_cast<T>(magnitude));
}

std::uint32_t parseUnsigned32(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first != std::string::npos && text[first] == '-') conversionError<std::uint32_t>();
  bool negative = false;
  unsigned long long magnitude = 0;
  if (!parseIntegerText(text, false, 0xFFFFFFFFull, 0, negative, magnitude)) conversionError<std::uint32_t>();
  return static_cast<std::uint32_t>(magnitude);
}

// digits, optional "." and digits, optional exponent; an optional leading
// "-" (left by normaliseNumberText).
bool isCLocaleFloatText(const std::string& t) {
  std::size_t i = 0;
  const std::size_t n = t.size();
  if (i < n && t[i] == '-') ++i;
  const std::size_t digitsStart = i;
  while (i < n && isAsciiDigitByte(t[i])) ++i;
  // A leading digit is required; parseDouble has already had normaliseNumberText put a 0 in front
  // of texts such as ",5".
  if (i == digitsStart) return false;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && isAsciiDigitByte(t[i])) ++i;
  }
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t expStart = i;
    while (i < n && isAsciiDigitByte(t[i])) ++i;
    // An exponent mark needs digits: "1e-5" passes, "1e" and "1e+" do not.
    if (i == expStart) return false;
  }
  // Anything left over, such as "kg" in "5kg", makes the whole text invalid.
  return i == n;
}

// boost::bad_lexical_cast derives from std::bad_cast, so a failed conversion yields the default;
// others, such as std::bad_alloc, reach the caller.
template <class F, class T>
T withDefault(F&& convert, T defaultValue) {
  try {
    return convert();
  } catch (const std::bad_cast&) {
    return defaultValue;
  }
}

}  // namespace

// --- numbers to text ------------------------------------------------------

std::string toString(short value) { return streamText(value); }
std::string toString(unsigned short value) { return streamText(value); }
std::string toString(int value) { return streamText(value); }
std::string toString(unsigned int value) { return streamText(value); }
std::string toString(long value) { return streamText(value); }
std::string toString(unsigned long value) { return streamText(value); }
std::string toString(long long value) { return streamText(value); }
std::string toString(unsigned long long value) { return streamText(value); }
// Significant digits, not decimals: 3.14159f gives "3,142" and 12346.0f gives "1,235e+04".
std::string toString(float value) { return commaForPoint(streamText(value, 4)); }
std::string toString(double value) { return commaForPoint(streamText(value, 13)); }
std::string toString(bool value) { return value ? "true" : "false"; }
std::string toString(const void* value) { return streamText(value); }

// --- texts to numbers -----------------------------------------------------

std::int32_t parseInt(const std::string& text) { return parseSigned<std::int32_t>(text); }
std::int32_t parseInt(const std::string& text, std::int32_t defaultValue) {
  return withDefault([&] { return parseInt(text); }, defaultValue);
}
std::int32_t parseLong(const std::string& text) { return parseSigned<std::int32_t>(text); }
std::int32_t parseLong(const std::string& text, std::int32_t defaultValue) {
  return withDefault([&] { return parseLong(text); }, defaultValue);
}
std::int64_t parseInt64(const std::string& text) { return parseSigned<std::int64_t>(text); }
std::int64_t parseInt64(const std::string& text, std::int64_t defaultValue) {
  return withDefault([&] { return parseInt64(text); }, defaultValue);
}
std::uint32_t parseUnsigned(const std::string& text) { return parseUnsigned32(text); }
std::uint32_t parseUnsigned(const std::string& text, std::uint32_t defaultValue) {
  return withDefault([&] { return parseUnsigned(text); }, defaultValue);
}
std::uint32_t parseUnsignedLong(const std::string& text) { return parseUnsigned32(text); }
std::uint32_t parseUnsignedLong(const std::string& text, std::uint32_t defaultValue) {
  return withDefault([&] { return parseUnsignedLong(text); }, defaultValue);
}

double parseDouble(const std::string& text) {
  // Drops blanks around the number and after its sign and supplies a missing leading 0, so an
  // empty text reads as 0 instead of failing.
  std::string t = normaliseNumberText(text);
  // Both separators end up as a point. A grouped "1.234,5" becomes "1.234.5", which the check
  // below refuses.
  std::replace(t.begin(), t.end(), ',', '.');
  if (!isCLocaleFloatText(t)) conversionError<double>();
  std::istringstream in(t);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  // Out of range sets failbit; anything left over means the text was not one number.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) conversionError<double>();
  return value;
}
double parseDouble(const std::string& text, double defaultValue) {
  return withDefault([&] { return parseDouble(text); }, defaultValue);
}
float parseFloat(const std::string& text) {
  // "1e39" is a valid double but exceeds FLT_MAX, so it ends in the exception for float.
  const double value = parseDouble(text);
  // Narrowing a double beyond the float range is undefined; refuse it.
  if (std::fabs(value) > static_cast<double>(FLT_MAX)) conversionError<float>();
  return static_cast<float>(value);
}
float parseFloat(const std::string& text, float defaultValue) {
  return withDefault([&] { return parseFloat(text); }, defaultValue);
}

bool parseBool(const std::string& text) {
  // Nothing is trimmed here, so " ja" with its blank matches neither list.
  const std::string t = toLower(text);
  if (t == "true" || t == "yes" || t == "ja" || t == "ok" || t == "1") return true;
  if (t == "false" || t == "no" || t == "nein" || t == "0") return false;
  conversionError<bool>();
}
bool parseBool(const std::string& text, bool defaultValue) {
  return withDefault([&] { return parseBool(text); }, defaultValue);
}

// --- lenient number texts -------------------------------------------------

bool isTrue(const std::string& text) {
  // The same words parseBool takes as true, but any other text is simply false; a change to one
  // list belongs in both.
  const std::string t = toLower(text);
  return t == "true" || t == "yes" || t == "ja" || t == "ok" || t == "1";
}

std::string normaliseNumberText(const std::string& text) {
  std::string t = trim(text, kBlankSet);
  // The sign is noted before it is cut off, so that the 0 can go between sign and rest: " -,5 "
  // passes through "-,5", ",5" and "0,5" to "-0,5".
  const bool negative = !t.empty() && t[0] == '-';
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t = trim(t.substr(1), kBlankSet);
  // Also applies to texts that are no numbers: "abc" becomes "0abc", so callers still have to
  // check the result.
  if (t.empty() || !isAsciiDigitByte(t[0])) t.insert(0, "0");
  return negative ? "-" + t : t;
}

// Drops one sign at most: "--5" becomes "-5", which the digit checks then refuse.
std::string stripSign(const std::string& text) {
  std::string t = trim(text, kBlankSet);
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t = trim(t.substr(1), kBlankSet);
  return t;
}

std::string unsignedPart(const std::string& text) {
  std::string t = stripSign(text);
  return t.empty() ? "0" : t;
}

// The minus is read before unsignedPart removes it. A plus is dropped, and an empty text gives
// "0".
std::string normaliseSign(const std::string& text) {
  const std::string t = trim(text, kBlankSet);
  const bool negative = !t.empty() && t[0] == '-';
  return (negative ? "-" : "") + unsignedPart(t);
}

std::string zeroPadNumber(const std::string& text, std::uint32_t width) {
  const std::string t = trim(text, kBlankSet);
  const bool negative = !t.empty() && t[0] == '-';
  // The sign is set aside first so that the zeros go between it and the digits; width applies to
  // the digits alone.
  return (negative ? "-" : "") + padLeft(unsignedPart(t), width, '0');
}

std::string removeLeadingZeros(const std::string& text) {
  const std::string s = normaliseSign(text);
  const bool negative = !s.empty() && s[0] == '-';
  std::string digits = negative ? s.substr(1) : s;
  if (!digits.empty() && digits[0] == '0') {
    // For "000" the search returns npos and everything is erased; for "0,5" the erase leaves ",5".
    // The next line puts one 0 back in both cases.
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty() || digits[0] == ',') digits.insert(0, "0");
  }
  return (negative ? "-" : "") + digits;
}

// A sign in front is allowed: "-12" and "+ 12" pass, an empty text or a lone sign does not.
bool isDigitsOnly(const std::string& text) {
  const std::string s = stripSign(text);
  return !s.empty() && std::all_of(s.begin(), s.end(), isAsciiDigitByte);
}

// The comma is optional and may stand first or last: "12", ",5" and "5," pass, "1,2,3" and "1.5"
// do not.
bool isDecimalCommaNumber(const std::string& text) {
  if (trim(text, kBlankSet).empty()) return false;
  const std::string s = stripSign(text);
  int commas = 0;
  for (char c : s) {
    if (c == ',') {
      if (++commas > 1) return false;
    } else if (!isAsciiDigitByte(c)) {
      return false;
    }
  }
  return true;
}

bool hasTwoDecimals(const std::string& text) {
  if (!isDecimalCommaNumber(text)) return false;
  const std::string t = trim(text, kBlankSet);
  // The comma must be third from the end: "1,25" passes, "1,5" does not. The length test comes
  // first because the index would wrap on a shorter text.
  return t.size() >= 3 && t[t.size() - 3] == ',';
}

std::string formatDouble(double value, int decimals) {
  // The largest size_t means that nothing is cut; 2.5 with 2 decimals gives "2,50".
  return commaForPoint(formatString(static_cast<std::size_t>(-1), "%.*f", decimals, value));
}

double parseDecimalLocale(const std::string& text) {
  // Gives 0 where parseDouble throws, and is narrower: a point or an exponent makes the text no
  // number here.
  if (!isDecimalCommaNumber(text) && !isDigitsOnly(text)) return 0;
  std::string t = normaliseNumberText(text);
  const std::string point = decimalPointOfLocale();
  // The stream below reads in the global locale, so the comma must become the decimal point of
  // that same locale.
  t = boost::algorithm::replace_all_copy(t, ",", point);
  std::istringstream in(t);
  in.imbue(std::locale());
  double value = 0;
  in >> value;
  return in.fail() ? 0 : value;
}

float parseDecimalLocaleFloat(const std::string& text) {
  const double value = parseDecimalLocale(text);
  // Clamps where parseFloat throws: a 1 followed by 39 zeros comes back as FLT_MAX.
  if (std::fabs(value) > static_cast<double>(FLT_MAX)) return value < 0 ? -FLT_MAX : FLT_MAX;
  return static_cast<float>(value);
}

std::int64_t parseInt64Lenient(const std::string& text) {
  std::string digits;
  if (isDigitsOnly(text)) {
    // Closes the gap between sign and digits; strtoll would stop at the blank in "- 3" and yield
    // 0.
    digits = normaliseSign(text);
  } else if (isDecimalCommaNumber(text)) {
    // Cuts at the comma without rounding: "-3,7" gives -3. For ",5" nothing is left, which
    // normaliseSign turns into "0".
    digits = normaliseSign(substringBefore(text, ","));
  } else {
    return 0;
  }
  return std::strtoll(digits.c_str(), nullptr, 10);  // clamps on overflow
}

int atoi(const std::string& text) {
  // strtol reads the leading number and ignores the rest: "12abc" gives 12, "abc" gives 0. It
  // saturates at the range of long, which can be wider than int, hence the second clamp.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::min<long>(std::max<long>(value, INT_MIN), INT_MAX));
}

std::int32_t atol(const std::string& text) {
  // Held to 32 bits even where long has 64: "3000000000" gives 2147483647.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::min<long>(std::max<long>(value, INT32_MIN), INT32_MAX));
}

// --- texts as bytes -------------------------------------------------------

bool equals(const std::string& text, const char* other) {
  if (other == nullptr) return false;
  const std::size_t len = std::strlen(other);
  // With sizes compared first, memcmp stays inside both texts. A text with an embedded zero byte
  // equals no C string.
  return text.size() == len && std::memcmp(text.data(), other, len) == 0;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  // The size test must come first: with a longer suffix the subtraction would wrap and compare
  // would throw std::out_of_range.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string ensurePrefix(const std::string& text, const std::string& prefix) {
  return startsWith(text, prefix) ? text : prefix + text;
}

std::string ensureSuffix(const std::string& text, const std::string& suffix) {
  return endsWith(text, suffix) ? text : text + suffix;
}

// For "a.b.c" and "." this gives "a", substringFrom ".b.c", substringAfter "b.c" and
// substringBeforeLast "a.b". When the separator is absent, all four return the whole text.
std::string substringBefore(const std::string& text, const std::string& separator) {
  const std::size_t pos = text.find(separator);
  return pos == std::string::npos ? text : text.substr(0, pos);
}

std::string substringFrom(const std::string& text, const std::string& separator) {
  const std::size_t pos = text.find(separator);
  return pos == std::string::npos ? text : text.substr(pos);
}

std::string substringAfter(const std::string& text, const std::string& separator) {
  if (text.empty() || separator.empty()) return text;
  const std::size_t pos = text.find(separator);
  return pos == std::string::npos ? text : text.substr(pos + separator.size());
}

std::string substringBeforeLast(const std::string& text, const std::string& separator) {
  const std::size_t pos = text.rfind(separator);
  return pos == std::string::npos ? text : text.substr(0, pos);
}

BytePos lastIndexOf(const std::string& text, const std::string& part) {
  const std::size_t pos = text.rfind(part);
  return pos == std::string::npos ? kNoPos : static_cast<BytePos>(pos);
}

void splitAtFirst(const std::string& separator, const std::string& text, std::string& head,
                  std::string& tail) {
  const std::size_t pos = text.find(separator);
  if (pos == std::string::npos) {
    std::string whole = text;  // text may alias head or tail
    head = std::move(whole);
    tail.clear();
    return;
  }
  // Both parts are built before head or tail is written, since either may be the same object as
  // text.
  std::string h = text.substr(0, pos);
  std::string t = text.substr(pos + separator.size());
  head = std::move(h);
  tail = std::move(t);
}

std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  // A single pass that does not search its own output, unlike removeAll.
  return boost::algorithm::replace_all_copy(text, from, to);
}

std::string removeAll(const std::string& text, const std::string& part) {
  // An empty part would be "found" forever.
  if (part.empty()) return text;
  std::string result = text;
  for (std::size_t pos = result.find(part); pos != std::string::npos; pos = result.find(part)) {
    // Each erase shortens the text, so the loop ends. Starting over catches parts that close up
    // across the gap: removing "ab" from "aabb" leaves "ab" and then nothing.
    result.erase(pos, part.size());
  }
  return result;
}

std::string joinAlternatives(const std::vector<std::string>& alternatives) {
  if (alternatives.empty()) return "{ leer! }";
  std::string result = alternatives[0];
  // Stops before the last entry, which is joined with " oder " below: of a, b, c only b is added
  // here, of a, b none.
  for (std::size_t i = 1; i + 1 < alternatives.size(); ++i) result += ", " + alternatives[i];
  if (alternatives.size() > 1) result += " oder " + alternatives.back();
  return result;
}

namespace {

// Goes by byte. With an ASCII set it still stops on a character boundary in UTF-8 text, because
// multi-byte characters contain no ASCII bytes.
std::size_t leftTrimEnd(const std::string& text, const std::string& set) {
  std::size_t i = 0;
  while (i < text.size() && set.find(text[i]) != std::string::npos) ++i;
  return i;
}

// End of the last code point at or after from that is not in the set.
std::size_t rightTrimEnd(const std::string& text, std::size_t from, const std::string& set) {
  if (set.empty()) return text.size();
  // The sets in use are a few blanks: no heap for them.
  boost::container::small_vector<std::uint16_t, 16> codes;
  for (std::size_t p = 0; p < set.size();) {
    const internal::Decoded d = internal::decodeAt(set, p);
    if (d.valid) codes.push_back(d.codePoint);
    p += d.length;
  }
  // Starting at from makes a text that consists only of characters to trim come out empty.
  std::size_t end = from;
  for (std::size_t p = from; p < text.size();) {
    const internal::Decoded d = internal::decodeAt(text, p);
    p += d.length;
    // The scan runs forward because decoding begins at a character's first byte; end moves behind
    // each character that is kept. For "a b \r\n" from 0 it is 1 after "a", 3 after "b", and stays
    // there. Bytes that do not decode are kept.
    if (!d.valid || std::find(codes.begin(), codes.end(), d.codePoint) == codes.end()) end = p;
  }
  return end;
}

}  // namespace

std::string trim(const std::string& text, const std::string& set) {
  const std::size_t begin = leftTrimEnd(text, set);
  // The right-hand scan starts at begin, so its result is never smaller and the length cannot
  // wrap.
  return text.substr(begin, rightTrimEnd(text, begin, set) - begin);
}

void trimInPlace(std::string& text, const std::string& set) { text = trim(text, set); }

void trimLeft(std::string& text, const std::string& set) { text.erase(0, leftTrimEnd(text, set)); }

void trimRight(std::string& text, const std::string& set) { text.erase(rightTrimEnd(text, 0, set)); }

std::string trimLeftCopy(const std::string& text, const std::string& set) {
  std::string copy = text;
  trimLeft(copy, set);
  return copy;
}

std::string trimRightCopy(const std::string& text, const std::string& set) {
  std::string copy = text;
  trimRight(copy, set);
  return copy;
}

std::string formatString(std::size_t maxLength, const char* format, ...) {
  if (format == nullptr) return std::string();
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, so the second pass needs a copy taken beforehand.
  va_copy(again, args);
  // Only measures. The count excludes the final zero byte, hence the + 1 below; zero or a negative
  // error result leaves the text empty.
  const int needed = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string result;
  if (needed > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    // The limit counts bytes: "hello" with maxLength 3 gives "hel".
    result.assign(buffer.data(), std::min(static_cast<std::size_t>(needed), maxLength));
  }
  va_end(again);
  return result;
}

std::string decimalPointOfLocale() {
  // Asks for the global locale on each call, so a change through std::locale::global shows at the
  // next one.
  return std::string(1, std::use_facet<std::numpunct<char>>(std::locale()).decimal_point());
}

// --- URL texts ------------------------------------------------------------

std::string urlEscape(const std::string& text) {
  static const std::string escapeSet = "$&+,/:;=?@ #%";
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // A plain char may be negative from 0x80 up; the unsigned value gives valid indices into hex.
    const unsigned char b = static_cast<unsigned char>(ch);
    // "%" is in the set itself, so urlDecode can restore the text: "50%" becomes "50%25". UTF-8 is
    // escaped byte by byte, so C3 A4 becomes "%C3%A4".
    if (b < 0x20 || b >= 0x80 || escapeSet.find(ch) != std::string::npos) {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 0x0F];
    } else {
      out += ch;
    }
  }
  return out;
}

namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::string urlDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a "%4" at the end is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      // Skips the two digits, so decoded bytes are not examined again: "%2520" gives "%20", not a
      // blank.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace util
}  // namespace tavo
