/*
 * Exercises conversion between UTF-8, ISO-8859-15 and the 16-bit XMLCh text of Xerces-C. The
 * constructor flag chooses the byte encoding for toXmlCh and fromXmlCh, while toIso and
 * utf8ToXmlCh read UTF-8 whatever the flag says. Failed conversions raise TranscodingError, with a
 * Xerces-C code for characters the target lacks and -1 for malformed input. Xerces-C must be
 * initialized before a transcoder is created, or creation raises std::runtime_error.
 */
#include "rules/values/UniversalStringTranscoder.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>

#include "rules/values/internal/XercesTranscoding.h"

namespace briselrules_35_0 {
namespace {

// Runs with both flags because toIso must not depend on them. The row with a NUL in the middle
// shows that the string's length counts, not a terminator.
TEST(UniversalStringTranscoderTest, ToIsoUsesIso885915) {
  struct Case {
    std::string utf8, iso;
  };
  const Case cases[] = {
      {"", ""},
      {"Kz 81", "Kz 81"},
      {"\xE2\x82\xAC", "\xA4"},  // € sits where ISO-8859-1 has ¤
      {"\xC5\xA0", "\xA6"},      // Š
      {"\xC5\x92", "\xBC"},      // Œ
      {"\xC3\x84rger \xC3\xBC"
       "ber Stra\xC3\x9F"
       "e",
       "\xC4rger \xFC"
       "ber Stra\xDF"
       "e"},
      {"\xC2\xA0", "\xA0"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (bool utf8 : {false, true}) {
    UniversalStringTranscoder transcoder(utf8);
    for (const Case& c : cases) EXPECT_EQ(transcoder.toIso(c.utf8), c.iso) << "text '" << c.utf8 << "'";
  }
}

// 1 + 5000 * 5 = 25001 bytes of UTF-8 stand for 1 + 5000 * 2 = 10001 characters. Characters of two
// and three bytes must come out whole even where a block ends inside one.
TEST(UniversalStringTranscoderTest, LongTextsCrossTheBlockSize) {
  std::string utf8 = "a";
  std::string iso = "a";
  for (int i = 0; i < 5000; ++i) {
    utf8 += "\xE2\x82\xAC\xC3\xA4";
    iso += "\xA4\xE4";
  }
  UniversalStringTranscoder transcoder(true);
  EXPECT_EQ(transcoder.toIso(utf8), iso);
  const XmlString wide = transcoder.utf8ToXmlCh(utf8);
  EXPECT_EQ(wide.size(), 10001u);
  EXPECT_EQ(transcoder.fromXmlCh(wide), utf8);
}

TEST(UniversalStringTranscoderTest, FlagChoosesTheByteEncoding) {
  const XmlString euro(1, XMLCh(0x20AC));
  const XmlString mixed = {XMLCh('A'), XMLCh(0xE4), XMLCh(0x20AC)};
  // U+1F600 as a surrogate pair: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits 0x3D and lower
  // ten bits 0x200 give 0xD83D and 0xDE00.
  const XmlString emoji = {XMLCh(0xD83D), XMLCh(0xDE00)};

  UniversalStringTranscoder utf(true);
  EXPECT_EQ(utf.toXmlCh("\xE2\x82\xAC"), euro);
  EXPECT_EQ(utf.toXmlCh("A\xC3\xA4\xE2\x82\xAC"), mixed);
  EXPECT_EQ(utf.toXmlCh("\xF0\x9F\x98\x80"), emoji);
  EXPECT_EQ(utf.fromXmlCh(mixed), "A\xC3\xA4\xE2\x82\xAC");
  EXPECT_EQ(utf.fromXmlCh(mixed.c_str()), "A\xC3\xA4\xE2\x82\xAC");
  EXPECT_EQ(utf.fromXmlCh(emoji), "\xF0\x9F\x98\x80");

  UniversalStringTranscoder iso(false);
  EXPECT_EQ(iso.toXmlCh("A\xE4\xA4"), mixed);
  EXPECT_EQ(iso.utf8ToXmlCh("A\xC3\xA4\xE2\x82\xAC"), mixed);  // utf8ToXmlCh ignores the flag
  EXPECT_EQ(iso.fromXmlCh(mixed), "A\xE4\xA4");
  EXPECT_EQ(iso.fromXmlCh(mixed.c_str()), "A\xE4\xA4");

  // A null pointer counts as empty text.
  EXPECT_EQ(iso.fromXmlCh(static_cast<const XMLCh*>(nullptr)), "");
  EXPECT_EQ(iso.fromXmlCh(XmlString()), "");
  EXPECT_EQ(iso.toXmlCh(""), XmlString());
}

// A character without a place in ISO-8859-15 raises and is not replaced by a substitute, so text
// cannot change unnoticed.
TEST(UniversalStringTranscoderTest, UnrepresentableCharactersRaiseAStdException) {
  struct Case {
    std::string utf8;
    const char* why;
  };
  const Case cases[] = {
      {"\xC2\xA4", "currency sign: in ISO-8859-1, not in ISO-8859-15"},
      {"x\xC5\x81y", "L with stroke"},
      {"\xF0\x9F\x98\x80", "beyond the 16-bit plane"},
  };
  UniversalStringTranscoder transcoder(false);
  for (const Case& c : cases) {
    try {
      transcoder.toIso(c.utf8);
      ADD_FAILURE() << "no error: " << c.why;
    } catch (const TranscodingError& e) {
      EXPECT_EQ(e.code(), XERCES_CPP_NAMESPACE::XMLExcepts::Trans_Unrepresentable) << c.why;
      EXPECT_NE(std::string(e.what()), "") << c.why;
    }
  }
  // The euro sign converts but the letter after it does not: one such character refuses the whole
  // text.
  const XmlString euroAndL = {XMLCh(0x20AC), XMLCh(0x141)};
  EXPECT_THROW(transcoder.fromXmlCh(euroAndL), TranscodingError);
  // The object stays usable after a refused conversion.
  EXPECT_EQ(transcoder.toIso("\xE2\x82\xAC"), "\xA4");
}

// The message gives the byte where the bad sequence starts, not where it breaks: 2 for "ab"
// followed by 0xC3. All three operations read UTF-8 here, toXmlCh because the flag is true, and
// must refuse in the same words.
TEST(UniversalStringTranscoderTest, InvalidUtf8RaisesAStdException) {
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"\x80", "Invalid UTF-8 sequence at byte 0"},        // stray continuation byte
      {"ab\xC3", "Invalid UTF-8 sequence at byte 2"},      // cut off at the end
      {"ab\xE2\x82", "Invalid UTF-8 sequence at byte 2"},  // cut off at the end
      {"\xC3"
       "a",
       "Invalid UTF-8 sequence at byte 0"},                      // no continuation byte
      {"\xC0\x80", "Invalid UTF-8 sequence at byte 0"},          // overlong
      {"\xE0\x80\x80", "Invalid UTF-8 sequence at byte 0"},      // overlong
      {"x\xED\xA0\x80", "Invalid UTF-8 sequence at byte 1"},     // surrogate
      {"\xF4\x90\x80\x80", "Invalid UTF-8 sequence at byte 0"},  // beyond U+10FFFF
      {"\xFF", "Invalid UTF-8 sequence at byte 0"},
      // The library's own transcoder drops this one silently.
      {std::string(36, 'a') + "\xF5\x9F\x98\xA4", "Invalid UTF-8 sequence at byte 36"},
  };
  UniversalStringTranscoder transcoder(true);
  for (const Case& c : cases) {
    for (int operation = 0; operation < 3; ++operation) {
      try {
        if (operation == 0) transcoder.toIso(c.text);
        if (operation == 1) transcoder.utf8ToXmlCh(c.text);
        if (operation == 2) transcoder.toXmlCh(c.text);
        ADD_FAILURE() << "no error for case " << &c - cases << ", operation " << operation;
      } catch (const TranscodingError& e) {
        EXPECT_STREQ(e.what(), c.message) << "case " << &c - cases;
        EXPECT_EQ(e.code(), -1);
      }
    }
  }
  // The same bytes are fine as ISO-8859-15.
  UniversalStringTranscoder iso(false);
  // Each byte is a character of its own in this encoding, so 0xC3 needs no continuation byte.
  EXPECT_EQ(iso.toXmlCh("\xC3"
                        "a"),
            XmlString({XMLCh(0xC3), XMLCh('a')}));
}

// Half a pair is no character, so the text is refused under both flags with the same message.
TEST(UniversalStringTranscoderTest, UnpairedSurrogatesAreRefused) {
  const XmlString cases[] = {
      {XMLCh('a'), XMLCh(0xD83D)},                 // high surrogate at the end
      {XMLCh(0xDE00), XMLCh('a')},                 // low surrogate alone
      {XMLCh(0xD83D), XMLCh('a'), XMLCh(0xDE00)},  // pair broken apart
      {XMLCh(0xDE00), XMLCh(0xD83D)},              // pair in the wrong order
  };
  for (bool utf8 : {true, false}) {
    UniversalStringTranscoder transcoder(utf8);
    for (const XmlString& text : cases) {
      try {
        transcoder.fromXmlCh(text);
        ADD_FAILURE() << "no error, utf8 " << utf8 << ", case " << &text - cases;
      } catch (const TranscodingError& e) {
        EXPECT_STREQ(e.what(), "Unpaired surrogate in the text");
        EXPECT_EQ(e.code(), -1);
      }
    }
  }
}

// The message names the requested encoding, so a failure shows which transcoder was wanted.
TEST(UniversalStringTranscoderTest, CreationFailuresHaveTheirTexts) {
  try {
    internal::createTranscoder("NO-SUCH-ENCODING-4711");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Could not create NO-SUCH-ENCODING-4711-std::string transcoder.");
  }
  EXPECT_NE(internal::createTranscoder(kEncodingIso885915), nullptr);
  EXPECT_STREQ(kEncodingUtf8, "UTF-8");
  EXPECT_STREQ(kEncodingIso885915, "ISO-8859-15");
}

// Runs out of memory on the first allocation, as the library's own manager does
// when the heap is exhausted.
class ExhaustedMemoryManager : public XERCES_CPP_NAMESPACE::MemoryManager {
 public:
  // Building an exception can itself need memory, so this hands out the library's working manager.
  MemoryManager* getExceptionMemoryManager() override {
    return XERCES_CPP_NAMESPACE::XMLPlatformUtils::fgMemoryManager;
  }
  // OutOfMemoryException does not derive from XMLException, so a handler for that class alone
  // would miss it.
  void* allocate(XMLSize_t) override { throw XERCES_CPP_NAMESPACE::OutOfMemoryException(); }
  void deallocate(void* p) override {
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::fgMemoryManager->deallocate(p);
  }
};

// The manager is passed to this call alone, so the rest of the process keeps its memory. Unlike
// the other creation error, this message does not name the encoding.
TEST(UniversalStringTranscoderTest, OutOfMemoryWhileCreatingHasItsText) {
  ExhaustedMemoryManager exhausted;
  for (const char* name : {kEncodingUtf8, kEncodingIso885915}) {
    try {
      internal::createTranscoder(name, &exhausted);
      ADD_FAILURE() << "no error for " << name;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Could not create transcoder: Out of memory");
    }
  }
}

// Terminate undoes one Initialize, so the library is down only if the process started it once. The
// brackets around the printed message let the pattern match it from beginning to end.
TEST(UniversalStringTranscoderTest, WithoutTheXmlLibraryCreationFailsCleanly) {
  // The library never starts Xerces-C; when nobody did, creation must fail
  // with its message instead of touching a missing service. Run in a child
  // process so that stopping the library leaves the other tests alone.
  EXPECT_EXIT(
      {
        XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
        std::string message;
        try {
          // If the constructor does not raise, the message stays empty and the child exits with 1.
          UniversalStringTranscoder transcoder(true);
        } catch (const std::runtime_error& e) {
          message = e.what();
        }
        std::fprintf(stderr, "[%s]", message.c_str());
        std::exit(message == "Could not create UTF-8-std::string transcoder." ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "\\[Could not create UTF-8-std::string transcoder\\.\\]");
}

// Unlike fromXmlCh, this conversion accepts a lone surrogate: the final 0xDC00 becomes U+FFFD,
// bytes EF BF BD, while the pair before it becomes one four-byte character.
TEST(UniversalStringTranscoderTest, ExceptionMessagesAreConvertedToUtf8) {
  const XMLCh text[] = {XMLCh('a'), XMLCh(0xE4), XMLCh(0x20AC), XMLCh(0xD83D), XMLCh(0xDE00), XMLCh(0xDC00),
                        0};
  EXPECT_EQ(internal::xmlChToUtf8(text), "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD");
  EXPECT_EQ(internal::xmlChToUtf8(nullptr), "");
}

}  // namespace
}  // namespace briselrules_35_0
