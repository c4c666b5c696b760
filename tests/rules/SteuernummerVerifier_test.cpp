/*
 * Checks German tax numbers, office numbers and Land codes against fake tax data that the tests
 * fill or alter. One table of stored numbers and screen forms feeds both verifiziere, which
 * answers 0 or an error code, and the two conversions, which answer a pair of value and error
 * text. The verifiers are singletons, so the tests share their cache of compiled layout patterns,
 * while the tax data are passed in on each call. Bad values come back as codes or texts; faulty
 * tax data raise std::runtime_error.
 */
#include "rules/values/SteuernummerVerifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/FakeDefdatenSteuernummer.h"

namespace briselrules_35_0 {
namespace {

using ust_test::FakeDefdatenSteuernummer;
using ust_test::FakeFormatierung;
using ust_test::FakeVerfahren;

const std::string kM = "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";
const std::string kNurGueltige = "Konvertiere nur gültige Steuernummmern.";

const SteuernummerVerifier& stnr() { return SteuernummerVerifier::getInstance(); }

// Turns a raised std::runtime_error into its text for exact comparison. When nothing is raised,
// the marker text makes the comparison fail; other exception types pass through.
template <typename F>
std::string fehlertextVon(F&& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "<keine Ausnahme>";
}

// One valid stored number per Land of the fake and its screen form.
struct LandFall {
  int land;
  // 13 digits: four for the office, a fixed 0, seven for the district and what follows it, then
  // the check digit at index 12.
  const char* gespeichert;
  // Ends in "@" and the Land number, because Lands can share a layout: 27/123/45677@22 and
  // 24/123/45677@23.
  const char* oberflaeche;
  const char* verfahren;
};

// The office part on screen is a suffix of the stored office, except for Land 26, where 2643 is
// shown as 043. The screen form therefore cannot be had just by cutting digits out of the stored
// number.
const LandFall kLaender[] = {
    {28, "2893012345677", "93123/45677@28", "11er-Verfahren"},
    {91, "9181012345670", "181/123/45670@91", "2er-Verfahren"},
    {11, "1127012345679", "27/123/45679@11", "modifiziertes 11er-Verfahren"},
    {30, "3048012345677", "048/123/45677@30", "11er-Verfahren"},
    {24, "2457012345677", "57 123 45677@24", "11er-Verfahren"},
    {22, "2227012345677", "27/123/45677@22", "11er-Verfahren"},
    {26, "2643012345670", "043 123 45670@26", "2er-Verfahren"},
    {40, "4079012345677", "079/123/45677@40", "11er-Verfahren"},
    {23, "2324012345677", "24/123/45677@23", "11er-Verfahren"},
    {51, "5117012345675", "117/1234/5675@51", "11er-Verfahren-NRW"},
    {27, "2722012345679", "22/123/4567/9@27", "modifiziertes 11er-Verfahren"},
    {10, "1010012345677", "010/123/45677@10", "11er-Verfahren"},
    {32, "3201012345677", "201/123/45677@32", "11er-Verfahren"},
    {31, "3102012345677", "102/123/45677@31", "11er-Verfahren"},
    {21, "2115012345677", "15 123 45677@21", "11er-Verfahren"},
    {41, "4151012345677", "151/123/45677@41", "11er-Verfahren"},
};

// Trying the nine other digits as well proves that exactly one check digit fits each number.
TEST(SteuernummerVerifier, EachLandAcceptsItsNumberAndRefusesEveryOtherCheckDigit) {
  const FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  for (const LandFall& f : kLaender) {
    ASSERT_EQ(d.verfahren.at(f.land).name, f.verfahren);
    const std::string wert = f.gespeichert;
    EXPECT_EQ(stnr().verifiziere(wert, &d), 0) << wert;
    for (char pz = '0'; pz <= '9'; ++pz) {
      if (pz == wert[12]) continue;
      EXPECT_EQ(stnr().verifiziere(wert.substr(0, 12) + pz, &d), 1005) << wert << pz;
    }
  }
}

// The first check that fails decides the code: layout 1001, office 1002, district 000 1003,
// negative pattern 1004, check digit 1005. 2893000045677 and 2893000045670 cannot both have the
// right check digit, yet both give 1003, so the district is tested first.
TEST(SteuernummerVerifier, ResultCodesInTheirOrder) {
  FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  // A pattern counts only if it matches the whole number: 2893012349999 splits into 2893, 01234
  // and 9999, while 2893099991237 merely contains 9999.
  d.negativmuster[28] = {"2893[0-9]{5}9999", "9999"};
  struct Fall {
    std::string wert;
    int code;
  };
  const Fall faelle[] = {
      {"2893012345677", 0},
      {"2893112345677", 1001},   // fifth digit not 0
      {"289301234567", 1001},    // 12 digits
      {"28930123456777", 1001},  // 14 digits
      {" 2893012345677", 1001},  // blank in front
      {"2893012345677 ", 1001},  // blank behind
      {"2893 012345677", 1001},
      {"", 1001},
      {"2894012345677", 1002},  // office unknown
      {"9999012345677", 1002},  // neither office nor Land
      {"2893000045677", 1003},  // district 000, check digit irrelevant
      {"2893000045670", 1003},
      {"2893012349999", 1004},  // whole-number negative pattern, before the check digit
      {"2893099991237", 1005},  // "9999" only matches a part
  };
  for (const Fall& f : faelle) EXPECT_EQ(stnr().verifiziere(f.wert, &d), f.code) << f.wert;
}

// Starts from a number that passes every check, so 1004 can only come from the added pattern.
TEST(SteuernummerVerifier, NegativePatternMatchingTheWholeNumberWinsOverAValidCheckDigit) {
  FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  ASSERT_EQ(stnr().verifiziere("5117012345675", &d), 0);
  d.negativmuster[51] = {"51170123[0-9]{5}"};
  EXPECT_EQ(stnr().verifiziere("5117012345675", &d), 1004);
  d.negativmuster[51] = {"0123"};
  EXPECT_EQ(stnr().verifiziere("5117012345675", &d), 0);
}

// The fake records its calls, even as a const object. One call per check is expected, and the
// layout sets the district length: 1234 for Land 51, 123 for Land 28.
TEST(SteuernummerVerifier, MethodIsAskedForLandOfficeAndDistrict) {
  const FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  ASSERT_EQ(stnr().verifiziere("5117012345675", &d), 0);
  ASSERT_EQ(stnr().verifiziere("2893012345677", &d), 0);
  const std::vector<std::tuple<int, int, int>> erwartet = {{51, 5117, 1234}, {28, 2893, 123}};
  EXPECT_EQ(d.verfahrensAufrufe(), erwartet);
}

// With factors of 1 the digits themselves add up to 33. That is a multiple of 11, so both
// eleven-based methods want 0; the ten-based ones want the distance to the next ten, 40 - 33 = 7.
// An unknown or empty method name gives 1005 and does not raise.
TEST(SteuernummerVerifier, CheckDigitMethodsOnAllOnesFactors) {
  // All factors 1 and district length 3: S = 33 for 112101234567x.
  FakeDefdatenSteuernummer d;
  d.formatierungen[11] = FakeFormatierung(2, 3, 4, "", "/", "/", "");
  d.finanzaemter = {1121};
  struct Fall {
    const char* verfahren;
    const char* wert;
    int code;
  };
  // Folding the 9 in 1121098765433 would turn it into 10 and S into 48, which asks for 2; the row
  // ending in 2 rules that out.
  const Fall faelle[] = {
      {"11er-Verfahren", "1121012345670", 0},
      {"11er-Verfahren", "1121012345671", 1005},
      {"11er-Verfahren-NRW", "1121012345670", 0},
      {"11er-Verfahren-NRW", "1121012345671", 1005},
      {"modifiziertes 11er-Verfahren", "1121012345677", 0},
      {"modifiziertes 11er-Verfahren", "1121012345670", 1005},
      // A product of exactly 9 is not folded: S = 47.
      {"modifiziertes 11er-Verfahren", "1121098765433", 0},
      {"modifiziertes 11er-Verfahren", "1121098765432", 1005},
      {"2er-Verfahren", "1121012345677", 0},
      {"2er-Verfahren", "1121012345676", 1005},
      {"12er-Verfahren", "1121012345670", 1005},
      {"", "1121012345670", 1005},
  };
  for (const Fall& f : faelle) {
    d.verfahren[11] = FakeVerfahren(f.verfahren, std::vector<int>(12, 1));
    EXPECT_EQ(stnr().verifiziere(f.wert, &d), f.code) << f.verfahren << " " << f.wert;
  }
  // Products above 9 fold differently in the two ten-based methods.
  d.verfahren[11] = FakeVerfahren("modifiziertes 11er-Verfahren", std::vector<int>(12, 7));
  // 7*d folded (c > 9: c mod 10 + 1): 7,7,5,7,0,7,5,2,9,6,3,10 = 68
  EXPECT_EQ(stnr().verifiziere("1121012345672", &d), 0);
  // The product 28 separates the two methods: repeated digit sums give 10 and then 1, the folding
  // above gives 9. A sum of 60 needs 0, where 68 needed 2.
  d.verfahren[11] = FakeVerfahren("2er-Verfahren", std::vector<int>(12, 7));
  // Iterated digit sums: 7,7,5,7,0,7,5,3,1,8,6,4 = 60
  EXPECT_EQ(stnr().verifiziere("1121012345670", &d), 0);
}

// Remainder 1 would ask for the check digit 11 - 1 = 10, which is not a single digit, so no ending
// can make such a number valid.
TEST(SteuernummerVerifier, ElevenerMethodWithRemainderOneRefusesEveryCheckDigit) {
  const FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  for (char pz = '0'; pz <= '9'; ++pz) {
    EXPECT_EQ(stnr().verifiziere(std::string("289301000008") + pz, &d), 1005) << pz;
  }
}

// Null tax data switch off the office lookup and the check digit, but the length and the 0 in
// fifth place still count. The other three verifiers then accept even "x".
TEST(SteuernummerVerifier, WithoutTaxDataOnlyTheLayoutCounts) {
  EXPECT_EQ(stnr().verifiziere("1121012345670", nullptr), 0);
  EXPECT_EQ(stnr().verifiziere("1121112345670", nullptr), 1001);
  EXPECT_EQ(stnr().verifiziere("112101234567", nullptr), 1001);
  EXPECT_EQ(BundessteuernummerVerifier::getInstance().verifiziere("x", nullptr), 0);
  EXPECT_EQ(BundesfinanzamtsnummerVerifier::getInstance().verifiziere("x", nullptr), 0);
  EXPECT_EQ(LaenderkuerzelVerifier::getInstance().verifiziere("x", nullptr), 0);
}

// The number is valid with unaltered data, so each exception comes from the altered entry. The
// broken pattern is cleared before the next step because it could otherwise raise first.
TEST(SteuernummerVerifier, FaultyTaxDataRaise) {
  FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  d.negativmuster[28] = {"("};
  EXPECT_EQ(fehlertextVon([&] { stnr().verifiziere("2893012345677", &d); }),
            "Das Negativmuster \"(\" hat eine ungueltige Syntax.");
  d.negativmuster.clear();
  d.verfahren[28].faktoren.pop_back();
  EXPECT_EQ(fehlertextVon([&] { stnr().verifiziere("2893012345677", &d); }),
            "Der Array mit den im Pruefziffernverfahren notwendigen Faktoren hat nicht die "
            "erwartete Laenge 12.");
  d.verfahren[28] = FakeVerfahren("2er-Verfahren", std::vector<int>(12, 1), std::vector<int>(11, 0));
  EXPECT_EQ(fehlertextVon([&] { stnr().verifiziere("2893012345677", &d); }),
            "Der Array mit den im Pruefziffernverfahren notwendigen Summanden hat nicht die "
            "erwartete Laenge 12.");
}

// The definitions for Land 77 are added step by step and the code moves with them: 1002 without a
// layout, 1005 with a layout but no method, even if its lengths do not fit the number.
TEST(SteuernummerVerifier, MissingDefinitionsOfTheTaxDataAreCodesNotCrashes) {
  FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  d.finanzaemter.insert(7777);
  EXPECT_EQ(stnr().verifiziere("7777012345677", &d), 1002);  // no layout for Land 77
  d.formatierungen[77] = FakeFormatierung(2, 3, 4, "", "/", "/", "");
  EXPECT_EQ(stnr().verifiziere("7777012345677", &d), 1005);  // no method
  d.formatierungen[77] = FakeFormatierung(2, -5, 40, "", "/", "/", "");
  EXPECT_EQ(stnr().verifiziere("7777012345677", &d), 1005);
}

// A wrong check digit, district 000, a missing digit and a number of another Land all end in the
// single code 301.
TEST(BundessteuernummerVerifier, UsesLand91WithoutAskingForTheOffice) {
  const FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  const IFeldtypVordefiniert& v = BundessteuernummerVerifier::getInstance();
  EXPECT_EQ(v.verifiziere("9116012345670", &d), 0);
  // -1 takes the place of the office. This has to be read before the next check can record another
  // call.
  EXPECT_EQ(d.verfahrensAufrufe().back(), std::make_tuple(91, -1, 123));
  EXPECT_EQ(v.verifiziere("9116012345671", &d), 301);
  EXPECT_EQ(v.verifiziere("9117012345670", &d), 301);
  EXPECT_EQ(v.verifiziere("9116000045670", &d), 301);
  EXPECT_EQ(v.verifiziere("911601234567", &d), 301);
  EXPECT_EQ(v.verifiziere("2893012345677", &d), 301);
}

// 201 stands for anything but four digits, 202 for four digits that name no known office.
TEST(BundesfinanzamtsnummerVerifier, FourDigitsOfAKnownOffice) {
  const FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  const IFeldtypVordefiniert& v = BundesfinanzamtsnummerVerifier::getInstance();
  struct Fall {
    const char* wert;
    int code;
  };
  for (const Fall& f :
       {Fall{"2893", 0}, Fall{"5117", 0}, Fall{"123", 201}, Fall{"28930", 201}, Fall{" 289", 201},
        Fall{"28a3", 201}, Fall{"", 201}, Fall{"2894", 202}, Fall{"0000", 202}}) {
    EXPECT_EQ(v.verifiziere(f.wert, &d), f.code) << f.wert;
  }
}

// The value is neither trimmed nor changed in case, so "DE " and "de" are refused.
TEST(LaenderkuerzelVerifier, AsksTheTaxDataWithTheValueAsItIs) {
  const FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  const IFeldtypVordefiniert& v = LaenderkuerzelVerifier::getInstance();
  EXPECT_EQ(v.verifiziere("DE", &d), 0);
  EXPECT_EQ(v.verifiziere("de", &d), 801);
  EXPECT_EQ(v.verifiziere("DE ", &d), 801);
  EXPECT_EQ(v.verifiziere("ZZ", &d), 801);
}

TEST(SteuernummerVerifier, ScreenFormOfEachLandInBothDirections) {
  const FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  for (const LandFall& f : kLaender) {
    EXPECT_EQ(stnr().konvertiereNachOberflaeche(f.gespeichert, &d), Konvertierung(f.oberflaeche, ""))
        << f.land;
    EXPECT_EQ(stnr().konvertiereVonOberflaeche(f.oberflaeche, &d), Konvertierung(f.gespeichert, ""))
        << f.land;
  }
}

// A refused conversion returns the input unchanged with an error text. The directions differ in
// strictness: from the screen, the layout and the office's fit to the Land are enough; to the
// screen, the number must pass the full check.
TEST(SteuernummerVerifier, ScreenFormErrors) {
  const FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  for (const char* wert : {"27/123/45677@", "27/123/45677@xy", "27/123/45677@ 22",
                           "27/123/45677@99",   // Land without layout
                           "27/123/45677@2",    // Land without layout
                           "27/123/45677@022",  // office 2227 does not begin with "02"
                           "27-123-45677@22",   // separators of another Land
                           "27/123/4567@22",    // one digit short
                           "@", "@@22", "27/123/45677@22@22", "27/123/45677@99999999999999999999"}) {
    const std::string w = wert;
    EXPECT_EQ(stnr().konvertiereVonOberflaeche(w, &d), Konvertierung(w, kM)) << w;
  }
  // Without "@" the caller did not append the Land number: a fault of the
  // call, not of the value.
  for (const std::string w : {"27/123/45677", "2227012345677", ""}) {
    EXPECT_EQ(fehlertextVon([&] { stnr().konvertiereVonOberflaeche(w, &d); }),
              "Der uebergebene String \"" + w +
                  "\" muss neben der Steuernummer in Oberflaechendarstellung, getrennt durch das Zeichen "
                  "'@', auch die Bundeslandnummer enthalten.")
        << w;
  }
  // The screen form of Land 22 read as Land 23 builds office 2327, which the
  // conversion accepts: only the check afterwards knows the office.
  EXPECT_EQ(stnr().konvertiereVonOberflaeche("27/123/45677@23", &d), Konvertierung("2327012345677", ""));
  EXPECT_EQ(stnr().verifiziere("2327012345677", &d), 1002);

  // Only the check digit is wrong here, 8 instead of 7.
  EXPECT_EQ(stnr().konvertiereNachOberflaeche("2893012345678", &d),
            Konvertierung("2893012345678", kNurGueltige));
  EXPECT_EQ(stnr().konvertiereNachOberflaeche("28930123456", &d), Konvertierung("28930123456", kNurGueltige));

  const std::string ohneDaten =
      "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige defdatenSteuernummer! "
      "(IMetafeld::convert)";
  EXPECT_EQ(fehlertextVon([] { stnr().konvertiereVonOberflaeche("27/123/45677@22", nullptr); }), ohneDaten);
  EXPECT_EQ(fehlertextVon([] { stnr().konvertiereNachOberflaeche("2227012345677", nullptr); }), ohneDaten);
}

// The layout asks for more digits than exist. The office part stops at its four digits 2227, the
// district takes 12345, and the last part gets only 67 before the check digit 0.
TEST(SteuernummerVerifier, LayoutsOutsideTheNumberGiveNoReadPastTheEnd) {
  FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  d.formatierungen[22] = FakeFormatierung(6, 5, 6, "", "/", "/", "");
  d.verfahren[22] = FakeVerfahren("11er-Verfahren-NRW", std::vector<int>(12, 0));
  // Factors 0 make 0 the check digit; district "12345".
  const Konvertierung k = stnr().konvertiereNachOberflaeche("2227012345670", &d);
  EXPECT_EQ(k.second, "");
  EXPECT_EQ(k.first, "2227/12345/670@22");
  // The Land number fills the office up to four digits, so 5 and "117" give 5117; six digits are
  // left as they are.
  EXPECT_EQ(SteuernummerVerifier::bildeBundesfinanzamtsnummer(22, "27", 2), "2227");
  EXPECT_EQ(SteuernummerVerifier::bildeBundesfinanzamtsnummer(5, "117", 3), "5117");
  EXPECT_EQ(SteuernummerVerifier::bildeBundesfinanzamtsnummer(22, "123456", 6), "123456");
}

TEST(SteuernummerVerifier, FehlertextOnlyForItsOwnCodes) {
  for (int code : {1001, 1002, 1003, 1004, 1005}) {
    EXPECT_EQ(SteuernummerVerifier::getFehlertext(code), kM);
  }
  for (int code : {0, 1000, 1006, 301}) EXPECT_EQ(SteuernummerVerifier::getFehlertext(code), "");
}

// Addresses are compared: a and b are separate objects with equal values and must reach the same
// cached pattern, so the cache goes by value. A different separator alone needs a new pattern.
TEST(SteuernummerVerifier, IdenticalLayoutsShareOneCompiledPattern) {
  const FakeFormatierung a(2, 3, 4, "", "/", "/", "");
  const FakeFormatierung b(2, 3, 4, "", "/", "/", "");
  const FakeFormatierung c(2, 3, 4, "", "-", "-", "");
  EXPECT_EQ(&stnr().getOberflaechenmuster(a), &stnr().getOberflaechenmuster(b));
  EXPECT_NE(&stnr().getOberflaechenmuster(a), &stnr().getOberflaechenmuster(c));
}

// Whichever thread comes first, the race must leave one new pattern in the cache, not one per
// thread.
TEST(SteuernummerVerifier, ConcurrentFirstConversionsOnAColdLayout) {
  // A layout no other test uses, so its pattern is compiled in this test.
  FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  d.formatierungen[22] = FakeFormatierung(2, 3, 4, "K", "#", "#", "#");
  // Other tests may have filled the shared cache already, so only its growth can be tested.
  const std::size_t vorher = stnr().anzahlOberflaechenmuster();
  std::atomic<bool> los{false};
  std::atomic<int> richtig{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // Waiting at the flag makes the first conversions overlap. The threads hold references to
    // local variables and must be joined before the test ends.
    threads.emplace_back([&] {
      while (!los.load()) std::this_thread::yield();
      for (int i = 0; i < 50; ++i) {
        const Konvertierung hin = stnr().konvertiereNachOberflaeche("2227012345677", &d);
        const Konvertierung her = stnr().konvertiereVonOberflaeche("K27#123#4567#7@22", &d);
        if (hin == Konvertierung("K27#123#4567#7@22", "") && her == Konvertierung("2227012345677", "")) {
          richtig.fetch_add(1);
        }
      }
    });
  }
  los = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(richtig.load(), 8 * 50);
  EXPECT_EQ(stnr().anzahlOberflaechenmuster(), vorher + 1);
}

// Thirteen NUL characters have the right length, so only a look at the characters can refuse them;
// bytes above 0x7F and signed Land numbers must not raise either.
TEST(SteuernummerVerifier, OddValuesNeverThrow) {
  const FakeDefdatenSteuernummer d = ust_test::laenderDefdaten();
  for (const std::string& w :
       {std::string(), std::string("@"), std::string("\xff\xfe@22"), std::string(13, '\0'),
        std::string("2893\xc3\xa4") + "12345677", std::string("0000000000000"), std::string("9999999999999"),
        std::string("27/123/45677@-22"), std::string("27/123/45677@+22")}) {
    EXPECT_NO_THROW(stnr().verifiziere(w, &d));
    EXPECT_NO_THROW(stnr().konvertiereNachOberflaeche(w, &d));
    // Only a value without "@" makes the conversion from screen form raise.
    if (w.find('@') != std::string::npos) {
      EXPECT_NO_THROW(stnr().konvertiereVonOberflaeche(w, &d));
    } else {
      EXPECT_THROW(stnr().konvertiereVonOberflaeche(w, &d), std::runtime_error);
    }
  }
}

}  // namespace
}  // namespace briselrules_35_0
