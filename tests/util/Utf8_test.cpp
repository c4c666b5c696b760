/*
 * Pins a set of helpers that work on UTF-8 text held in plain strings: decoding, cutting,
 * searching, splitting, padding, filtering, case mapping and checks for permitted characters.
 * Lengths and counts are in code points while positions are byte offsets, and most tables mix
 * one-, two- and three-byte characters so that confusing the two fails. Sequences of four bytes
 * are not decoded. kNoChar and kNoPos stand for no character and no position, and kNoPos also
 * serves as an input in places.
 */
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace util {
namespace {

// "ä" is two bytes, "€" three: texts where bytes and code points differ.
const std::string kAe = "\xC3\xA4";
const std::string kEuro = "\xE2\x82\xAC";

TEST(DecodeUtf8Char, Sequences) {
  struct Case {
    std::string text;
    BytePos pos;
    CodePoint code;
    BytePos next;
  };
  // The position is moved along with the result. A sequence that can't be decoded moves it by one
  // byte only, so after "\xC3(" the bracket is read next; at the end it becomes kNoPos, which
  // stops a loop. The euro sign is put together as 0x2000 + 0x80 + 0x2C = 0x20AC.
  const Case cases[] = {
      {"A", 0, 'A', 1},
      {kAe, 0, 0xE4, 2},
      {kEuro, 0, 0x20AC, 3},
      {"\xEF\xBF\xBF", 0, 0xFFFF, 3},       // a real U+FFFF still moves three bytes
      {kAe, 1, kNoChar, 2},                 // continuation byte
      {"\xF0\x9F\x98\x80", 0, kNoChar, 1},  // four-byte lead
      {"\xC3", 0, kNoChar, 1},              // does not fit
      {"\xE2\x82", 0, kNoChar, 1},          // does not fit
      {"\xC3(", 0, kNoChar, 1},             // not a continuation byte
      {"\xE2\x82(", 0, kNoChar, 1},
      {"\xC0\xAF", 0, 0x2F, 2},        // overlong forms are not refused
      {"\xED\xA0\x80", 0, 0xD800, 3},  // nor surrogates
      {"ab", 2, kNoChar, kNoPos},      // end
      {"", 0, kNoChar, kNoPos},
      {"ab", kNoPos, kNoChar, kNoPos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " @" + std::to_string(c.pos));
    BytePos pos = c.pos;
    EXPECT_EQ(decodeUtf8Char(pos, c.text), c.code);
    EXPECT_EQ(pos, c.next);
  }
}

TEST(WriteUtf8, OneTwoThreeBytes) {
  std::string out;
  // The values sit on both sides of the length limits: 0x7F and 0x80, 0x7FF and 0x800. writeUtf8
  // appends, so one string collects them all.
  for (CodePoint c : {CodePoint{'a'}, CodePoint{0x7F}, CodePoint{0x80}, CodePoint{0xE4}, CodePoint{0x7FF},
                      CodePoint{0x800}, CodePoint{0x20AC}, CodePoint{0xFFFF}}) {
    writeUtf8(out, c);
  }
  EXPECT_EQ(out, "a\x7F\xC2\x80\xC3\xA4\xDF\xBF\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF");
}

TEST(CharPositions, NextAndPrevious) {
  const std::string text = "a" + kAe + kEuro;  // positions 0, 1, 3; length 6
  EXPECT_EQ(nextCharPos(0, text), 1u);
  EXPECT_EQ(nextCharPos(1, text), 3u);
  EXPECT_EQ(nextCharPos(3, text), 6u);
  EXPECT_EQ(nextCharPos(2, text), 3u);
  EXPECT_EQ(nextCharPos(6, text), kNoPos);
  EXPECT_EQ(nextCharPos(kNoPos, text), kNoPos);
  // The result can lie beyond the text, so a caller has to compare it with the size before using
  // it.
  EXPECT_EQ(nextCharPos(0, "\xE2"), 3u);  // by the lead byte only, past the end
  // Going backwards, kNoPos means from the end, like the size itself (6). A position above the
  // size, such as 7 below, gives kNoPos.
  EXPECT_EQ(prevCharPos(kNoPos, text), 3u);
  EXPECT_EQ(prevCharPos(6, text), 3u);
  EXPECT_EQ(prevCharPos(3, text), 1u);
  EXPECT_EQ(prevCharPos(1, text), 0u);
  EXPECT_EQ(prevCharPos(0, text), kNoPos);
  EXPECT_EQ(prevCharPos(kNoPos, ""), kNoPos);
  EXPECT_EQ(prevCharPos(7, text), kNoPos);
}

TEST(CharPositions, PreviousNeverReadsBeforeTheStart) {
  // A continuation byte near the start: the look-back must stop at byte 0.
  // Each text is its own allocation so ASan sees a read before it.
  struct Case {
    std::string text;
    BytePos pos;
    BytePos expected;
  };
  // If no lead byte is found that fits, the step is a single byte: three times 0xAC from 3 gives
  // 2, whereas a complete euro sign from 3 gives 0.
  const Case cases[] = {
      {"\x82", 1, 0}, {"\x82\xAC", 2, 1}, {"\xC3\xA4", 2, 0}, {"\xE2\x82\xAC", 3, 0}, {"\xAC\xAC\xAC", 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    std::vector<char> exact(c.text.begin(), c.text.end());
    EXPECT_EQ(prevCharPos(c.pos, std::string(exact.data(), exact.size())), c.expected);
  }
}

TEST(Utf8Length, CodePointsOrBytes) {
  struct Case {
    std::string text;
    std::uint32_t length;
    bool valid;
    BytePos where;
  };
  // Invalid text is measured in bytes as a whole, not just from the bad spot. The position
  // reported is the byte that broke the sequence, or the last byte if the text ended too early.
  // For valid text it is the last byte too: "Müller" has 7 bytes and gives 6. Only the result
  // tells the two apart.
  const Case cases[] = {
      {"", 0, true, kNoPos},
      {"M\xC3\xBCller", 6, true, 6},
      {kEuro + kAe, 2, true, 4},
      {"M\xE4ller", 6, false, 2},          // Latin-1 byte: byte count; "l" breaks the sequence
      {"ab" + kAe + "\xE4", 5, false, 4},  // ends inside a sequence: its last byte
      {"\xE2\x82", 2, false, 1},
      {"\xC3(", 2, false, 1},  // the byte that is no continuation
      {"a\xE2\x82(b", 5, false, 3},
      {"\x80", 1, false, 0},
      {"\xF0\x9F\x98\x80", 4, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf8Length(c.text), c.length);
    // A value no case expects, so a position left unwritten shows up.
    BytePos where = 12345;
    EXPECT_EQ(isValidUtf8(c.text, &where), c.valid);
    EXPECT_EQ(where, c.where);
    EXPECT_EQ(isValidUtf8(c.text), c.valid);
  }
}

TEST(Utf8Cut, LeftRightDrop) {
  const std::string text = kAe + "b" + kEuro + "d";  // 4 code points, 7 bytes
  struct Case {
    std::uint32_t n;
    std::string left, right, dropFirst, dropLast;
  };
  // Counts above the number of code points take or drop everything. With n = 3, dropping the last
  // three leaves the two bytes of the first letter.
  const Case cases[] = {
      {0, "", "", text, text},
      {1, kAe, "d", "b" + kEuro + "d", kAe + "b" + kEuro},
      {3, kAe + "b" + kEuro, "b" + kEuro + "d", "d", kAe},
      {4, text, text, "", ""},
      {7, text, text, "", ""},  // n above the code points though equal to the bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(utf8Left(text, c.n), c.left);
    EXPECT_EQ(utf8Right(text, c.n), c.right);
    EXPECT_EQ(utf8DropFirst(text, c.n), c.dropFirst);
    EXPECT_EQ(utf8DropLast(text, c.n), c.dropLast);
  }
  EXPECT_EQ(utf8Left("", 3), "");
  EXPECT_EQ(utf8Right("", 3), "");
  EXPECT_EQ(utf8DropLast("", 3), "");
}

TEST(Utf8Cut, CutFirstAndLastEmptyTheTextOnEqualHalves) {
  struct Case {
    std::string text;
    std::uint32_t n;
    std::string first, firstRest, last, lastRest;
  };
  // When the piece cut off equals what would remain, the text is left empty: "abab" cut by 2
  // returns "ab" and keeps nothing, while "1230" keeps its other half. The comparison is on the
  // text itself, so it holds for two-byte letters as well.
  const Case cases[] = {
      {"abab", 2, "ab", "", "ab", ""},
      {"1230", 2, "12", "30", "30", "12"},
      {"abc", 5, "abc", "", "abc", ""},
      {"", 1, "", "", "", ""},
      {kAe + kAe + "x", 2, kAe + kAe, "x", kAe + "x", kAe},
      {kAe + kAe, 1, kAe, "", kAe, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string t = c.text;
    EXPECT_EQ(cutFirst(t, c.n), c.first);
    EXPECT_EQ(t, c.firstRest);
    t = c.text;
    EXPECT_EQ(cutLast(t, c.n), c.last);
    EXPECT_EQ(t, c.lastRest);
  }
}

TEST(Utf8Cut, TakeBeforeAndSplitOffLast) {
  struct Case {
    std::string text;
    std::string sep;
    std::string taken, rest;
  };
  // The separator is searched as a whole string, but only its first code point is removed with the
  // taken part, so "a::b" leaves ":b". Without a separator everything is taken and the rest is
  // empty.
  const Case take[] = {
      {"a,b,c", ",", "a", "b,c"},
      {"abc", ",", "abc", ""},
      {"", ",", "", ""},
      {"a::b", "::", "a", ":b"},  // only the separator's first code point goes
      {"x" + kEuro + kEuro + "y", kEuro + kEuro, "x", kEuro + "y"},
  };
  for (const Case& c : take) {
    SCOPED_TRACE(c.text);
    std::string t = c.text;
    EXPECT_EQ(takeBefore(t, c.sep), c.taken);
    EXPECT_EQ(t, c.rest);
  }
  // Here sep is a set of code points, not a string: in "a.b:c" the colon is the last member of
  // ".:" and splits the text. Without a match the whole text is returned and the rest is empty.
  const Case off[] = {
      {"a.b.c", ".", "c", "a.b"},
      {"abc", ".", "abc", ""},
      {"a" + kEuro + "b" + kEuro + "cd", kEuro, "cd", "a" + kEuro + "b"},
      {"a.b:c", ".:", "c", "a.b"},
      {"a.", ".", "", "a"},
  };
  for (const Case& c : off) {
    SCOPED_TRACE(c.text);
    std::string t = c.text;
    EXPECT_EQ(splitOffLast(t, c.sep), c.taken);
    EXPECT_EQ(t, c.rest);
  }
}

TEST(Utf8Search, IndexOfWithinCountsCodePoints) {
  const std::string text = kAe + kAe + "bc";  // bytes 0..5, "c" at byte 5, code point 3
  EXPECT_EQ(indexOfWithin(text, "c", 4), 5u);
  // The limit is in code points, the result in bytes: three code points cover 2 + 2 + 1 = 5 bytes,
  // so byte 5 is outside.
  EXPECT_EQ(indexOfWithin(text, "c", 3), kNoPos);   // byte 5 is behind the third code point
  EXPECT_EQ(indexOfWithin(text, "bc", 3), kNoPos);  // must lie wholly inside
  EXPECT_EQ(indexOfWithin(text, kAe, 1), 0u);
  EXPECT_EQ(indexOfWithin(text, "", 0), 0u);
  EXPECT_EQ(indexOfWithin("", "a", 3), kNoPos);
  EXPECT_EQ(indexOfWithin(text, "b", 0), kNoPos);
}

TEST(Utf8Search, ByCodePointSets) {
  const std::string text = "a" + kEuro + "b" + kAe + "a";  // starts 0, 1, 4, 5, 7
  struct Case {
    std::string set;
    BytePos start;
    BytePos firstOf, firstNotOf, lastOf, lastNotOf;
  };
  // The "last" searches don't go backwards from start; they return the last hit between start and
  // the end, so from 1 the final "a" at 7 is still found. A start at the size, 8, finds nothing.
  // An invalid set makes all four return kNoPos, even the "not of" ones, while with an empty set
  // findFirstNotOf gives 0 although start is 3.
  const Case cases[] = {
      {"a", 0, 0, 1, 7, 5},
      {kEuro + kAe, 0, 1, 0, 5, 7},
      {kAe, 6, kNoPos, 6, kNoPos, 7},  // from a continuation byte: it is no member
      {"a", 1, 7, 1, 7, 5},            // the backward searches scan from start on
      {"xyz", 0, kNoPos, 0, kNoPos, 7},
      {"", 3, kNoPos, 0, 0, 7},                         // empty set
      {"\xE2\x82", 0, kNoPos, kNoPos, kNoPos, kNoPos},  // invalid set
      {"a", 8, kNoPos, kNoPos, kNoPos, kNoPos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set + " @" + std::to_string(c.start));
    EXPECT_EQ(findFirstOf(text, c.set, c.start), c.firstOf);
    EXPECT_EQ(findFirstNotOf(text, c.set, c.start), c.firstNotOf);
    EXPECT_EQ(findLastOf(text, c.set, c.start), c.lastOf);
    EXPECT_EQ(findLastNotOf(text, c.set, c.start), c.lastNotOf);
  }
  EXPECT_EQ(findFirstOf("", "a"), kNoPos);
  EXPECT_EQ(findLastNotOf("", ""), kNoPos);
}

TEST(Utf8Split, Pieces) {
  struct Case {
    std::string text;
    std::string seps;
    std::vector<std::string> pieces;
  };
  // The separators form a set, and each one found adds a piece, so neighbouring or trailing ones
  // give empty pieces. Even empty text yields one piece; an empty set splits nothing.
  const Case cases[] = {
      {"a,b,,c", ",", {"a", "b", "", "c"}},
      {"a,", ",", {"a", ""}},
      {",", ",", {"", ""}},
      {"", ",", {""}},
      {"abc", ",", {"abc"}},
      {"a,b", "", {"a,b"}},
      {"a;b:c", ",:;", {"a", "b", "c"}},
      {"x" + kEuro + "y" + kEuro, kEuro, {"x", "y", ""}},
      {kAe + "|" + kAe, "|", {kAe, kAe}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(split(c.text, c.seps), c.pieces);
  }
}

TEST(Utf8Pad, ByCodePoints) {
  EXPECT_EQ(padLeft("7", 2, '0'), "07");
  EXPECT_EQ(padLeft("123", 2, '0'), "123");
  EXPECT_EQ(padLeft("", 2, '0'), "00");
  // Two code points in four bytes: still short of three.
  EXPECT_EQ(padLeft(kAe + kAe, 3, '_'), "_" + kAe + kAe);
  // The fill character may itself take several bytes; the width still counts code points. Text
  // that is already long enough is never cut.
  EXPECT_EQ(padRight(kAe + kAe, 3, 0x20AC), kAe + kAe + kEuro);
  EXPECT_EQ(padRight("abc", 3, 'x'), "abc");
  EXPECT_EQ(padLeft("x", 3, 0xE4), kAe + kAe + "x");
}

TEST(Utf8Reverse, KeepsCombiningMarksBehindTheirLetter) {
  struct Case {
    std::string text;
    std::string reversed;
  };
  // A mark travels with the letter in front of it: J and its caron stay in order while the letters
  // swap. A mark at the very start has no such letter, so it is moved alone and ends up behind the
  // "a".
  const Case cases[] = {
      {"", ""},
      {"abc", "cba"},
      {kAe + "b" + kEuro, kEuro + "b" + kAe},
      {"aJ\xCC\x8C",
       "J\xCC\x8C"
       "a"},
      {"\xCC\x82"
       "a",
       "a\xCC\x82"},
      {"dD\xCC\x82x",
       "xD\xCC\x82"
       "d"},
      {"a\xE4"
       "b",
       "b\xE4"
       "a"},  // an invalid byte moves as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(reverseUtf8(c.text), c.reversed);
  }
}

TEST(Utf8Filter, RemoveAndKeep) {
  EXPECT_EQ(removeChar("a-b-c", '-'), "abc");
  EXPECT_EQ(removeChar(kAe + "x" + kAe, 0xE4), "x");
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(removeChar("a\xE4"
                       "b",
                       0xE4),
            "a\xE4"
            "b");  // a stray byte is not the character
  EXPECT_EQ(removeCodePoints("a-b c" + kEuro, " -" + kEuro), "abc");
  EXPECT_EQ(removeCodePoints("abc", ""), "abc");
  std::string t = "1 2 3";
  removeCodePointsInPlace(t, " ");
  EXPECT_EQ(t, "123");
  // The plain filter drops all accented letters; the umlaut one keeps ü and ß but still drops É,
  // which is neither.
  const std::string mixed =
      "Gr\xC3\xBC\xC3\x9F"
      "e 12-"
      "\xC3\x89"
      "x" +
      kEuro;
  EXPECT_EQ(keepLettersAndDigits(mixed), "Gre12x");
  EXPECT_EQ(keepLettersDigitsUmlauts(mixed),
            "Gr\xC3\xBC\xC3\x9F"
            "e12x");
  EXPECT_EQ(keepDigits(mixed), "12");
  EXPECT_EQ(keepDigits(""), "");
  EXPECT_EQ(digitSum("12a9"), 12);
  EXPECT_EQ(digitSum(""), 0);
  EXPECT_TRUE(isDigit('0'));
  EXPECT_FALSE(isDigit(0x0660));
  EXPECT_TRUE(isAsciiLetter('z'));
  EXPECT_FALSE(isAsciiLetter(0xE4));
  EXPECT_TRUE(isAsciiLetterOrDigit('Q'));
  EXPECT_FALSE(isAsciiLetterOrDigit('_'));
}

TEST(CaseMapping, ThroughTheTable) {
  struct Case {
    std::string text;
    std::string lower;
    std::string upper;
  };
  // Case mapping can change the byte length: ǰ has two bytes, its upper case is J plus a mark with
  // three. It also doesn't always go back: ẞ becomes ß, but ß stays as it is when upper-cased. A
  // stray byte 0xC4 is read as Latin-1 Ä and comes out as proper UTF-8. Characters without a table
  // partner pass through unchanged.
  const Case cases[] = {
      {"", "", ""},
      {"Straße", "straße", "STRAßE"},
      {"\xC3\xBF", "\xC3\xBF", "\xC5\xB8"},                          // ÿ / Ÿ
      {"\xC5\x92\xC5\x93", "\xC5\x93\xC5\x93", "\xC5\x92\xC5\x92"},  // Œ œ
      {"\xC7\xB0", "\xC7\xB0", "J\xCC\x8C"},                         // ǰ splits when upper-cased
      {"J\xCC\x8C", "\xC7\xB0", "J\xCC\x8C"},                        // and merges when lower-cased
      {"j\xCC\x8C", "\xC7\xB0", "J\xCC\x8C"},
      {"\xE1\xBA\x9E", "\xC3\x9F", "\xE1\xBA\x9E"},                  // ẞ lower-cases to ß
      {"\xC3\x9F", "\xC3\x9F", "\xC3\x9F"},                          // ß has no upper partner
      {"\xC4", "\xC3\xA4", "\xC3\x84"},                              // a lone Latin-1 byte
      {"\xD0\x90", "\xD0\x90", "\xD0\x90"},                          // Cyrillic: not in the table
      {"\xC4\xB0\xC4\xB1", "\xC4\xB0\xC4\xB1", "\xC4\xB0\xC4\xB1"},  // İ ı have no partner
      {"\xC8\x98\xC8\x99", "\xC8\x99\xC8\x99", "\xC8\x98\xC8\x98"},  // Ș ș, a searched row
      {"\xC6\x8F\xC9\x99", "\xC9\x99\xC9\x99", "\xC6\x8F\xC6\x8F"},  // Ə ə across the two parts
      {"\xE1\xBA\xAC", "\xE1\xBA\xAC", "\xE1\xBA\xAC"},              // Ậ without a partner
      {"\xEF\xBF\xBF", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},              // above the table
      {kEuro + "1", kEuro + "1", kEuro + "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(toLower(c.text), c.lower);
    EXPECT_EQ(toUpper(c.text), c.upper);
  }
  EXPECT_EQ(compareIgnoreCase("ÄBC", "äbc"), 0);
  // By bytes "a" (0x61) would come after "B" (0x42), so this only holds if case is folded first.
  EXPECT_LT(compareIgnoreCase("a", "B"), 0);
  EXPECT_GT(compareIgnoreCase("b", "A"), 0);
}

TEST(PermittedChars, FirstInvalidChar) {
  struct Case {
    std::string text;
    bool skipTabLfCr;
    BytePos expected;
  };
  // The position returned is the one behind the offending character, not its start: the tab at
  // byte 1 gives 2, and the two-byte sign starting at byte 2 gives 4.
  const Case cases[] = {
      {"a\tb", false, 2},
      {"a\tb", true, kNoPos},
      {"\r\n", true, kNoPos},
      {kEuro, false, kNoPos},
      {"\xC2\xA9", false, 2},               // © present but not permitted
      {"ab\xC2\xA4", false, 4},             // ¤
      {"\xC5\xA0\xC5\xBD", false, kNoPos},  // Š Ž
      {"x\xC4\x80", false, 3},              // Ā: a letter outside ISO-8859-15
      {"x\xE4y", false, 2},                 // invalid byte
      {"\xD0\x90", false, 2},
      {"", false, kNoPos},
      {"\x7F", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(findFirstInvalidChar(c.text, c.skipTabLfCr), c.expected);
  }
}

TEST(PermittedChars, LatinText) {
  struct Case {
    std::string text;
    bool strictOk;
    BytePos strictPos;
    bool lenientOk;
    BytePos lenientPos;
  };
  // Here the position is the start of the character refused, unlike findFirstInvalidChar. Lenient
  // mode accepts a combining mark only in certain pairs: D with a circumflex passes, a with one
  // does not, and J with a caron passes while j does not. The position then is that of the mark,
  // not the letter.
  const Case cases[] = {
      {"", true, kNoPos, true, kNoPos},
      {"Müller " + kEuro, true, kNoPos, true, kNoPos},
      {"a\tb", false, 1, true, kNoPos},
      {"\xC4\x80x", false, 0, true, kNoPos},   // Ā: in the table, not permitted
      {"xD\xCC\x82", false, 2, true, kNoPos},  // D̂
      {"xa\xCC\x82", false, 2, false, 2},      // â as a sequence is not allowed
      {"J\xCC\x8C", false, 1, true, kNoPos},
      {"j\xCC\x8C", false, 1, false, 1},
      {"\xCC\x82", false, 0, false, 0},
      {"ab\xD0\x90", false, 2, false, 2},
      {"a\xE4", false, 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Preset so that the kNoPos expected on success has to be written by the call.
    BytePos pos = 7;
    EXPECT_EQ(isValidLatinText(c.text, true, &pos), c.strictOk);
    EXPECT_EQ(pos, c.strictPos);
    pos = 7;
    EXPECT_EQ(isValidLatinText(c.text, false, &pos), c.lenientOk);
    EXPECT_EQ(pos, c.lenientPos);
  }
}

TEST(Bom, NineSignatures) {
  // Only the start is compared, so text may follow. The signatures beginning with 2B 2F 76 need
  // one of four particular bytes behind them; 0x30 is refused, and so is a signature that is cut
  // short.
  const char* yes[] = {"\xEF\xBB\xBF<",    "\xFE\xFF",         "\xFF\xFE",
                       "\xF7\x64\x4C",     "\x2B\x2F\x76\x38", "\x2B\x2F\x76\x39",
                       "\x2B\x2F\x76\x2B", "\x2B\x2F\x76\x2F", "\xDD\x73\x66\x73x"};
  for (const char* b : yes) EXPECT_TRUE(startsWithBom(b)) << b;
  const char* no[] = {"", "<?xml", "\xEF\xBB", "\x2B\x2F\x76", "\x2B\x2F\x76\x30", "\xDD\x73\x66"};
  for (const char* b : no) EXPECT_FALSE(startsWithBom(b)) << b;
  // A null pointer is accepted and counts as text without a signature.
  EXPECT_FALSE(startsWithBom(nullptr));
}

}  // namespace
}  // namespace util
}  // namespace tavo
