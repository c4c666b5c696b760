// The substitute host's tax-office table as the runtime sees it: every state
// of the table yields tax numbers the real verifier accepts and converts both
// ways, and each kind of defect gets its own code.
#include "host/TabellenHostServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/tavoqor2/DefdatenSteuernummerImpl.h"
#include "rules/values/IFeldtypVordefiniertFehlerIds.h"
#include "rules/values/SteuernummerVerifier.h"

namespace {

namespace rt = briselrules_35_0;
using E = rt::IFeldtypVordefiniertFehlerIds;
using tavo::plugin2::iface::TabellenHostServices;
using tavo::qor2::DefdatenSteuernummerImpl;

TEST(TabellenHostServices, EveryStateCheckedAndConvertedByTheVerifier) {
  // Each stored number has 13 digits and starts with the two-digit state key, so 9198012345678
  // belongs to key 91 and 2613081508152 to key 26.
  struct Case {
    const char* gespeichert;
    const char* oberflaeche;  // screen form with "@" and the prefix
    const char* land;
  };
  const Case cases[] = {
      {"9198012345678", "198/123/45678@91", "BY"}, {"9181081508150", "181/815/08150@91", "BY"},
      {"5133081508159", "133/8150/8159@51", "NW"}, {"2613081508152", "013 815 08152@26", "HE"},
      {"2129081508159", "29/815/08159@21", "SH"},
  };
  TabellenHostServices host;
  const DefdatenSteuernummerImpl defdaten(&host);
  const rt::SteuernummerVerifier& v = rt::SteuernummerVerifier::getInstance();
  for (const Case& c : cases) {
    // The verifier answers 0 for a valid number. It knows no office itself and asks the table
    // through defdaten, so a wrong table entry shows up here as a non-zero code.
    EXPECT_EQ(v.verifiziere(c.gespeichert, &defdaten), 0) << c.gespeichert;
    // A conversion returns a pair: the converted text first, then a message that is empty on
    // success. Both directions are checked, so the two forms must map onto each other exactly.
    const rt::Konvertierung nach = v.konvertiereNachOberflaeche(c.gespeichert, &defdaten);
    EXPECT_EQ(nach.first, c.oberflaeche) << c.gespeichert;
    EXPECT_EQ(nach.second, "") << c.gespeichert;
    const rt::Konvertierung von = v.konvertiereVonOberflaeche(c.oberflaeche, &defdaten);
    EXPECT_EQ(von.first, c.gespeichert) << c.oberflaeche;
    EXPECT_EQ(von.second, "") << c.oberflaeche;
    // The first two digits are cut off and read as a number: "2129081508159" gives 21, which the
    // table must name SH.
    EXPECT_EQ(host.getLandId(std::stoi(std::string(c.gespeichert).substr(0, 2))), c.land) << c.gespeichert;
  }
}

TEST(TabellenHostServices, EachDefectItsCode) {
  struct Case {
    const char* wert;
    int code;
  };
  // Most rows spoil one part of a number that the test above accepts: 9198012345679 is
  // 9198012345678 with its last digit raised by one.
  const Case cases[] = {
      {"9198012345679", E::kSteuernummer5},  // wrong check digit
      {"5133081508158", E::kSteuernummer5}, {"2613081508153", E::kSteuernummer5},
      {"2129081508150", E::kSteuernummer5}, {"9197012345678", E::kSteuernummer2},  // office not in the table
      {"9198000045678", E::kSteuernummer3},                                        // district 0
      {"9198012300000", E::kSteuernummer4},  // the state's negative pattern
      {"919801234567", E::kSteuernummer1},   // too short
  };
  TabellenHostServices host;
  const DefdatenSteuernummerImpl defdaten(&host);
  for (const Case& c : cases) {
    EXPECT_EQ(rt::SteuernummerVerifier::getInstance().verifiziere(c.wert, &defdaten), c.code) << c.wert;
  }
}

TEST(TabellenHostServices, OfficesAddressesAndCountryCodes) {
  TabellenHostServices host;
  // weg starts with a value so that the comparison below proves the call clears it.
  std::string z1, z2, z3, z4, weg = "alt";
  // The fourth address line and weg come before the first three lines in the argument list. The
  // result is 0 for a known office and 1 for an unknown one.
  EXPECT_EQ(host.getFinanzamtAdresse("9198", z4, weg, z1, z2, z3, 0), 0);
  EXPECT_EQ(z1 + "|" + z2 + "|" + z3 + "|" + z4 + "|" + weg,
            "Finanzamt Musterstadt-Nord|Nordring 3|81001 Musterstadt||");
  for (const char* unbekannt : {"9197", "", "91980", "x198"}) {
    // Refilled in each round; otherwise the empty string left by the previous round would satisfy
    // the check.
    z1 = "alt";
    EXPECT_EQ(host.getFinanzamtAdresse(unbekannt, z4, weg, z1, z2, z3, 0), 1) << unbekannt;
    EXPECT_EQ(z1, "") << unbekannt;
  }
  // An unknown state key is answered with a null pointer or an empty value, so callers must test
  // the pointers before use.
  EXPECT_EQ(host.getFormatierung(99), nullptr);
  EXPECT_EQ(host.getPruefziffernverfahren(99, 9901, 1), nullptr);
  EXPECT_EQ(host.getLandId(99), "");
  EXPECT_TRUE(host.getNegativmuster(99).empty());
  EXPECT_TRUE(host.istGueltigesLaenderkuerzel("DE"));
  EXPECT_TRUE(host.istGueltigesLaenderkuerzel("AT"));
  EXPECT_FALSE(host.istGueltigesLaenderkuerzel("de"));
  EXPECT_FALSE(host.istGueltigesLaenderkuerzel("XX"));
  EXPECT_TRUE(host.getTelenummerSperrliste().empty());
  EXPECT_EQ(TabellenHostServices({"AB"}).getTelenummerSperrliste(), (std::set<std::string>{"AB"}));
}

}  // namespace
