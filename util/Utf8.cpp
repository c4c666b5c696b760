/*
 * Cuts, searches, pads, filters, validates and changes the case of UTF-8 text held in std::string.
 * Most functions walk the text with decodeAt and move on by the length it reports, so they rely on
 * that length being at least 1. Positions are byte offsets, while counts and widths are in code
 * points, and kNoPos stands for no position. Filters and cuts copy byte ranges of the source,
 * whereas the case functions encode each character anew with writeUtf8. Character classes, case
 * partners and permissions come from the table behind charInfoTable and lookupCharInfo.
 */
#include "util/Utf8.h"

#include <algorithm>

#include "util/internal/Utf8Decode.h"

namespace tavo {
namespace util {

using internal::decodeAt;
using internal::Decoded;

namespace {

constexpr CodePoint kCombiningCircumflex = 0x0302;
constexpr CodePoint kCombiningCaron = 0x030C;
// This letter has no single upper-case code point. toUpper writes it as J plus the combining
// caron, and toLower joins j and the caron back into it.
constexpr CodePoint kSmallJWithCaron = 0x01F0;
// Upper bound for the table in the case functions and in strict validation. Characters above it
// keep their case and fail the strict check.
constexpr CodePoint kLastTableChar = 0x20AC;

// One code point of a text as its byte range, so that invalid bytes can be
// copied back unchanged.
struct Piece {
  std::size_t start;
  std::uint32_t length;
  CodePoint codePoint;
  // When false, codePoint is no character of the text; users of a Piece test this flag before they
  // look at the code point.
  bool valid;
};

// The ranges follow each other without gaps, so appending all of them rebuilds the text. One entry
// per byte is the most that can be needed, hence the reserve.
std::vector<Piece> pieces(const std::string& text) {
  std::vector<Piece> result;
  result.reserve(text.size());
  for (std::size_t p = 0; p < text.size();) {
    const Decoded d = decodeAt(text, p);
    result.push_back({p, d.length, d.codePoint, d.valid});
    p += d.length;
  }
  return result;
}

// Byte offset behind the first n code points (the length when fewer).
std::size_t advance(const std::string& text, std::size_t from, std::uint32_t n) {
  std::size_t p = from;
  for (std::uint32_t i = 0; i < n && p < text.size(); ++i) p += decodeAt(text, p).length;
  return p;
}

// Counts an invalid sequence as one step, exactly as advance does. The functions that cut from the
// end depend on this agreement; utf8Length counts invalid text differently and cannot replace it.
std::uint32_t countCodePoints(const std::string& text) {
  std::uint32_t count = 0;
  for (std::size_t p = 0; p < text.size(); p += decodeAt(text, p).length) ++count;
  return count;
}

// The code points of a set text; false when the set is not valid UTF-8.
bool decodeSet(const std::string& set, std::vector<CodePoint>& codes) {
  codes.clear();
  for (std::size_t p = 0; p < set.size();) {
    const Decoded d = decodeAt(set, p);
    // One invalid sequence rejects the whole set, and searchBySet then reports no hit.
    if (!d.valid) return false;
    codes.push_back(d.codePoint);
    p += d.length;
  }
  return true;
}

bool contains(const std::vector<CodePoint>& codes, CodePoint c) {
  return std::find(codes.begin(), codes.end(), c) != codes.end();
}

// kFirst returns at the first hit; kLast scans to the end and keeps the latest one.
enum class Search { kFirst, kLast };

// Shared scan behind the four find functions. In "a,b;c" with the set ",;" the first member is at
// 1 and the last at 3. Start must be the first byte of a character, and a start at or behind the
// end finds nothing unless the set is empty.
BytePos searchBySet(const std::string& text, const std::string& set, BytePos start, bool wantMember,
                    Search direction) {
  std::vector<CodePoint> codes;
  if (set.empty()) {
    // An empty set is mostly answered without reading the text or start: the first member gives
    // kNoPos, the last member gives 0 and the first non-member gives 0. Only the last non-member
    // goes on to the scan.
    if (wantMember) return direction == Search::kFirst ? kNoPos : 0;
    if (direction == Search::kFirst) return 0;
    // No code point is in an empty set: the last one of the text is the hit.
  } else if (!decodeSet(set, codes)) {
    return kNoPos;
  }
  BytePos found = kNoPos;
  for (std::size_t p = start; p < text.size();) {
    const Decoded d = decodeAt(text, p);
    // An invalid sequence belongs to no set, so it is a hit when non-members are wanted.
    const bool member = d.valid && contains(codes, d.codePoint);
    if (member == wantMember) {
      found = static_cast<BytePos>(p);
      if (direction == Search::kFirst) return found;
    }
    p += d.length;
  }
  return found;
}

std::string keepIf(const std::string& text, bool (*keep)(CodePoint)) {
  std::string out;
  for (const Piece& piece : pieces(text)) {
    // Invalid sequences are dropped, since there is no character to ask keep about.
    if (piece.valid && keep(piece.codePoint)) out.append(text, piece.start, piece.length);
  }
  return out;
}

// The German letters Ä, Ö, Ü, ß, ä, ö and ü.
bool isUmlautOrSharpS(CodePoint c) {
  return c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xDF || c == 0xE4 || c == 0xF6 || c == 0xFC;
}

// An invalid byte is read as the ISO-8859-1 character of its value.
CodePoint caseInput(const std::string& text, std::size_t p, const Decoded& d) {
  // The cast through unsigned char keeps bytes from 0x80 up from turning negative where char is
  // signed. The case functions thereby write an invalid byte as a proper two-byte character.
  return d.valid ? d.codePoint : static_cast<unsigned char>(text[p]);
}

}  // namespace

// Reads one character and moves pos behind it, so repeated calls walk the text. After the last
// character pos equals the length, and the next call sets it to kNoPos.
CodePoint decodeUtf8Char(BytePos& pos, const std::string& text) {
  if (pos >= text.size()) {
    pos = kNoPos;
    return kNoChar;
  }
  const Decoded d = decodeAt(text, pos);
  pos += d.length;
  return d.codePoint;
}

// Uses one, two or three bytes: U+00E4 becomes C3 A4 and U+20AC becomes E2 82 AC. There is no
// four-byte form, so the value must not exceed 0xFFFF.
void writeUtf8(std::string& out, CodePoint c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Judges by the lead byte alone and does not look at the bytes behind it. In a truncated text the
// result can lie beyond the end, where the next call returns kNoPos.
BytePos nextCharPos(BytePos pos, const std::string& text) {
  if (pos >= text.size()) return kNoPos;
  const unsigned char b = static_cast<unsigned char>(text[pos]);
  if ((b & 0xE0) == 0xC0) return pos + 2;
  if ((b & 0xF0) == 0xE0) return pos + 3;
  return pos + 1;
}

BytePos prevCharPos(BytePos pos, const std::string& text) {
  if (text.empty()) return kNoPos;
  // kNoPos as input means the end of the text, so a backward walk can start with it.
  if (pos == kNoPos) pos = static_cast<BytePos>(text.size());
  if (pos == 0 || pos > text.size()) return kNoPos;
  auto at = [&](BytePos i) { return static_cast<unsigned char>(text[i]); };
  if (at(pos - 1) < 0x80) return pos - 1;
  // Look back only as far as the text reaches.
  if (pos >= 2 && (at(pos - 2) & 0xE0) == 0xC0) return pos - 2;
  // In "a€", four bytes long, a walk from the end sees the continuation bytes at 3 and 2 and the
  // three-byte lead at 1, and returns 1.
  if (pos >= 3 && (at(pos - 3) & 0xF0) == 0xE0) return pos - 3;
  return pos - 1;
}

std::uint32_t utf8Length(const std::string& text) {
  std::uint32_t count = 0;
  for (std::size_t p = 0; p < text.size(); ++count) {
    if (static_cast<unsigned char>(text[p]) < 0x80) {
      ++p;
      continue;
    }
    const Decoded d = decodeAt(text, p);
    // One invalid sequence makes the result the byte length of the whole text, as if every byte
    // were a character. "ä" followed by an invalid byte therefore gives 3.
    if (!d.valid) return static_cast<std::uint32_t>(text.size());
    p += d.length;
  }
  return count;
}

// Checks the pattern of lead and continuation bytes for sequences of up to three bytes; the
// encoded value is not examined. The return value alone tells the outcome, because outPos is
// written on success as well.
bool isValidUtf8(const std::string& text, BytePos* outPos) {
  BytePos dummy;
  BytePos& out = outPos ? *outPos : dummy;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    std::size_t follow;
    if (b < 0x80) {
      follow = 0;
    } else if ((b & 0xE0) == 0xC0) {
      follow = 1;
    } else if ((b & 0xF0) == 0xE0) {
      follow = 2;
    } else {
      // Reached by a continuation byte in lead position and by the lead bytes of four-byte
      // sequences.
      out = static_cast<BytePos>(i);
      return false;
    }
    for (std::size_t j = 1; j <= follow; ++j) {
      if (i + j >= n) {
        // A sequence cut off by the end of the text is reported at the last byte.
        out = static_cast<BytePos>(n - 1);
        return false;
      }
      if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80) {
        out = static_cast<BytePos>(i + j);
        return false;
      }
    }
    i += follow + 1;
  }
  // On success the position is that of the last byte, or kNoPos for an empty text.
  out = n == 0 ? kNoPos : static_cast<BytePos>(n - 1);
  return true;
}

// advance stops at the end of the text, so a larger n returns all of it.
std::string utf8Left(const std::string& text, std::uint32_t n) { return text.substr(0, advance(text, 0, n)); }

std::string utf8Right(const std::string& text, std::uint32_t n) {
  const std::uint32_t count = countCodePoints(text);
  if (count <= n) return text;
  // The last n characters begin behind the first count - n; the test above keeps this subtraction
  // from wrapping around.
  return text.substr(advance(text, 0, count - n));
}

std::string utf8DropFirst(const std::string& text, std::uint32_t n) {
  return text.substr(advance(text, 0, n));
}

std::string utf8DropLast(const std::string& text, std::uint32_t n) {
  const std::uint32_t count = countCodePoints(text);
  // Dropping as many characters as there are, or more, leaves nothing.
  if (count <= n) return std::string();
  return text.substr(0, advance(text, 0, count - n));
}

std::string cutFirst(std::string& text, std::uint32_t n) {
  // Both parts are copied out before text is overwritten.
  std::string part = utf8Left(text, n);
  std::string rest = utf8DropFirst(text, n);
  text = part == rest ? std::string() : std::move(rest);
  return part;
}

std::string cutLast(std::string& text, std::uint32_t n) {
  std::string part = utf8Right(text, n);
  std::string rest = utf8DropLast(text, n);
  text = part == rest ? std::string() : std::move(rest);
  return part;
}

// Returns what precedes the first separator and leaves the rest in text: "a;b;c" with ";" returns
// "a" and leaves "b;c". Repeated calls take a list apart from the front.
std::string takeBefore(std::string& text, const std::string& separator) {
  const std::size_t pos = text.find(separator);
  if (text.empty() || pos == std::string::npos) {
    std::string all = std::move(text);
    // A string that was moved from has an unspecified value, so it is emptied explicitly. Without
    // a separator the caller gets the whole text and is left with none.
    text.clear();
    return all;
  }
  std::string before = text.substr(0, pos);
  std::size_t restStart = pos;
  if (restStart < text.size()) restStart += decodeAt(text, restStart).length;
  text.erase(0, restStart);
  return before;
}

// Counterpart of takeBefore from the other end, with a set of single characters as separators:
// "a/b/c" with "/" returns "c" and leaves "a/b".
std::string splitOffLast(std::string& text, const std::string& separatorSet) {
  const BytePos pos = findLastOf(text, separatorSet, 0);
  if (pos == kNoPos || pos >= text.size()) {
    std::string all = std::move(text);
    text.clear();
    return all;
  }
  // The returned part is copied before erase cuts text off at the separator, which itself ends up
  // in neither part.
  std::string behind = text.substr(pos + decodeAt(text, pos).length);
  text.erase(pos);
  return behind;
}

// The limit n counts characters but the result is a byte offset. In "aäb" the part "b" is not
// found for n = 2 and is found at 3 for n = 3. An empty part is found at 0 even in an empty text.
BytePos indexOfWithin(const std::string& text, const std::string& part, std::uint32_t n) {
  if (part.empty()) return 0;
  if (text.empty() || n == 0) return kNoPos;
  // The whole occurrence must lie within the first n code points.
  const std::size_t pos = text.substr(0, advance(text, 0, n)).find(part);
  return pos == std::string::npos ? kNoPos : static_cast<BytePos>(pos);
}

BytePos findFirstOf(const std::string& text, const std::string& set, BytePos start) {
  return searchBySet(text, set, start, true, Search::kFirst);
}
BytePos findFirstNotOf(const std::string& text, const std::string& set, BytePos start) {
  return searchBySet(text, set, start, false, Search::kFirst);
}
BytePos findLastOf(const std::string& text, const std::string& set, BytePos start) {
  return searchBySet(text, set, start, true, Search::kLast);
}
BytePos findLastNotOf(const std::string& text, const std::string& set, BytePos start) {
  return searchBySet(text, set, start, false, Search::kLast);
}

// Empty fields are kept: "a,,b" gives three parts, "a," gives "a" and an empty one, and an empty
// text gives one empty part. The result thus has at least one entry.
std::vector<std::string> split(const std::string& text, const std::string& separatorSet) {
  std::vector<std::string> result;
  BytePos pos = 0;
  for (;;) {
    const BytePos b = findFirstOf(text, separatorSet, pos);
    if (b == kNoPos) {
      // Behind a trailing separator pos equals the length, which yields the final empty part.
      result.push_back(pos < text.size() ? text.substr(pos) : std::string());
      return result;
    }
    result.push_back(text.substr(pos, b - pos));
    pos = b + decodeAt(text, b).length;
  }
}

// The width counts characters as utf8Length does, so invalid text is measured in bytes. "7" with
// width 3 and fill '0' becomes "007"; a longer text is not cut.
std::string padLeft(const std::string& text, std::uint32_t width, CodePoint fill) {
  const std::uint32_t count = utf8Length(text);
  if (count >= width) return text;
  std::string out;
  for (std::uint32_t i = count; i < width; ++i) writeUtf8(out, fill);
  return out + text;
}

std::string padRight(const std::string& text, std::uint32_t width, CodePoint fill) {
  const std::uint32_t count = utf8Length(text);
  std::string out = text;
  for (std::uint32_t i = count; i < width; ++i) writeUtf8(out, fill);
  return out;
}

std::string reverseUtf8(const std::string& text) {
  std::vector<Piece> list;
  list.reserve(text.size());
  for (const Piece& piece : pieces(text)) {
    const bool combining =
        piece.valid && (piece.codePoint == kCombiningCircumflex || piece.codePoint == kCombiningCaron);
    // A mark at the very beginning has no base letter and is treated like any other character.
    if (combining && !list.empty()) {
      // Keep the mark behind its base letter once the order is reversed.
      const Piece base = list.back();
      // Swapping mark and base here cancels out in the backward copy below. J, caron, x is stored
      // as caron, J, x and comes out as x, J, caron.
      list.back() = piece;
      list.push_back(base);
    } else {
      list.push_back(piece);
    }
  }
  std::string out;
  out.reserve(text.size());
  for (auto it = list.rbegin(); it != list.rend(); ++it) out.append(text, it->start, it->length);
  return out;
}

std::string removeChar(const std::string& text, CodePoint codePoint) {
  std::string out;
  out.reserve(text.size());
  for (const Piece& piece : pieces(text)) {
    // Invalid sequences match no code point and are kept byte for byte.
    if (!(piece.valid && piece.codePoint == codePoint)) out.append(text, piece.start, piece.length);
  }
  return out;
}

std::string removeCodePoints(const std::string& text, const std::string& set) {
  std::vector<CodePoint> codes;
  for (std::size_t p = 0; p < set.size();) {
    const Decoded d = decodeAt(set, p);
    // Invalid parts of the set are skipped and the rest still applies, unlike in the find
    // functions, where they void the whole set.
    if (d.valid) codes.push_back(d.codePoint);
    p += d.length;
  }
  std::string out;
  out.reserve(text.size());
  for (const Piece& piece : pieces(text)) {
    if (!(piece.valid && contains(codes, piece.codePoint))) out.append(text, piece.start, piece.length);
  }
  return out;
}

void removeCodePointsInPlace(std::string& text, const std::string& set) {
  text = removeCodePoints(text, set);
}

// This and the next two tests cover ASCII only; digits and letters of other scripts fail them.
bool isDigit(CodePoint c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(CodePoint c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiLetterOrDigit(CodePoint c) { return isDigit(c) || isAsciiLetter(c); }

std::string keepLettersAndDigits(const std::string& text) { return keepIf(text, isAsciiLetterOrDigit); }
std::string keepLettersDigitsUmlauts(const std::string& text) {
  return keepIf(text, [](CodePoint c) { return isAsciiLetterOrDigit(c) || isUmlautOrSharpS(c); });
}
std::string keepDigits(const std::string& text) { return keepIf(text, isDigit); }

int digitSum(const std::string& text) {
  int sum = 0;
  for (std::size_t p = 0; p < text.size();) {
    const Decoded d = decodeAt(text, p);
    // "12a3" gives 6; everything but the ASCII digits is passed over.
    if (d.valid && isDigit(d.codePoint)) sum += d.codePoint - '0';
    p += d.length;
  }
  return sum;
}

std::string toLower(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // The character written last, already in lower case, so that a following caron can be joined
  // with it.
  CodePoint last = kNoChar;
  const CharInfo* table = charInfoTable();
  for (std::size_t p = 0; p < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[p]);
    if (b < 0x80) {
      // ASCII: its rows are indexed directly and map within ASCII.
      const CharInfo& row = table[b];
      // Only an upper-case row with a partner changes the byte; a partner of 0 means there is
      // none.
      last = row.subClass == kSubUpperCase && row.casePartner != 0 ? row.casePartner : b;
      out += static_cast<char>(last);
      ++p;
      continue;
    }
    const Decoded d = decodeAt(text, p);
    CodePoint c = caseInput(text, p, d);
    p += d.length;
    if (c == kCombiningCaron && last == 'j') {
      // The j in the output is a single byte, so one pop_back removes it. An upper-case J works
      // too, because it was written as j before the caron arrived.
      out.pop_back();
      writeUtf8(out, kSmallJWithCaron);
      last = kSmallJWithCaron;
      continue;
    }
    if (c <= kLastTableChar) {
      const CharInfo& row = lookupCharInfo(c);
      if (row.codePoint != kNoChar && row.subClass == kSubUpperCase && row.casePartner != 0)
        c = row.casePartner;
    }
    writeUtf8(out, c);
    last = c;
  }
  return out;
}

std::string toUpper(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const CharInfo* table = charInfoTable();
  for (std::size_t p = 0; p < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[p]);
    if (b < 0x80) {
      const CharInfo& row = table[b];
      out += static_cast<char>(row.subClass == kSubLowerCase && row.casePartner != 0 ? row.casePartner : b);
      ++p;
      continue;
    }
    const Decoded d = decodeAt(text, p);
    CodePoint c = caseInput(text, p, d);
    p += d.length;
    if (c == kSmallJWithCaron) {
      out += 'J';
      // The character grows from two bytes to three, so the result can be longer than the input.
      writeUtf8(out, kCombiningCaron);
      continue;
    }
    if (c <= kLastTableChar) {
      const CharInfo& row = lookupCharInfo(c);
      if (row.codePoint != kNoChar && row.subClass == kSubLowerCase && row.casePartner != 0)
        c = row.casePartner;
    }
    writeUtf8(out, c);
  }
  return out;
}

int compareIgnoreCase(const std::string& a, const std::string& b) {
  // Compares the bytes of the lower-case forms, which for UTF-8 is the order of the code points
  // and not that of a dictionary: "ä" comes after "z". The next line reduces the result to -1, 0
  // or 1, since compare only promises a sign.
  const int r = toLower(a).compare(toLower(b));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

BytePos findFirstInvalidChar(const std::string& text, bool skipTabLfCr) {
  for (std::size_t p = 0; p < text.size();) {
    const Decoded d = decodeAt(text, p);
    p += d.length;
    const CodePoint c = d.codePoint;
    // With the flag set, these three characters pass whatever the table says about them.
    if (skipTabLfCr && d.valid && (c == '\t' || c == '\n' || c == '\r')) continue;
    if (!lookupCharInfo(c).permitted) return static_cast<BytePos>(p);
  }
  return kNoPos;
}

bool isValidLatinText(const std::string& text, bool strict, BytePos* outPos) {
  CodePoint previous = kNoChar;
  for (std::size_t p = 0; p < text.size();) {
    const Decoded d = decodeAt(text, p);
    const CodePoint c = d.codePoint;
    const CharInfo& row = lookupCharInfo(c);
    bool acceptable;
    if (strict) {
      // Strict mode needs a listed and permitted character within the table's bound, so combining
      // sequences get no exception of their own.
      acceptable = c <= kLastTableChar && row.codePoint != kNoChar && row.permitted;
    } else {
      // The lenient mode takes any listed character, permitted or not, and two kinds of pairs: a
      // circumflex behind one of the eight letters and a caron behind J. A lower-case j with caron
      // has a code point of its own. The test for values below 0x80 keeps the cast to char
      // lossless.
      acceptable = row.codePoint != kNoChar ||
                   (c == kCombiningCircumflex && previous < 0x80 && previous != 0 &&
                    std::string("DLMNdlmn").find(static_cast<char>(previous)) != std::string::npos) ||
                   (c == kCombiningCaron && previous == 'J');
    }
    if (!acceptable) {
      // Points at the first byte of the refused character; after a full pass it is kNoPos instead.
      if (outPos) *outPos = static_cast<BytePos>(p);
      return false;
    }
    previous = c;
    p += d.length;
  }
  if (outPos) *outPos = kNoPos;
  return true;
}

// Bytes must be zero-terminated, because no length is passed. None of the marks contains a zero
// byte, so the terminator can end both the mark and the text.
bool startsWithBom(const char* bytes) {
  if (bytes == nullptr) return false;
  static const char* const boms[] = {
      "\xEF\xBB\xBF",     "\xFE\xFF",         "\xFF\xFE",         "\xF7\x64\x4C",     "\x2B\x2F\x76\x38",
      "\x2B\x2F\x76\x39", "\x2B\x2F\x76\x2B", "\x2B\x2F\x76\x2F", "\xDD\x73\x66\x73",
  };
  for (const char* bom : boms) {
    std::size_t i = 0;
    // A mismatch at the terminating zero stops the scan inside the text.
    while (bom[i] != '\0' && bytes[i] == bom[i]) ++i;
    // The end of the mark is reached only when all its bytes matched; a shorter text stops earlier
    // and the next mark is tried.
    if (bom[i] == '\0') return true;
  }
  return false;
}

}  // namespace util
}  // namespace tavo
