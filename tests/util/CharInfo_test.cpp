/*
 * Checks the character table both row by row through charInfoTable and by search through
 * lookupCharInfo. The table starts with rows indexed directly by code point, continues with an
 * ascending stretch for higher characters and closes with an end row. A code point of 0xFFFF marks
 * a row that stands for no character, and a lookup that finds nothing answers with such a row
 * instead of failing.
 */
#include "util/CharInfo.h"

#include <gtest/gtest.h>

#include <set>

namespace tavo {
namespace util {
namespace {

// Turns the "not found" row into a null pointer, so that tests can tell a listed character from an
// absent one by comparing the code point that came back.
const CharInfo* rowOf(std::uint16_t c) {
  const CharInfo& row = lookupCharInfo(c);
  return row.codePoint == c ? &row : nullptr;
}

TEST(CharInfo, Layout) {
  const CharInfo* table = charInfoTable();
  int empty = 0;
  for (std::size_t i = 0; i < kCharInfoDirectRows; ++i) {
    if (table[i].codePoint == 0xFFFF) {
      ++empty;
      EXPECT_EQ(table[i].charClass, kClassEmpty);
      EXPECT_EQ(table[i].subClass, kSubEmpty);
      EXPECT_EQ(table[i].permitted, 0);
    } else {
      EXPECT_EQ(table[i].codePoint, i) << "direct rows are indexed by code point";
    }
  }
  // Pins how many direct rows are unused; adding or dropping a character below the searched part
  // changes this number.
  EXPECT_EQ(empty, 168);
  // Searched rows ascend from U+0218 to U+20AC, then the end row.
  EXPECT_EQ(table[kCharInfoDirectRows].codePoint, 0x0218);
  EXPECT_EQ(table[kCharInfoRows - 2].codePoint, 0x20AC);
  EXPECT_EQ(table[kCharInfoRows - 1].codePoint, 0xFFFF);
  // Starts one row late because each row is compared with its predecessor, and stops before the
  // end row. The strict comparison also rules out duplicates.
  for (std::size_t i = kCharInfoDirectRows + 1; i + 1 < kCharInfoRows; ++i) {
    EXPECT_LT(table[i - 1].codePoint, table[i].codePoint);
  }
}

TEST(CharInfo, ExactlyTheListedCharactersArePermitted) {
  std::set<unsigned> expected;
  for (unsigned c = 0x20; c <= 0x7E; ++c) expected.insert(c);
  for (unsigned c :
       {0xA1, 0xA2, 0xA3, 0xA5, 0xA7, 0xAA,  0xAB,  0xAC,  0xAE,  0xAF,  0xB0,  0xB1,  0xB2,  0xB3,
        0xB5, 0xB9, 0xBA, 0xBB, 0xBF, 0x152, 0x153, 0x160, 0x161, 0x178, 0x17D, 0x17E, 0x20AC}) {
    expected.insert(c);
  }
  for (unsigned c = 0xC0; c <= 0xFF; ++c) expected.insert(c);
  // 95 printable ASCII characters, 27 single ones and 64 from 0xC0 to 0xFF. The count guards the
  // expected set itself against a doubled or lost entry.
  ASSERT_EQ(expected.size(), 186u);
  std::set<unsigned> permitted;
  // The counter must be wider than 16 bits: a std::uint16_t would wrap from 0xFFFF to 0 and the
  // loop would not end.
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    if (lookupCharInfo(static_cast<std::uint16_t>(c)).permitted) permitted.insert(c);
  }
  EXPECT_EQ(permitted, expected);
}

TEST(CharInfo, Latin9Codes) {
  for (unsigned c = 0; c < 0x100; ++c) {
    const CharInfo& row = lookupCharInfo(static_cast<std::uint16_t>(c));
    // Below 0x100 a permitted character has its own code point as its Latin-9 code. Tab, line
    // feed, carriage return, 0xA9, 0xB6 and 0xB7 have one too although they are not permitted; the
    // rest must give 0.
    const bool carriesOwnCode =
        row.permitted || c == 0x09 || c == 0x0A || c == 0x0D || c == 0xA9 || c == 0xB6 || c == 0xB7;
    EXPECT_EQ(row.latin9Code, carriesOwnCode ? c : 0u) << std::hex << c;
  }
  // These eight sit in Latin-9 at places where Latin-1 has other characters. The code points equal
  // to those places, such as 0xA4, are not permitted and carry 0 above, so no code is claimed
  // twice.
  const struct {
    std::uint16_t c;
    std::uint16_t code;
  } high[] = {{0x152, 0xBC}, {0x153, 0xBD}, {0x160, 0xA6}, {0x161, 0xA8},
              {0x178, 0xBE}, {0x17D, 0xB4}, {0x17E, 0xB8}, {0x20AC, 0xA4}};
  for (const auto& h : high) EXPECT_EQ(lookupCharInfo(h.c).latin9Code, h.code) << std::hex << h.c;
  EXPECT_EQ(lookupCharInfo(0x100).latin9Code, 0);
  EXPECT_EQ(lookupCharInfo(0x1E9E).latin9Code, 0);
}

TEST(CharInfo, TellingRows) {
  const struct {
    std::uint16_t c;
    int cls, sub;
    bool permitted;
  } rows[] = {
      {0x0009, 0, 1, false}, {0x000A, 0, 1, false}, {0x000D, 0, 1, false}, {0x0020, 14, 15, true},
      {0x0024, 8, 13, true}, {0x0028, 4, 16, true}, {0x0029, 4, 17, true}, {0x002B, 8, 10, true},
      {0x002D, 4, 18, true}, {0x005F, 4, 19, true}, {0x00AB, 4, 11, true}, {0x00BB, 4, 12, true},
      {0x00B2, 2, 0, true},  {0x0030, 2, 3, true},  {0x00DF, 5, 7, true},  {0x20AC, 8, 13, true},
      {0x0041, 5, 6, true},  {0x00E4, 5, 7, true},  {0x01F0, 5, 7, false}, {0x005E, 8, 9, true},
      {0x002E, 4, 0, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.c);
    // Goes through rowOf so that a missing character stops the test here, before its class is
    // compared with that of the substitute row.
    const CharInfo* row = rowOf(r.c);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->charClass, r.cls);
    EXPECT_EQ(row->subClass, r.sub);
    EXPECT_EQ(row->permitted != 0, r.permitted);
  }
  // Includes direct neighbours of listed characters, such as 0x20AB and 0x20AD around 0x20AC,
  // where a search that settles for the nearest row would show.
  for (std::uint16_t absent : {0x0000, 0x001F, 0x007F, 0x0080, 0x00A0, 0x00AD, 0x017F, 0x0300, 0x0302, 0x0410,
                               0x2013, 0x20AB, 0x20AD}) {
    EXPECT_EQ(rowOf(absent), nullptr) << std::hex << absent;
    EXPECT_EQ(lookupCharInfo(absent).codePoint, 0xFFFF);
    EXPECT_EQ(lookupCharInfo(absent).permitted, 0);
  }
  EXPECT_EQ(lookupCharInfo(0xFFFF).permitted, 0);
  for (std::uint16_t present : {0x0218, 0x0259, 0x0292, 0x1E9E, 0x1EAC, 0x00FF, 0x0178}) {
    EXPECT_NE(rowOf(present), nullptr) << std::hex << present;
  }
}

TEST(CharInfo, CasePartnersAreMutualExceptCapitalSharpS) {
  const CharInfo* table = charInfoTable();
  int letters = 0;
  std::set<unsigned> withoutPartner;
  // Stops before the end row; the unused direct rows are skipped inside by their 0xFFFF.
  for (std::size_t i = 0; i + 1 < kCharInfoRows; ++i) {
    const CharInfo& row = table[i];
    if (row.codePoint == 0xFFFF) continue;
    if (row.charClass == kClassLetter) ++letters;
    if (row.casePartner == 0) {
      if (row.charClass == kClassLetter) withoutPartner.insert(row.codePoint);
      continue;
    }
    EXPECT_EQ(row.charClass, kClassLetter) << std::hex << row.codePoint;
    const CharInfo* partner = rowOf(row.casePartner);
    ASSERT_NE(partner, nullptr) << std::hex << row.codePoint;
    // Partners must differ in subclass, since one is the capital and the other the small letter.
    EXPECT_NE(partner->subClass, row.subClass) << std::hex << row.codePoint;
    // 0x1E9E points to 0xDF, but 0xDF has no partner, so changing case there and back does not
    // return to the start.
    if (row.codePoint == 0x1E9E) {
      EXPECT_EQ(row.casePartner, 0x00DF);
      EXPECT_EQ(partner->casePartner, 0);
    } else {
      EXPECT_EQ(partner->casePartner, row.codePoint) << std::hex << row.codePoint;
    }
  }
  EXPECT_EQ(letters, 405);
  EXPECT_EQ(withoutPartner,
            (std::set<unsigned>{0xAA, 0xB5, 0xBA, 0xDF, 0x130, 0x131, 0x138, 0x149, 0x1F0, 0x1EAC}));
  EXPECT_EQ(lookupCharInfo(0x41).casePartner, 0x61);
  EXPECT_EQ(lookupCharInfo(0xC0).casePartner, 0xE0);
  // A partner can lie outside the direct rows and at any distance: 0xFF pairs with 0x178, not with
  // a code 0x20 away.
  EXPECT_EQ(lookupCharInfo(0xFF).casePartner, 0x178);
  EXPECT_EQ(lookupCharInfo(0x152).casePartner, 0x153);
}

}  // namespace
}  // namespace util
}  // namespace tavo
