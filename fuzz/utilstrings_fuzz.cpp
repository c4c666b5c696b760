// The utility library's text functions and XML writer on arbitrary bytes:
// nothing may crash or read out of bounds, and the results must keep their
// invariants (the case mappings always give valid UTF-8, escaping round-trips).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "util/StringUtil.h"
#include "util/Utf8.h"
#include "util/xml/XmlStreamWriter.h"

using namespace tavo::util;

namespace {

// Aborts by itself instead of using assert, so the checks also hold in builds with NDEBUG.
void check(bool condition) {
  if (!condition) std::abort();
}

// Accepts std::bad_cast as a parser's refusal; an exception of another type passes through and
// ends the run.
template <class F>
void parses(F&& parse) {
  try {
    parse();
  } catch (const std::bad_cast&) {
  }
}

}  // namespace

// Run once before the first input: nothing here reaches the XML library,
// so there is nothing to set up.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The size steers the second arguments: 10 bytes give a set of the first 2 bytes and n = 3. The
  // set is empty when the size is a multiple of 4, and it may end in the middle of a character.
  const std::string set = text.substr(0, size % 4);
  const std::uint32_t n = static_cast<std::uint32_t>(size % 7);

  BytePos where = 0;
  const bool valid = isValidUtf8(text, &where);
  // The reported position must lie inside every non-empty text, whether it is valid or not; only
  // the empty text answers kNoPos.
  check(text.empty() ? where == kNoPos : where < size);
  check(utf8Length(text) <= size);
  // Visits every byte offset, including those inside a character and the end itself. A step
  // forward covers one to three bytes and must not leave the position unchanged, otherwise a
  // caller's loop would never end.
  for (BytePos p = 0; p <= size; ++p) {
    const BytePos next = nextCharPos(p, text);
    check(p == size ? next == kNoPos : next > p && next <= p + 3);
    const BytePos prev = prevCharPos(p, text);
    check(p == 0 ? prev == kNoPos : prev < p);
    // Decoding moves its position argument, so it works on a copy and leaves the loop counter
    // alone.
    BytePos q = p;
    decodeUtf8Char(q, text);
    check(p == size ? q == kNoPos : q > p);
  }

  const std::string lower = toLower(text);
  const std::string upper = toUpper(text);
  check(isValidUtf8(lower) && isValidUtf8(upper));
  // Asked of valid text only. For "aB" the upper case "AB" and the lower case "ab" both have to
  // come out as "ab".
  if (valid) check(toLower(upper) == toLower(lower));
  check(reverseUtf8(text).size() == size);
  check(urlDecode(urlEscape(text)) == text);
  // The trimmed text must be one unbroken piece of the input; an empty result is found in any
  // text.
  check(text.find(trim(text)) != std::string::npos);
  check(utf8Length(padLeft(text, n, '0')) >= utf8Length(text));
  check(removeAll(text, set).size() <= size);
  check(replaceAll(text, set, "").size() <= size);

  // The cutting functions change the text they are given, so rest is set back to the full input
  // before each one.
  std::string rest = text;
  const std::string first = cutFirst(rest, n);
  check(first.size() + rest.size() <= size);
  rest = text;
  cutLast(rest, n);
  rest = text;
  takeBefore(rest, set);
  rest = text;
  splitOffLast(rest, set);
  check(split(text, set).size() >= 1);
  // From here to compareIgnoreCase the results are dropped: the calls only have to return without
  // a crash, an exception or a bad read.
  findFirstOf(text, set, n);
  findFirstNotOf(text, set, n);
  findLastOf(text, set, n);
  findLastNotOf(text, set, n);
  indexOfWithin(text, set, n);
  utf8Left(text, n);
  utf8Right(text, n);
  utf8DropFirst(text, n);
  utf8DropLast(text, n);
  removeCodePoints(text, set);
  keepLettersDigitsUmlauts(text);
  digitSum(text);
  findFirstInvalidChar(text, size % 2 == 0);
  isValidLatinText(text, size % 2 == 0, &where);
  // Passes a bare pointer without a length, so for short inputs the terminating zero is the only
  // bound.
  startsWithBom(text.c_str());
  compareIgnoreCase(text, set);

  parses([&] { parseInt(text); });
  parses([&] { parseInt64(text); });
  parses([&] { parseUnsigned(text); });
  parses([&] { parseDouble(text); });
  parses([&] { parseFloat(text); });
  parses([&] { parseBool(text); });
  // These calls are not wrapped in parses, so even a std::bad_cast from them ends the run.
  removeLeadingZeros(text);
  zeroPadNumber(text, n);
  hasTwoDecimals(text);
  parseDecimalLocale(text);
  parseInt64Lenient(text);
  atoi(text);
  atol(text);

  std::string out;
  tavo::util::xml::XmlStreamWriter writer(out, "UTF-8", size % 2 == 1);
  writer.writeStartDocument();
  writer.writeStartElement("e");
  writer.writeAttribute("a", text);
  writer.writeCharacters(text);
  // Arbitrary text can contain "]]>" or "--", the very sequences that would close a CDATA section
  // or break a comment.
  writer.writeCDATA(text);
  writer.writeComment(text);
  writer.writeEndDocument();
  check(out.find("<e a=\"") != std::string::npos);
  return 0;
}
