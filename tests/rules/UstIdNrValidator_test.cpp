/*
 * Runs the national VAT number validators on made-up numbers, first through their registry and
 * then through UStIdNrVerifier, which takes the number with its country prefix and answers with a
 * result code. One table of numbers with fitting check digits drives the main tests: an entry must
 * pass as it stands and fail after one change to a character, the length, a blank or the prefix.
 * Tests whose outcome may hang on the current year hold a FesteJahresquelle for as long as they
 * check. The digit list and the 11/10 check digit helper are tested separately at the end.
 */
#include "rules/values/UstIdNrValidator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/values/FeldtypVerifier.h"
#include "rules/values/Pruefziffer11_10.h"
#include "tests/support/FesteJahresquelle.h"

namespace briselrules_35_0 {
namespace {

// Takes the number without its prefix. An unknown country is recorded as a test failure and then
// yields false, so a caller that expects false cannot pass by mistake on a missing validator.
bool gueltig(const std::string& land, const std::string& rest) {
  const IUstIdNrValidator* v = findUstIdNrValidator(land);
  EXPECT_NE(v, nullptr) << land;
  return v != nullptr && v->istGueltig(rest);
}

// Replaces the character at pos by the next one of its class (9 -> 0, Z -> A).
std::string aendere(std::string text, std::size_t pos) {
  // pos has to lie inside the text, since operator[] does no range check.
  char& c = text[pos];
  // Characters that are neither digits nor capitals stay as they are, and the result would then
  // equal the input. A table entry must therefore point at a digit or a capital letter.
  if (c >= '0' && c <= '9') {
    // Staying within the class keeps the shape of the number intact, so a refusal comes from the
    // check rule and not from a format test. AT "U12345675" changed at 8 becomes "U12345676".
    c = c == '9' ? '0' : static_cast<char>(c + 1);
  } else if (c >= 'A' && c <= 'Z') {
    c = c == 'Z' ? 'A' : static_cast<char>(c + 1);
  }
  return text;
}

// Synthetic numbers with correct check digits, and the position of the
// character that the check decides on.
struct GueltigeNummer {
  const char* land;
  const char* rest;
  // Zero-based position in rest, not counting the country prefix. It is not necessarily the last
  // character: for NL "123456782B01" it is 8, the 2 before the B, and for SE "556123456701" it is
  // 9, the 7 before the suffix 01.
  std::size_t pruefstelle;
};

// Where a country has several number forms, the entries cover more than one of them, such as nine
// and twelve digits for LT, or an FR key of two digits and one with letters. Keep new entries
// between 5 and 13 characters, because the tests below cut and pad them.
const GueltigeNummer kGueltig[] = {
    {"AT", "U12345675", 8},     {"AT", "U76543215", 8},
    {"BE", "0403123486", 9},    {"BE", "0987654394", 9},
    {"BG", "175105831", 8},     {"BG", "7552311246", 9},  // natural person, month 52
    {"BG", "9991234567", 9},    {"CY", "10259033P", 8},
    {"CY", "30010823A", 8},     {"CZ", "25123891", 7},
    {"CZ", "71031928", 7},      {"CZ", "645123455", 8},
    {"DE", "123456788", 8},     {"DE", "812345673", 8},
    {"DK", "13585628", 7},      {"DK", "22222228", 7},
    {"EE", "101234568", 8},     {"EE", "109876546", 8},
    {"EL", "123456783", 8},     {"EL", "094412344", 8},
    {"ES", "A1234567D", 8},     {"ES", "Q2812345C", 8},
    {"ES", "X1234567L", 8},     {"ES", "Y7654321G", 8},
    {"ES", "12345678Z", 8},     {"ES", "B76543214", 8},
    {"FI", "12345671", 7},      {"FI", "02020208", 7},
    {"FR", "11123456782", 1},   {"FR", "83404833048", 1},
    {"FR", "0L123456782", 0},   {"FR", "BT123456782", 0},
    {"GB", "234567847", 8},     {"GB", "700000041", 8},
    {"GB", "123456727", 8},     {"GB", "234567847001", 8},
    {"HR", "12345678903", 10},  {"HR", "98765432106", 10},
    {"HU", "12345676", 7},      {"HU", "65432101", 7},
    {"IE", "1234567T", 7},      {"IE", "8Z12345L", 7},
    {"IE", "1234567FA", 7},     {"IE", "7654321JH", 7},
    {"IT", "12345670058", 10},  {"IT", "00000008888", 10},
    {"IT", "76543211205", 10},  {"LT", "123456715", 8},
    {"LT", "123456789011", 11}, {"LT", "123123123110", 11},
    {"LU", "12345613", 7},      {"LU", "98765421", 7},
    {"LV", "40003123453", 10},  {"LV", "90000123450", 10},
    {"MT", "12345634", 7},      {"MT", "98765403", 7},
    {"NL", "123456782B01", 8},  {"NL", "808080805B17", 8},
    {"PL", "1234567883", 9},    {"PL", "5210123450", 9},
    {"PT", "123456789", 8},     {"PT", "500123454", 8},
    {"RO", "12340", 4},         {"RO", "185472", 5},
    {"RO", "1234567897", 9},    {"SE", "556123456701", 9},
    {"SE", "212000142101", 9},  {"SI", "12345679", 7},
    {"SI", "50123459", 7},      {"SK", "2021234567", 9},
    {"SK", "1071234560", 9},
};

TEST(UstIdNrValidator, SyntheticNumbersPassAndFailWithOneAlteredCheckCharacter) {
  ust_test::FesteJahresquelle jahr(2026);
  for (const GueltigeNummer& n : kGueltig) {
    EXPECT_TRUE(gueltig(n.land, n.rest)) << n.land << n.rest;
    // For BE "0403123486" the 6 at position 9 becomes 7. The remainder of 4031234 by 97 is 11, and
    // 97 - 11 = 86, so 87 no longer fits.
    const std::string falsch = aendere(n.rest, n.pruefstelle);
    EXPECT_FALSE(gueltig(n.land, falsch)) << n.land << falsch;
  }
}

TEST(UstIdNrValidator, WrongLengthsBlanksAndLowerCaseFail) {
  ust_test::FesteJahresquelle jahr(2026);
  for (const GueltigeNummer& n : kGueltig) {
    const std::string rest = n.rest;
    // Six broken forms: one digit too many, one character too few, a blank in front, a blank
    // behind, the third character replaced by a blank, and the empty text. The substr(3) needs at
    // least three characters, which the shortest entry, "12340", has.
    for (const std::string& falsch : {rest + "0", rest.substr(0, rest.size() - 1), " " + rest, rest + " ",
                                      rest.substr(0, 2) + " " + rest.substr(3), std::string()}) {
      // A Romanian part may be shorter; a Czech one of 8, 9 or 10 digits has
      // its own rules, so only blanks and the empty text are general.
      const bool laengeVariabel = std::string(n.land) == "RO" || std::string(n.land) == "CZ" ||
                                  std::string(n.land) == "LT" || std::string(n.land) == "BG" ||
                                  std::string(n.land) == "GB" || std::string(n.land) == "IE";
      // A longer or shorter text can be another permitted form in these countries: the table has
      // BG numbers of nine and ten digits and IE numbers of eight and nine characters.
      if (laengeVariabel && falsch.find(' ') == std::string::npos && !falsch.empty()) continue;
      EXPECT_FALSE(gueltig(n.land, falsch)) << n.land << "[" << falsch << "]";
    }
  }
  struct Fall {
    const char* land;
    const char* rest;
  };
  // Apart from "gd123" these are table entries with a single letter lowered, so the letter case
  // alone can be the reason for the refusal.
  const Fall klein[] = {{"AT", "u12345675"},   {"CY", "10259033p"}, {"ES", "a1234567D"},
                        {"ES", "A1234567d"},   {"IE", "1234567t"},  {"NL", "123456782b01"},
                        {"FR", "bT123456782"}, {"GB", "gd123"}};
  for (const Fall& f : klein) EXPECT_FALSE(gueltig(f.land, f.rest)) << f.land << f.rest;
}

TEST(UStIdNrVerifier, EveryCountryThroughThePrefixedForm) {
  ust_test::FesteJahresquelle jahr(2026);
  const IFeldtypVordefiniert& v = UStIdNrVerifier::getInstance();
  const auto code = [&v](const std::string& wert) { return v.verifiziere(wert, nullptr); };
  for (const GueltigeNummer& n : kGueltig) {
    const std::string land = n.land;
    const std::string rest = n.rest;
    // In ASCII a small letter lies 32 above its capital, so "AT" gives "at". The sum is an int,
    // and without the cast the braces would reject it as a narrowing conversion.
    const std::string klein = {static_cast<char>(land[0] + 32), static_cast<char>(land[1] + 32)};
    EXPECT_EQ(code(land + rest), 0) << land << rest;
    // 905 stands for a well-formed text whose number is refused, while 901 below answers wrong
    // letter case and blanks at any of the three places.
    EXPECT_EQ(code(land + aendere(rest, n.pruefstelle)), 905) << land << rest;
    EXPECT_EQ(code(klein + rest), 901) << land << rest;
    EXPECT_EQ(code(land.substr(0, 1) + klein.substr(1) + rest), 901) << land << rest;
    EXPECT_EQ(code(" " + land + rest), 901) << land << rest;
    EXPECT_EQ(code(land + rest + " "), 901) << land << rest;
    EXPECT_EQ(code(land + " " + rest), 901) << land << rest;
    // Two capitals that belong to no country count as a refused number, not as a malformed text,
    // hence 905 and not 901.
    EXPECT_EQ(code("XX" + rest), 905) << land << rest;
    // Four characters after the prefix are too few for every entry, even for RO "12340". Germany
    // answers wrong lengths in both directions with its own code 902, the others with 903 for too
    // short and 904 for too long.
    EXPECT_EQ(code(land + rest.substr(0, 4)), land == "DE" ? 902 : 903) << land << rest;
    // Pads the part after the prefix to 13 characters. The count is unsigned, so an entry longer
    // than 13 would wrap round to a huge number; the longest ones have 12.
    EXPECT_EQ(code(land + rest + std::string(13 - rest.size(), '1')), land == "DE" ? 902 : 904)
        << land << rest;
  }
  // The same digits pass under EL, so the prefix alone causes the refusal: Greece is registered as
  // EL and not as GR.
  EXPECT_EQ(code("GR123456783"), 905);
}

TEST(UstIdNrValidator, RegistryKnowsTheMemberStatesByTheirPrefix) {
  const std::vector<std::string> kuerzel = {"AT", "BE", "GB", "BG", "DK", "DE", "EE", "FI", "FR", "EL",
                                            "IE", "IT", "HR", "LV", "LT", "LU", "MT", "NL", "PL", "PT",
                                            "RO", "SE", "SK", "SI", "ES", "CZ", "HU", "CY"};
  // Together with the loop over 28 distinct prefixes, the size shows that the registry holds no
  // further validator.
  EXPECT_EQ(getUstIdNrValidators().size(), 28u);
  for (const std::string& k : kuerzel) {
    const IUstIdNrValidator* v = findUstIdNrValidator(k);
    // Has to stop the test here, since the next line dereferences the pointer.
    ASSERT_NE(v, nullptr) << k;
    EXPECT_EQ(v->getLaenderkuerzel(), k);
  }
  EXPECT_EQ(findUstIdNrValidator("GR"), nullptr);
  // The lookup is case-sensitive and answers an unknown or empty prefix with null instead of
  // throwing.
  EXPECT_EQ(findUstIdNrValidator("el"), nullptr);
  EXPECT_EQ(findUstIdNrValidator("XX"), nullptr);
  EXPECT_EQ(findUstIdNrValidator(""), nullptr);
  // Two lookups yield the same object, so the validator belongs to the registry and callers must
  // not delete it.
  EXPECT_EQ(findUstIdNrValidator("EL"), findUstIdNrValidator("EL"));
}

TEST(UstIdNrValidator, CountryRulesBeyondTheCheckDigit) {
  ust_test::FesteJahresquelle jahr(2026);
  struct Fall {
    const char* land;
    const char* rest;
    bool erwartet;
    const char* warum;
  };
  // Many rows come close to a valid number so that one rule decides, and rows expecting true mark
  // the permitted side of a limit: GD499 and HA500 pass, GD500 and HA499 do not. CZ "8551010006"
  // is 11 times 777364546, so "8551010016" leaves a remainder of 10 and is refused.
  const Fall faelle[] = {
      {"DK", "1358562A", false, "letter in a digit part"},
      {"DE", "1234567A8", false, "letter in a digit part"},
      {"DE", "023456788", false, "first digit 0"},
      {"HR", "1234567890A", false, "letter in a digit part"},
      {"BE", "1403123486", false, "first digit must be 0"},
      {"BE", "0003123486", false, "second digit must be 1 to 9"},
      {"NL", "123456782B00", false, "sequence 00"},
      {"NL", "123456782C01", false, "no B"},
      {"SE", "556123456702", false, "suffix must be 01"},
      {"LV", "31129912345", true, "natural person: date ddMMyy"},
      {"LV", "31029912346", false, "natural person: 31 February"},
      {"LT", "123456725", false, "eighth digit must be 1"},
      {"GB", "GD500", false, "GD range ends at 499"},
      {"GB", "GD499", true, ""},
      {"GB", "HA500", true, ""},
      {"GB", "HA499", false, ""},
      {"GB", "XY123", false, ""},
      {"GB", "012345620", false, "check fits but the range is excluded"},
      {"GB", "234567847000", false, "branch 000"},
      {"GB", "1234567", false, "length 7"},
      {"CY", "12259033P", false, "must not begin with 12"},
      {"CY", "12000000F", false, "begins with 12, check letter fits"},
      {"EE", "201234568", false, "must begin with 10"},
      {"EE", "110000000", false, "second digit must be 0, check digit fits"},
      {"EL", "000000050", true, "remainder 10 counts as check digit 0"},
      {"BG", "100000550", true, "nine digits: both remainders 10, check digit 0"},
      {"CZ", "610000029", true, "nine characters: special number, remainder 1 gives 9"},
      {"CZ", "610000078", true, "nine characters: special number, remainder 0 gives 8"},
      {"IT", "12345671018", false, "office 101 is not listed"},
      {"MT", "10000034", false, "number must be above 100000"},
      {"SK", "2011234567", false, "third digit 1"},
      {"SK", "0220000000", false, "below 1000000000"},
      {"SI", "02345679", false, "first digit 0"},
      {"RO", "1234", false, "four digits"},
      {"RO", "12345678901", false, "eleven digits"},
      {"RO", "00012340", true, "leading zeros are padding"},
      {"FR", "IT123456782", false, "I has no code"},
      {"FR", "00123456782", false, "old form key does not fit, 00 is no new key"},
      {"IE", "1234567TJ", false, "ninth character beyond I"},
      {"IE", "1+34567T", false, "second character neither letter nor digit"},
      {"ES", "I1234567D", false, "first letter of no family"},
      {"ES", "A12345X7D", false, "letter among the digits"},
      {"BG", "75523112", false, "eight digits"},
      {"CZ", "95123891", false, "eight digits beginning with 9"},
      {"CZ", "460101123", true, "nine characters: a valid birth date"},
      {"CZ", "460230123", false, "nine characters: 30 February, not 6"},
      {"CZ", "465101123", true, "nine characters: month plus 50"},
      {"CZ", "8551010006", true, "ten digits"},
      {"CZ", "8551010016", false, "not divisible by 11"},
      {"CZ", "855101000A", false, "ten characters, not all digits"},
      {"LU", "1234561A", false, "check is no number"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(gueltig(f.land, f.rest), f.erwartet) << f.land << f.rest << " " << f.warum;
  }
}

TEST(UstIdNrValidator, CzechTenDigitYearDependsOnTheInjectedYear) {
  {
    // The blocks keep two year sources from being alive together: the first one is gone before the
    // next year is set.
    ust_test::FesteJahresquelle jahr(2015);
    // Reads as year 20, month 51 (January plus 50) and day 1, and is divisible by 11. The year
    // alone therefore decides: refused in 2015, accepted in 2026.
    EXPECT_FALSE(gueltig("CZ", "2051010005"));  // 20 lies after 2015
    EXPECT_TRUE(gueltig("CZ", "1503150000"));
    EXPECT_TRUE(gueltig("CZ", "8551010006"));  // 85 > 53: judged by date and sums
  }
  {
    ust_test::FesteJahresquelle jahr(2026);
    EXPECT_TRUE(gueltig("CZ", "2051010005"));
    EXPECT_TRUE(gueltig("CZ", "2002290004"));  // 29 February 2020
  }
}

TEST(UstIdNrValidator, NeverThrowsOnOddTexts) {
  // Signs are included because number conversions often accept them where a digit is required. The
  // longest runs of digits exceed 64 bits, 9223372036854775808 being one more than a signed 64-bit
  // integer can hold, and the umlauts and zero bytes fall outside the printable ASCII range.
  const std::vector<std::string> texte = {"",
                                          "-",
                                          "+",
                                          "-1234567",
                                          "+12345678",
                                          "99999999999999999999",
                                          "\xc3\xa4\xc3\xa4",
                                          std::string(3, '\0'),
                                          "-0000000001",
                                          "GD-12",
                                          "HA+99",
                                          "U-1234567",
                                          "-12345678901",
                                          "9223372036854775808",
                                          "++1"};
  for (const char* k : {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "EL", "ES", "FI", "FR", "GB", "HR",
                        "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"}) {
    for (const std::string& t : texte) {
      EXPECT_NO_THROW(gueltig(k, t)) << k << t;
      // Thirteen is one more than the longest table entry, so each country sees too short, fitting
      // and too long texts made of digits, capitals or minus signs. The results are ignored; an
      // exception is what would fail the test.
      for (std::size_t len = 1; len <= 13; ++len) {
        EXPECT_NO_THROW(gueltig(k, std::string(len, '9')));
        EXPECT_NO_THROW(gueltig(k, std::string(len, 'Z')));
        EXPECT_NO_THROW(gueltig(k, std::string(len, '-')));
      }
    }
  }
}

// Digits kept in place up to sixteen and on the heap beyond; a copy of either
// holds the same digits.
TEST(UstIdNrValidator, DigitListsOfEveryLength) {
  for (std::size_t laenge : {0u, 1u, 15u, 16u, 17u, 40u}) {
    std::string text;
    // Yields 0, 7, 4, 1, 8, 5, 2, 9, 6, 3 and then starts again. Ten neighbouring digits all
    // differ, so a shifted or lost digit shows up.
    for (std::size_t i = 0; i < laenge; ++i) text += static_cast<char>('0' + (i * 7) % 10);
    const Ziffernfolge d = UstIdNrValidatorBase::ziffern(text);
    const Ziffernfolge kopie(d);
    ASSERT_EQ(d.size(), laenge);
    ASSERT_EQ(kopie.size(), laenge);
    EXPECT_EQ(d.empty(), laenge == 0);
    for (std::size_t i = 0; i < laenge; ++i) {
      EXPECT_EQ(d[i], static_cast<int>((i * 7) % 10)) << laenge;
      EXPECT_EQ(kopie.data()[i], d[i]) << laenge;
    }
    // One character that is no digit empties the whole list. An empty result can therefore mean an
    // empty text as well as an unusable one.
    EXPECT_TRUE(UstIdNrValidatorBase::ziffern(text + "x").empty()) << laenge;
  }
}

TEST(Pruefziffer11_10, ComputesAndChecks) {
  // In the 11/10 scheme the running product starts at 10 and stands at 8 after these ten digits,
  // so the check digit is 11 - 8 = 3. The same number with its 3 is an HR entry in the table
  // above.
  EXPECT_EQ(berechnePruefziffer11_10("1234567890"), "3");
  EXPECT_TRUE(pruefePruefziffer11_10("12345678903"));
  EXPECT_FALSE(pruefePruefziffer11_10("12345678904"));
  // Checking answers false for a text without a digit before the check digit or with a letter in
  // it, whereas computing throws std::invalid_argument for unusable input.
  EXPECT_FALSE(pruefePruefziffer11_10("1"));
  EXPECT_FALSE(pruefePruefziffer11_10("12a4"));
  for (const char* falsch : {"", "12a"}) {
    // Written out with try and catch because the message has to be compared too, and it quotes the
    // rejected text. Reaching ADD_FAILURE means that nothing was thrown.
    try {
      berechnePruefziffer11_10(falsch);
      ADD_FAILURE() << falsch;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Der uebergebene Wert '" + std::string(falsch) + "' ist fehlerhaft.");
    }
  }
}

}  // namespace
}  // namespace briselrules_35_0
