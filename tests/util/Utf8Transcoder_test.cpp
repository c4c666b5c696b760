/*
 * Pins the conversion between the XML library's UTF-16 units and byte strings, in both directions.
 * The way to bytes takes a mode that picks one of three reactions to a failure: question marks, an
 * exception or an empty text. The way back has no mode and throws on a broken sequence.
 * Transcoders are passed as plain pointers, so the owning object has to live through the call; a
 * null one is accepted.
 */
#include "util/xml/Utf8Transcoder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/ExpectThrowMsg.h"

namespace tavo {
namespace util {
namespace xml {
namespace {

// Stops at the first zero unit, so it relies on the terminator and would miss text behind an
// embedded zero.
std::u16string wide(const std::unique_ptr<XMLCh[]>& text) {
  std::u16string out;
  for (const XMLCh* p = text.get(); *p != 0; ++p) out += static_cast<char16_t>(*p);
  return out;
}

TEST(CreateTranscoder, KnownAndUnknownEncodings) {
  EXPECT_NE(createTranscoder("UTF-8"), nullptr);
  EXPECT_NE(createTranscoder("ISO-8859-1"), nullptr);
  EXPECT_EQ(createTranscoder("NO-SUCH-ENCODING"), nullptr);
  EXPECT_EQ(createTranscoder(""), nullptr);
  Utf8Transcoder utf8;
  ASSERT_TRUE(utf8);
  Utf8Transcoder copy = utf8;
  EXPECT_EQ(copy.get(), utf8.get());  // copies share one transcoder
}

TEST(TranscodeToString, Utf8Conversions) {
  Utf8Transcoder utf8;
  const XMLCh text[] = {'M', 0xFC, 'l', 0x20AC, 0};
  for (int mode : {kTranscodeFallback, kTranscodeThrow, kTranscodeEmpty}) {
    SCOPED_TRACE(mode);
    // A count of -1 means up to the terminating zero, like the overload without a count.
    EXPECT_EQ(transcodeToString(text, -1, utf8.get(), mode), "M\xC3\xBCl\xE2\x82\xAC");
    EXPECT_EQ(transcodeToString(text, utf8.get(), mode), "M\xC3\xBCl\xE2\x82\xAC");
    EXPECT_EQ(transcodeToString(text, 2, utf8.get(), mode), "M\xC3\xBC");  // a count stops early
    EXPECT_EQ(transcodeToString(text, 0, utf8.get(), mode), "");
    EXPECT_EQ(transcodeToString(nullptr, -1, utf8.get(), mode), "");
    const XMLCh empty[] = {0};
    EXPECT_EQ(transcodeToString(empty, -1, utf8.get(), mode), "");
  }
  const XMLCh withZero[] = {'a', 0, 'b', 0};
  // A count runs across embedded zeros. The expected string needs its length as well, or it would
  // end at the zero.
  EXPECT_EQ(transcodeToString(withZero, 3, utf8.get(), kTranscodeThrow), std::string("a\0b", 3));
}

TEST(TranscodeToString, ThreeReactionsToAFailure) {
  auto ascii = createTranscoder("US-ASCII");
  ASSERT_NE(ascii, nullptr);
  const XMLCh text[] = {'a', 0xE4, 'b', 0x20AC, 0};
  EXPECT_EQ(transcodeToString(text, -1, ascii.get(), kTranscodeFallback), "a?b?");
  EXPECT_EQ(transcodeToString(text, 3, ascii.get(), kTranscodeFallback), "a?b");
  // The empty mode gives up the whole text, including the letters that could be written.
  EXPECT_EQ(transcodeToString(text, -1, ascii.get(), kTranscodeEmpty), "");
  EXPECT_THROW_MSG(transcodeToString(text, -1, ascii.get(), kTranscodeThrow), std::runtime_error,
                   "Fehler beim Transkodieren von Unicode: \"char 0xE4 is not representable in 'US-ASCII' "
                   "encoding\" Fehlercode: 77");
  // With nothing to convert, even the throwing mode has no failure to report.
  EXPECT_EQ(transcodeToString(text, 0, ascii.get(), kTranscodeThrow), "");
}

TEST(TranscodeToString, UnpairedSurrogatesAreAFailure) {
  // The library's UTF-8 transcoder raises only for a high surrogate at the very
  // end; it merges one before another unit into a wrong character and writes
  // a lone low one out as invalid UTF-8.
  Utf8Transcoder utf8;
  struct Case {
    std::vector<XMLCh> text;
    std::string fallback;
  };
  // The fallback counts units, not characters: in the fourth case the last two units form a proper
  // pair, yet once the text has failed they give two marks, three in all.
  const Case cases[] = {
      {{'a', 0xD800, 'b'}, "a?b"},       {{'a', 0xDC00, 'b'}, "a?b"}, {{'a', 0xD800}, "a?"},
      {{0xDBFF, 0xDBFF, 0xDC00}, "???"}, {{0xDE00, 0xD83D}, "??"},  // a pair in the wrong order
  };
  const std::string thrown =
      "Fehler beim Transkodieren von Unicode: \"invalid multi-byte sequence\" Fehlercode: 78";
  for (const Case& c : cases) {
    std::vector<XMLCh> text = c.text;
    // The cases hold no terminator, and the calls below pass -1, so it is added here.
    text.push_back(0);
    SCOPED_TRACE(c.fallback);
    EXPECT_EQ(transcodeToString(text.data(), -1, utf8.get(), kTranscodeFallback), c.fallback);
    EXPECT_EQ(transcodeToString(text.data(), -1, utf8.get(), kTranscodeEmpty), "");
    EXPECT_THROW_MSG(transcodeToString(text.data(), -1, utf8.get(), kTranscodeThrow), std::runtime_error,
                     thrown);
  }
  // A pair cut by the count is unpaired within the counted units.
  const XMLCh pair[] = {'a', 0xD83D, 0xDE00, 0};
  EXPECT_EQ(transcodeToString(pair, 2, utf8.get(), kTranscodeFallback), "a?");
  EXPECT_EQ(transcodeToString(pair, 3, utf8.get(), kTranscodeThrow), "a\xF0\x9F\x98\x80");
}

TEST(TranscodeToString, WithoutTranscoder) {
  const XMLCh text[] = {'a', 0xE4, 0};
  // A missing transcoder is treated like a failed conversion: the mode decides, and the fallback
  // still passes ASCII through.
  EXPECT_EQ(transcodeToString(text, -1, nullptr, kTranscodeFallback), "a?");
  EXPECT_EQ(transcodeToString(text, -1, nullptr, kTranscodeEmpty), "");
  EXPECT_THROW_MSG(transcodeToString(text, -1, nullptr, kTranscodeThrow), std::runtime_error,
                   "Fehler beim Transkodieren von Unicode: \"kein Transkodierer vorhanden\" Fehlercode: 0");
}

TEST(TranscodeFromString, BytesToUtf16) {
  Utf8Transcoder utf8;
  struct Case {
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"", u""},
      {"\xC3\xA4"
       "b",
       u"\u00E4b"},
      {"x\xE2\x82\xAC", u"x\u20AC"},
      {"abc", u"abc"},
      {"a\xE2\x82", u"a"},  // a sequence cut off at the end is left out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(wide(transcodeFromString(c.bytes, utf8.get())), c.expected);
    EXPECT_EQ(wide(transcodeFromString(c.bytes.data(), c.bytes.size(), utf8.get())), c.expected);
  }
  EXPECT_EQ(wide(transcodeFromString("\xC3\xA4", utf8.get())), u"\u00E4");
  // A null source counts as empty and still returns a terminated array.
  EXPECT_EQ(wide(transcodeFromString(static_cast<const char*>(nullptr), utf8.get())), u"");
  // Without a transcoder each non-ASCII byte becomes a mark, so the two bytes of one letter give
  // two.
  EXPECT_EQ(wide(transcodeFromString(std::string("a\xC3\xA4"), nullptr)), u"a??");
}

TEST(TranscodeFromString, FullLengthFitsWithItsTerminator) {
  // One byte per unit: the converter may fill every unit of the text, and the
  // terminating zero must still land inside the array (ASan checks).
  auto latin1 = createTranscoder("ISO-8859-1");
  ASSERT_NE(latin1, nullptr);
  // Each byte becomes one unit, so n bytes need an array of n + 1.
  for (std::size_t n : {1u, 2u, 7u, 4096u, 5000u}) {
    const std::string bytes(n, '\xE4');
    const std::unique_ptr<XMLCh[]> text = transcodeFromString(bytes, latin1.get());
    EXPECT_EQ(wide(text), std::u16string(n, u'\u00E4'));
  }
}

TEST(TranscodeFromString, InvalidBytesRaiseAStandardError) {
  Utf8Transcoder utf8;
  // The lead byte is followed by one that can't continue it, which throws; the sequence merely cut
  // off at the end in BytesToUtf16 is dropped silently.
  EXPECT_THROW_MSG(transcodeFromString(std::string("a\xC3("), utf8.get()), std::runtime_error,
                   "Fehler beim Transkodieren nach Unicode: \"invalid byte '(' at position 2 of a 2-byte "
                   "sequence\" Fehlercode: 89");
}

}  // namespace
}  // namespace xml
}  // namespace util
}  // namespace tavo
