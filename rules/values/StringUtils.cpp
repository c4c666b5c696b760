/*
 * Provides stateless text helpers in two groups, one working on bytes and one on UTF-8 code
 * points. The byte functions build on the standard string searches and return new strings.
 * Counting and cutting by code point both step through the text with decodeUtf8, which reports
 * failure by leaving the position where it is, so its callers must watch the position or bound
 * their steps.
 */
#include "rules/values/StringUtils.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

#include "rules/values/internal/Utf8Encode.h"

namespace briselrules_35_0 {

namespace {

// Serves both join overloads, as += takes a string or a char. Empty texts keep their separators:
// "a", "", "b" with ',' gives "a,,b".
template <typename Separator>
std::string joinWith(const std::vector<std::string>& texts, const Separator& separator) {
  std::string result;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) result += separator;
    result += texts[i];
  }
  return result;
}

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// Removes every c from both ends.
void stripBoth(std::string& text, char c) {
  const std::size_t last = text.find_last_not_of(c);
  if (last == std::string::npos) {
    text.clear();
    return;
  }
  // The end is cut first. Since last was found, a character other than c remains and the search
  // from the front cannot fail.
  text.erase(last + 1);
  text.erase(0, text.find_first_not_of(c));
}

template <typename Int>
std::string classicDecimal(Int value) {
  std::ostringstream out;
  // The global locale could insert group separators, turning 1000 into "1.000".
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

// Continuation bytes have the bit form 10xxxxxx.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string join(const std::vector<std::string>& texts, const std::string& separator) {
  return joinWith(texts, separator);
}

std::string join(const std::vector<std::string>& texts, char separator) { return joinWith(texts, separator); }

std::size_t countChar(const std::string& text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  // The size test must come first, as the unsigned subtraction would wrap for a suffix longer than
  // the text.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool startsWithBlank(const std::string& text) { return !text.empty() && isSpaceOrTab(text.front()); }

bool endsWithBlank(const std::string& text) { return !text.empty() && isSpaceOrTab(text.back()); }

bool isBlank(const std::string& text) {
  std::string rest = text;
  // The order of the characters matters: " \t " ends up empty, but "\t \t" keeps its inner space
  // and is not blank.
  for (const char c : {' ', '\t', '\n', '\r'}) stripBoth(rest, c);
  return rest.empty();
}

bool isNullOrEmpty(const std::string& text) { return text.empty() || text == "null"; }

std::string stripFirstAndLast(const std::string& text) {
  if (text.size() < 2) return std::string();
  return text.substr(1, text.size() - 2);
}

std::string replaceChar(const std::string& text, char from, char to) {
  std::string result = text;
  std::replace(result.begin(), result.end(), from, to);
  return result;
}

std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
  // Left to right, matches never overlapping; an empty search finds nothing.
  std::size_t treffer = search.empty() ? std::string::npos : text.find(search);
  if (treffer == std::string::npos) return text;
  std::string ergebnis;
  // Only a first guess with room for two replacements; the string grows by itself beyond that.
  ergebnis.reserve(text.size() + (replacement.size() > search.size() ? 2 * replacement.size() : 0));
  std::size_t von = 0;
  do {
    ergebnis.append(text, von, treffer - von).append(replacement);
    // The search goes on behind the match in the source text, so replaced text is never searched
    // again: "aaa" with "aa" to "b" gives "ba".
    von = treffer + search.size();
    treffer = text.find(search, von);
  } while (treffer != std::string::npos);
  ergebnis.append(text, von, std::string::npos);
  return ergebnis;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find(separator, begin);
    if (end == std::string::npos) {
      // After a trailing separator begin equals the size, which substr allows; it gives the last
      // empty piece.
      pieces.push_back(text.substr(begin));
      return pieces;
    }
    pieces.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

std::string trim(const std::string& text, const std::string& characters) {
  const std::size_t last = text.find_last_not_of(characters);
  // Covers the empty text and one made up of the set alone. Past this point first exists and is
  // not beyond last.
  if (last == std::string::npos) return std::string();
  const std::size_t first = text.find_first_not_of(characters);
  return text.substr(first, last - first + 1);
}

int parseInt(const std::string& text) {
  // strtol rather than atoi: atoi is undefined on overflow.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  // Where long is as wide as int, strtol has already saturated at the same limits.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::string toString(int value) { return classicDecimal(value); }

std::string toString(std::int64_t value) { return classicDecimal(value); }

// Builds the value from the payload bits: C3 A4 gives 3, shifted by 6 and joined with 0x24, so
// 0xE4. Three bytes carry 4 + 6 + 6 bits and just fit the 16-bit result.
std::uint16_t decodeUtf8(std::ptrdiff_t& position, const std::string& text) {
  if (position < 0 || static_cast<std::size_t>(position) >= text.size()) {
    position = -1;
    return kUtf8Error;
  }
  const std::size_t at = static_cast<std::size_t>(position);
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    ++position;
    return lead;
  }
  std::size_t length;
  std::uint16_t codePoint;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0F;
  } else {
    // Stray continuation byte, or a four-byte (or longer) lead.
    return kUtf8Error;
  }
  // A sequence cut off by the end of the text is invalid; the test also keeps the loop below
  // inside the text.
  if (text.size() - at < length) return kUtf8Error;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (!isContinuation(next)) return kUtf8Error;
    codePoint = static_cast<std::uint16_t>((codePoint << 6) | (next & 0x3F));
  }
  // Moved only after every byte has passed, so a failed call leaves the position unchanged.
  position += static_cast<std::ptrdiff_t>(length);
  return codePoint;
}

std::size_t countCodePoints(const std::string& text) {
  std::size_t count = 0;
  std::ptrdiff_t position = 0;
  while (static_cast<std::size_t>(position) < text.size()) {
    if (static_cast<unsigned char>(text[static_cast<std::size_t>(position)]) < 0x80) {  // ASCII, in place
      ++position;
      ++count;
      continue;
    }
    const std::ptrdiff_t before = position;
    decodeUtf8(position, text);
    // The position is tested, not the result, because the valid bytes EF BF BF decode to the same
    // value as kUtf8Error. The count so far is dropped: "a" followed by a lone C3 gives 2, the
    // byte length.
    if (position == before) return text.size();
    ++count;
  }
  return count;
}

// Decodes from the beginning even for a large start, since code points differ in length. A text
// that ends early gives a shorter or empty result.
std::string substringCodePoints(const std::string& text, std::size_t start, std::size_t count) {
  std::string result;
  if (text.empty()) return result;
  // Saturates instead of wrapping, so a huge count means up to the end of the text.
  const std::size_t steps = count > std::numeric_limits<std::size_t>::max() - start
                                ? std::numeric_limits<std::size_t>::max()
                                : start + count;
  std::ptrdiff_t position = 0;
  for (std::size_t index = 0; index < steps; ++index) {
    if (static_cast<std::size_t>(position) >= text.size()) break;
    const std::uint16_t codePoint = decodeUtf8(position, text);
    // Code points before start are decoded only to move the position: "Ärger" with start 1 and
    // count 2 skips two bytes and gives "rg".
    if (index >= start) internal::appendUtf8(result, codePoint);
  }
  return result;
}

}  // namespace briselrules_35_0
