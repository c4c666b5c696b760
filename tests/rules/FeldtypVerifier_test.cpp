/*
 * Feeds text values to the field type verifiers and compares the number that comes back: 0 for an
 * accepted value, otherwise a code that tells which rule rejected it. Verifiers are singletons,
 * fetched by type name through getFeldtypVerifier or directly through getInstance, and are called
 * with a null second argument. Most tests are tables of value and code run through pruefeFaelle,
 * and their rows also pin the order of the rules where a value breaks two of them. The IBAN
 * checksum is additionally compared with a slow reference calculation, and the last test calls two
 * verifiers from several threads at once.
 */
#include "rules/values/FeldtypVerifier.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rules/values/SteuernummerVerifier.h"

namespace briselrules_35_0 {
namespace {

// One table row: the text given to the verifier and the exact code expected, where 0 means
// accepted.
struct Fall {
  std::string wert;
  int code;
};

// Fetches the verifier once and runs the rows in order. EXPECT_EQ lets the remaining rows run
// after a mismatch, and the brackets in the message make blanks and an empty value visible. An
// unknown type name throws in the lookup, so the test fails before the first row.
void pruefeFaelle(const char* typ, const std::vector<Fall>& faelle) {
  const IFeldtypVordefiniert& v = getFeldtypVerifier(typ);
  for (const Fall& f : faelle) {
    EXPECT_EQ(v.verifiziere(f.wert, nullptr), f.code) << typ << " [" << f.wert << "]";
  }
}

TEST(FeldtypVerifier, TypeNamesAreExactAndSingletons) {
  const char* const namen[] = {"IDNr",
                               "Steuernummer",
                               "Bundesfinanzamtsnummer",
                               "Laenderkuerzel",
                               "UStIdNr",
                               "Bundessteuernummer",
                               "EMail",
                               "IBAN",
                               "BIC",
                               "DATUM_MMJJ",
                               "DATUM_TTMMJJ",
                               "deutscheUStIdNr",
                               "Verfahrenskennung",
                               "Registrierungsnummer",
                               "FAMKASchluessel",
                               "FAMKASchluesselNurNumerischerTeil"};
  // The registry holds exactly these names, each with its own singleton.
  const std::vector<VordefinierterTyp>& typen = vordefinierteTypen();
  // Has to stop the test on a mismatch: the loop below runs to typen.size() and indexes namen with
  // it, so a longer registry would read past the array.
  ASSERT_EQ(typen.size(), std::size(namen));
  std::vector<const IFeldtypVordefiniert*> gesehen;
  for (std::size_t i = 0; i < typen.size(); ++i) {
    const char* name = namen[i];
    // Compared position by position, so the order of the registry is fixed here as well as its
    // names.
    EXPECT_STREQ(typen[i].name, name);
    const IFeldtypVordefiniert* v = &getFeldtypVerifier(name);
    EXPECT_EQ(v, &getFeldtypVerifier(name)) << name;
    EXPECT_EQ(v, &typen[i].verifier()) << name;
    // Compares with each verifier seen so far, so two names sharing one object would fail.
    for (const IFeldtypVordefiniert* anderer : gesehen) EXPECT_NE(v, anderer) << name;
    gesehen.push_back(v);
  }
  // The lookup by name has to lead to the same object as the class's own getInstance.
  EXPECT_EQ(&getFeldtypVerifier("IBAN"), &IBANVerifier::getInstance());
  EXPECT_EQ(&getFeldtypVerifier("Steuernummer"), &SteuernummerVerifier::getInstance());
  // Near misses of registered names: wrong case, a trailing blank, an empty name and shortened
  // names. The lookup neither trims, nor folds case, nor accepts a part of a name.
  for (const char* falsch : {"iban", "IBAN ", "", "Datum", "FAMKASchluesselNumerisch"}) {
    try {
      getFeldtypVerifier(falsch);
      // Reached only when the lookup returns instead of throwing.
      ADD_FAILURE() << falsch;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Ungueltiger Vordefinierter Typ");
    }
  }
}

TEST(FeldtypVerifier, ConversionsOfPlainTypesAreTheIdentity) {
  for (const char* name : {"IDNr", "IBAN", "BIC", "EMail", "Bundessteuernummer", "Laenderkuerzel"}) {
    const IFeldtypVordefiniert& v = getFeldtypVerifier(name);
    // The text is no valid IDNr or IBAN, yet it comes back unchanged with an empty second part:
    // conversion does not verify.
    EXPECT_EQ(v.konvertiereVonOberflaeche("12/345@11", nullptr), Konvertierung("12/345@11", ""));
    EXPECT_EQ(v.konvertiereNachOberflaeche("", nullptr), Konvertierung("", ""));
  }
}

// 703 stands for a wrong length, 701 for a character that is no digit, 702 for the repetition rule
// and 704 for the check digit. Repetition is counted over the first ten digits only: 12345678903
// has a second 3, but as its check digit, and is still rejected. That check digit is right by MOD
// 11,10, so the repetition rule alone gives 702. For 1123456789 the check digit is 0, hence
// 11234567890 passes and 11234567891 gives 704.
TEST(IdNrVerifier, Codes) {
  pruefeFaelle("IDNr", {
                           {"11234567890", 0},
                           {"86095742719", 0},
                           {"11134567891", 0},  // one digit three times
                           {"11234567891", 704},
                           {"1123456789", 703},
                           {"112345678901", 703},
                           {"", 703},
                           {"1123456789X", 701},
                           {" 1234567890", 701},
                           {"12345678903", 702},  // no digit repeats
                           {"11112345679", 702},  // one digit four times
                           {"11223456789", 702},  // two digits repeat
                       });
}

// The general form comes first (901): two upper-case letters, no blanks, ASCII only. DE then needs
// exactly 11 characters (902); for other countries fewer than 7 give 903 and more than 14 give
// 904. What is left fails as 905, be it an unknown country, a wrong layout or a wrong check digit.
// Lower case after the prefix passes the form, so NL123456782b01 gets 905 and not 901. Greece is
// accepted as EL, not as GR.
TEST(UStIdNrVerifier, PrefixLengthAndCountry) {
  pruefeFaelle("UStIdNr", {
                              {"DE123456788", 0},
                              {"DE123456789", 905},
                              {"DE12345678", 902},
                              {"DE1234567888", 902},
                              {"ATU12345675", 0},
                              {"ATU123", 903},
                              {"ATU1234", 905},
                              {"FR1234567890123", 904},
                              {"FR123456789012", 905},
                              {"GR123456783", 905},
                              {"EL123456783", 0},
                              {"XX123456783", 905},
                              {"de123456788", 901},
                              {"De123456788", 901},
                              {"atU12345675", 901},
                              {" DE123456788", 901},
                              {"DE123456788 ", 901},
                              {"DE 123456788", 901},
                              {"DE", 902},
                              {"D", 901},
                              {"", 901},
                              {"NL123456782B01", 0},
                              {"NL123456782b01", 905},
                              {"ESX1234567L", 0},
                              {"GBGD123", 0},
                              {"IE8Z12345L", 0},
                              {"DE12345678\xc3\xa4", 901},
                          });
}

// The nine digits without the country prefix. Length is checked before the characters: DE123456788
// contains letters but gets 1101 for its 11 characters. A leading zero counts as a character error
// (1102). By MOD 11,10 the digits 12345678 leave 3, and 11 - 3 gives the check digit 8.
TEST(DeutscheUStIdNrVerifier, Codes) {
  pruefeFaelle("deutscheUStIdNr", {{"123456788", 0},
                                   {"812345673", 0},
                                   {"123456789", 1103},
                                   {"023456788", 1102},
                                   {"12345678A", 1102},
                                   {"12345678", 1101},
                                   {"DE123456788", 1101},
                                   {" 23456788", 1102}});
}

// There is a single code for every rejection. The rows mark the limits of the last label: 13
// letters pass, 14 fail, and one letter is too few. The whole text has to match, so a trailing
// line feed is rejected too.
TEST(EMailVerifier, Codes) {
  pruefeFaelle("EMail", {{"a.b-c_d%e+f@example.de", 0},
                         {"x@mail.example.museum", 0},
                         {"x@y.abcdefghijklm", 0},
                         {"x@y.abcdefghijklmn", 501},
                         {"x@y.d", 501},
                         {"x@y", 501},
                         {"@example.de", 501},
                         {"x y@example.de", 501},
                         {" x@example.de", 501},
                         {"x@example.de ", 501},
                         {"x@example.de\n", 501},
                         {"\xc3\xa4@example.de", 501},
                         {"", 501}});
}

// One synthetic IBAN per layout, with correct check digits.
const char* const kIbans[] = {
    "AT123982597919074833",         "BE92788762328601",
    "BG88FYSB404796RPS8N628",       "CH9373464QWOMYQEL1HAK",
    "CY898991394474UU5M4Q91IRQ722", "CZ6369584830401198036494",
    "DE18205552667869819846",       "DK3334648485069506",
    "EE569920575594709005",         "ES5247499525255944610924",
    "FI7283435261195537",           "FR972153974310XCKBHL5M8QI84",
    "GB23OLUN46960623079868",       "GI39WHBXTXIYLE4I7F22WCR",
    "GR899007128JF1XYQ37L8GYU3ME",  "HR0331812342079604349",
    "HU03886075002010170188752515", "IE41MUMS45435612806192",
    "IS340579860960575667033849",   "IT65C6362055841T7XO6KY60U9F",
    "LI14608196OB1L717UIJ5",        "LT930988318180859213",
    "LU46237PGNPMZQ5OWFQA",         "LV67NWSYXU9P9A6VUXSB8",
    "MC244329853846HDJ1HUOCBNF57",  "MT65YENW79379Z1U4P2TEF4DGFCG8B2",
    "NL83IFBK2611114405",           "NO0979500556671",
    "PL93397628514161784185574415", "PT19988178504922257118259",
    "RO16NRJUBTUJB46BZYPM6HHO",     "SE5602078438556781571249",
    "SI64119123966299263",          "SK4888292345407665894784",
    "SM13V7093013728TCCXD2WS7I98",
};

TEST(IBANVerifier, EveryLayoutValidAndWithABrokenChecksum) {
  const IFeldtypVordefiniert& v = IBANVerifier::getInstance();
  // Guards the table: a layout dropped from kIbans would otherwise go untested unnoticed.
  EXPECT_EQ(std::size(kIbans), 35u);
  for (const std::string iban : kIbans) {
    EXPECT_EQ(v.verifiziere(iban, nullptr), 0) << iban;
    std::string falsch = iban;
    // Index 3 is the second check digit, which ends up as the last digit once the IBAN is
    // rearranged. Adding 1, or going from 9 to 0, shifts the remainder by 1 or -9, neither a
    // multiple of 97, so the result can't be valid by chance. Example: AT12... leaves 1, AT13...
    // leaves 2. Length and layout stay intact, hence 604.
    falsch[3] = falsch[3] == '9' ? '0' : static_cast<char>(falsch[3] + 1);
    EXPECT_EQ(v.verifiziere(falsch, nullptr), 604) << falsch;
    // Each country has one fixed length, so a character more or less already fails the layout
    // (603), before the checksum is looked at.
    EXPECT_EQ(v.verifiziere(iban + "0", nullptr), 603) << iban;
    EXPECT_EQ(v.verifiziere(iban.substr(0, iban.size() - 1), nullptr), 603) << iban;
  }
}

// MOD 97-10 as written: the rearranged IBAN as one digit text (letters as
// 10 to 35), divided digit by digit.
bool referenzPruefsumme(const std::string& iban) {
  // Needs at least four characters, since substr(4) throws on a shorter text. Form and country are
  // not checked here; callers pass well-formed IBANs.
  std::string ziffern;
  for (char c : iban.substr(4) + iban.substr(0, 4)) {
    // Relies on ASCII, where digits sort before letters. Both cases of a letter get the same
    // value: 'k' and 'K' are 20. The moved prefix "DE89" thus becomes "131489".
    const int w = c <= '9' ? c - '0' : (c >= 'a' ? c - 'a' : c - 'A') + 10;
    ziffern += std::to_string(w);
  }
  int r = 0;
  // r stays below 97, so the intermediate value is at most 969 and the long digit text never has
  // to fit into an integer.
  for (char z : ziffern) r = (r * 10 + (z - '0')) % 97;
  return r == 1;
}

// Every pair of check digits over random account numbers of layouts with
// digits only, upper-case letters and letters of either case.
TEST(IBANVerifier, ChecksumAgreesWithTheDigitText) {
  const IFeldtypVordefiniert& v = IBANVerifier::getInstance();
  const struct {
    const char* land;
    const char* klassen;  // per BBAN character: 9 digit, A upper case, x any of both and digits
  } layouts[] = {{"DE", "999999999999999999"}, {"GB", "AAAA99999999999999"}, {"CH", "99999xxxxxxxxxxxx"}};
  // A fixed seed, so each run checks the same account numbers and a failure can be reproduced.
  std::mt19937 random(97);
  for (const auto& l : layouts) {
    for (int i = 0; i < 40; ++i) {
      std::string bban;
      for (const char* k = l.klassen; *k != '\0'; ++k) {
        const char* zeichen =
            *k == '9' ? "0123456789" : (*k == 'A' ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ" : "09azAZkK");
        // For class x the choice is the first and last character of each range plus one letter in
        // both cases, where a wrong conversion to numbers would show.
        bban += zeichen[random() % std::strlen(zeichen)];
      }
      // Runs through 00 to 99 with a leading zero, so 7 becomes "07". There are only 97
      // remainders, so pairs such as 02 and 99 are equivalent; the verifier has to accept both
      // where the reference does.
      for (int p = 0; p < 100; ++p) {
        const std::string iban =
            std::string(l.land) + static_cast<char>('0' + p / 10) + static_cast<char>('0' + p % 10) + bban;
        // The generated values fit their layouts, which leaves 0 and 604 as the only right
        // answers. ASSERT_EQ stops at the first difference instead of reporting thousands.
        ASSERT_EQ(v.verifiziere(iban, nullptr), referenzPruefsumme(iban) ? 0 : 604) << iban;
      }
    }
  }
}

// The codes follow the order of the checks: 601 general form and overall length, 602 country, 603
// layout of the country, 604 checksum. Lower case passes the form, so "de89..." fails only at the
// country. GB23olun46960623079868 has a right checksum, as case doesn't change letter values; only
// the layout rejects it.
TEST(IBANVerifier, FormCountryAndCase) {
  pruefeFaelle("IBAN", {
                           {"DE89370400440532013000", 0},
                           {"DE88370400440532013000", 604},
                           {"de89370400440532013000", 602},
                           {"De89370400440532013000", 602},
                           {"RE7630001007941234567890185", 602},  // BIC country without layout
                           {"XX89370400440532013000", 602},
                           {"DE8937040044053201300", 603},
                           {"GB23olun46960623079868", 603},  // GB needs upper-case letters
                           {"CH9373464qwomyqel1hak", 0},     // lower case where the layout allows it
                           {"DE89 3704 0044 0532 0130 00", 601},
                           {" DE89370400440532013000", 601},
                           {"DE89370400440532013000 ", 601},
                           {"DEAB370400440532013000", 601},
                           {"DE89", 601},
                           {"DE89" + std::string(31, '0'), 601},
                           {"", 601},
                           {"D\xc3\xa4"
                            "89370400440532013000",
                            601},
                       });
}

TEST(BICVerifier, EveryListedCountryAndTheLengths) {
  const char* const laender[] = {"AT", "BE", "BG", "BL", "CH", "CY", "CZ", "DE", "DK", "EE", "ES",
                                 "FI", "FR", "GB", "GF", "GI", "GP", "GR", "HR", "HU", "IE", "IS",
                                 "IT", "LI", "LT", "LU", "LV", "MC", "MF", "MQ", "MT", "NL", "NO",
                                 "PL", "PM", "PT", "RE", "RO", "SE", "SI", "SK", "SM", "YT"};
  EXPECT_EQ(std::size(laender), 43u);
  const IFeldtypVordefiniert& v = BICVerifier::getInstance();
  for (const std::string land : laender) {
    // Eight and eleven characters are the two valid lengths; the rows with 9 and 10 below give
    // 101. Apart from the country, letters may be of either case.
    EXPECT_EQ(v.verifiziere("ABCD" + land + "2X", nullptr), 0) << land;
    EXPECT_EQ(v.verifiziere("abcd" + land + "2x500", nullptr), 0) << land;
    EXPECT_EQ(v.verifiziere("ABCD" + land + "2X5", nullptr), 101) << land;
    EXPECT_EQ(v.verifiziere("ABCD" + land + "2X50", nullptr), 101) << land;
  }
  // 102 means the form is right but the country isn't listed. The country is compared in upper
  // case only: "re" fails although RE is in the list above. A digit among the first four
  // characters breaks the form (101).
  pruefeFaelle("BIC", {{"ABCDUS33", 102},
                       {"ABCDre2X", 102},
                       {"ABCDDe2X", 102},
                       {"ABCDAA2X", 102},
                       {"ABCDZZ2X", 102},
                       {"ABCDDE2", 101},
                       {"ABCDDE2XXXXX", 101},
                       {"ABC1DE2X", 101},
                       {"ABCDDE2X ", 101},
                       {" ABCDDE2X", 101},
                       {"", 101}});
}

// Two digits each with a dot between them, month 01 to 12; year 00 is allowed.
TEST(DatumVerifier, ShortDates) {
  pruefeFaelle("DATUM_MMJJ", {{"12.15", 0},
                              {"01.00", 0},
                              {"00.15", 401},
                              {"13.15", 401},
                              {"20.15", 401},
                              {"1.15", 401},
                              {"12.150", 401},
                              {"12-15", 401},
                              {"12.15\n", 401},
                              {"", 401}});
  // The day is checked against the length of its month, leap years included. Year 00 counts as a
  // leap year, as 2000 was, so 29.02.00 passes while 29.02.01 fails.
  pruefeFaelle("DATUM_TTMMJJ", {{"29.02.01", 401}, {"29.02.00", 0},   {"29.02.04", 0},     {"28.02.01", 0},
                                {"30.02.04", 401}, {"31.04.15", 401}, {"30.04.15", 0},     {"31.06.15", 401},
                                {"31.09.15", 401}, {"31.11.15", 401}, {"31.05.15", 0},     {"31.12.15", 0},
                                {"32.01.15", 401}, {"00.01.15", 401}, {"01.13.15", 401},   {"01.00.15", 401},
                                {"01.10.15", 0},   {"1.01.15", 401},  {"01.01.2015", 401}, {" 01.01.15", 401},
                                {"", 401}});
}

// 1201 is a wrong length, 1202 a leading zero or a character that is no digit, 1203 the check
// digit. By MOD 11,10 the digits 1234567890 leave 8, and 11 - 8 gives 3. The same number fails as
// an IDNr, because no digit repeats.
TEST(VerfahrenskennungVerifier, Codes) {
  pruefeFaelle("Verfahrenskennung", {{"12345678903", 0},
                                     {"12345678904", 1203},
                                     {"02345678903", 1202},
                                     {"1234567890A", 1202},
                                     {"1234567890", 1201},
                                     {"123456789031", 1201}});
}

TEST(RegistrierungsnummerVerifier, CountryCodesAndCheckDigit) {
  EXPECT_EQ(RegistrierungsnummerVerifier::getInstance().anzahlLaendercodes(), 250u);
  // "EU", a three-digit country code, five digits and a check digit. The valid rows fit weights 8
  // down to 1 over the first eight digits, modulo 11: 27600008 sums to 109, remainder 10, written
  // as 1. The country comes before the check digit: 999 and 000 give 1303 although their check
  // digits are wrong as well.
  pruefeFaelle("Registrierungsnummer", {
                                           {"EU530123458", 0},  // withdrawn code kept
                                           {"EU530123459", 1304},
                                           {"EU004000002", 0},
                                           {"EU276000081", 0},  // remainder 10 counts as 1
                                           {"EU276000080", 1304},
                                           {"EU040000006", 0},
                                           {"EU999123458", 1303},
                                           {"EU000123458", 1303},
                                           {"EU276123458", 1304},
                                           {"eu530123458", 1302},
                                           {"EU53012345X", 1302},
                                           {"DE530123458", 1302},
                                           {"EU53012345", 1301},
                                           {"EU5301234588", 1301},
                                       });
}

TEST(FAMKASchluesselVerifier, Codes) {
  // "FK" in upper case and nine digits; any departure from that is 1401. The check digit is the
  // one of deutscheUStIdNr: 8 for 12345678.
  pruefeFaelle("FAMKASchluessel", {{"FK123456788", 0},
                                   {"FK123456789", 1402},
                                   {"fk123456788", 1401},
                                   {"FK12345678", 1401},
                                   {"FK 123456788", 1401},
                                   {"123456788", 1401}});
  // The same number without its prefix, as a type with its own codes; here the prefix itself is an
  // error (1501).
  pruefeFaelle("FAMKASchluesselNurNumerischerTeil", {{"123456788", 0},
                                                     {"123456789", 1502},
                                                     {"FK123456788", 1501},
                                                     {"12345678", 1501},
                                                     {"12345678A", 1501}});
}

TEST(FeldtypVerifier, ConcurrentFirstUseGivesOneInstanceAndRightAnswers) {
  std::vector<std::thread> threads;
  // One counter per thread: each thread writes only its own element and the vector isn't resized,
  // so no lock is needed.
  std::vector<int> fehler(8, 0);
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop goes on changing it; fehler can be captured by
    // reference as the threads are joined before it goes out of scope.
    threads.emplace_back([t, &fehler] {
      for (int i = 0; i < 100; ++i) {
        if (getFeldtypVerifier("UStIdNr").verifiziere("DE123456788", nullptr) != 0) ++fehler[t];
        if (getFeldtypVerifier("IBAN").verifiziere("DE89370400440532013000", nullptr) != 0) {
          ++fehler[t];
        }
      }
    });
  }
  // Has to come before the comparison: join makes the threads' counts visible here, and destroying
  // a thread that is still joinable would end the program.
  for (std::thread& t : threads) t.join();
  // Comparing the whole vector shows in the message which thread got wrong answers and how many.
  EXPECT_EQ(fehler, std::vector<int>(8, 0));
}

}  // namespace
}  // namespace briselrules_35_0
