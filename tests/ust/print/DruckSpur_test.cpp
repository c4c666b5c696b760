// The whole print of a return as the host's engine would run it: the real
// case reader, the service's print road with the embedded template and the
// fifteen print classes, rendered by the trace print job. The traces are
// golden files beside the test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comp/tavoqor2/ResultCodes.h"
#include "host/SpurDruckauftrag.h"
#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"
#include "tests/support/FakePrintDaten.h"
#include "tests/support/FesteUhr.h"
#include "tests/support/Golden.h"
#include "tests/support/MetaValidator.h"
#include "tests/support/RecordingFileSystem.h"
#include "tests/support/RecordingHost.h"
#include "ust/UStDataProcessingService.h"
#include "ust/print/Druckvorlage_2015_50.h"
#include "util/Clock.h"

namespace ust_test {
namespace {

using tavo::plugin2::iface::SpurDruckauftrag;
using tavo::ust::UStDataProcessingService;

// A fixed time keeps the traces the same from run to run, which the comparison with golden files
// needs.
tavo::util::LocalTime festeZeit() { return {2016, 3, 7, 9, 30, 0, 0}; }

// Reads the template's source so that a test can alter one name in it. A missing file gives an
// empty text, which the search in the calling test then reports.
std::string vorlagenQuelle() {
  std::ifstream in(std::string(UST_SOURCE_DIR) + "/ust/print/vorlage/2015_50.xml", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Logged whenever the setting is empty and the embedded template steps in. The quotes hold the
// setting's value, so it is an expected line in those tests even where the print succeeds.
const char* const kKeineExterneVorlage = "Die Druckvorlage \"\" konnte nicht gelesen werden";
// The text of the condition's exception behind the prefix that print adds when it catches one.
const char* const kKeinDataItem =
    "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: DataField scheint nicht vom Typ "
    "DataItemDataField "
    "zu sein!";

// Wires the real service to a fake host, clock and file system. The member order counts: the
// service takes the validator's address, so the validator is built before it and destroyed after
// it.
struct DruckSpur : ::testing::Test {
  HostFixture host;
  MetaValidator validator{tavo_50_2015::Meta_tavo_50_2015::getInstance()};
  UStDataProcessingService service{nullptr, &validator, tavo::ust::druckvorlage2015_50(),
                                   static_cast<std::int32_t>(tavo::ust::druckvorlage2015_50Laenge()),
                                   &tavo::ust::kDruckvorlageInformationUSt2015};
  FakePrintParameter parameter;
  RecordingFileSystem dateien;
  FesteUhr uhr{festeZeit()};

  DruckSpur() {
    host.offerSettings();
    // The setting names no readable file: the embedded template.
    host.settings.setString("ust2015.druck.vorlage", "");
    dateien.biete();
    parameter.steuernummern["9198012345678"] = "198/123/45678";
    parameter.finanzaemter["9198"] = {"Finanzamt", "Mitte"};
  }

  // Reads the fixture into the case, then prints it; the code of print.
  int drucke(FakeCase& tavoCase, SpurDruckauftrag& job) {
    // A failed read is recorded but does not stop the helper, which has to return a code in either
    // case.
    EXPECT_EQ(service.readJeb(&tavoCase, nullptr), tavo::qor2::kOk);
    return service.print(&tavoCase, &parameter, &job);
  }
};

// The golden file covers the whole trace, so a change to the template, the fixture or the order of
// the output shows up here.
TEST_F(DruckSpur, ReturnWithTaxNumberNotAuthenticated) {
  FakeCase tavoCase(testDatei("walker_ust_stnr.xml"));
  tavoCase.request.pdfDateiname = "ust_%t.pdf";
  std::ostringstream spur;
  SpurDruckauftrag job(spur);
  EXPECT_EQ(drucke(tavoCase, job), 0);
  expectGolden("walker_ust_stnr.spur", spur.str());
  EXPECT_EQ(host.logger.texts(4), std::vector<std::string>{kKeineExterneVorlage});
}

// With the conversion table emptied the print still succeeds. The three exports then hold just the
// word Steuernummer without a number, and as they count as set, the layout still picks alternative
// 1 and prints the line.
TEST_F(DruckSpur, ATaxNumberTheHostCannotConvertStillGetsItsLine) {
  parameter.steuernummern.clear();
  FakeCase tavoCase(testDatei("walker_ust_stnr.xml"));
  std::ostringstream spur;
  SpurDruckauftrag job(spur);
  EXPECT_EQ(drucke(tavoCase, job), 0);
  const std::string text = spur.str();
  // Each entry must occur as one unbroken piece of the trace, so the order of its lines is tested
  // too. The first covers the exports, the second the layout that uses them.
  for (const char* zeilen : {
           "  export steuernummer_oder_ordnungsbegriff_seite1 = s:Steuernummer\n"
           "  export steuernummer_oder_ordnungsbegriff_seite1_sb = s:Steuernummer\n"
           "  export steuernummer_oder_ordnungsbegriff_seite2ff = s:Steuernummer\n",
           "ausgabe vorlage_steuernummer_oder_ordnungsbegriff\n"
           "  bedingung Bedingung_istGesetzt: ja\n"
           "  vorlage vorlage_steuernummer_oder_ordnungsbegriff alternative 1\n"
           "  HaruDruckText \"Steuernummer\"\n",
       }) {
    EXPECT_NE(text.find(zeilen), std::string::npos) << zeilen << text;
  }
  EXPECT_EQ(host.logger.texts(4), std::vector<std::string>{kKeineExterneVorlage});
}

TEST_F(DruckSpur, ReturnWithOrdnungsbegriffAuthenticatedInPreview) {
  FakeCase tavoCase(testDatei("walker_ust_ordnungsbegriff.xml"));
  tavoCase.request.pdfDateiname = "ust_%t.pdf";
  tavoCase.request.authentifiziert = true;
  tavoCase.request.uebermittlungszeitpunkt = "20160306120000";
  std::ostringstream spur;
  tavo::print2::VorlagenOptionen optionen;
  // The options are filled in before the job is created from them.
  optionen.druckmodus = 1;
  SpurDruckauftrag job(spur, optionen);
  EXPECT_EQ(drucke(tavoCase, job), 0);
  expectGolden("walker_ust_ordnungsbegriff.spur", spur.str());
  EXPECT_EQ(host.logger.texts(4), std::vector<std::string>{kKeineExterneVorlage});
}

// One field is delivered as a plain DataField. The attendant merely logs its error and the
// rendering goes on, until the Usb condition throws; print catches that, logs it and returns the
// failure code. The three messages appear in this order.
TEST_F(DruckSpur, AnItemOfTheOldDataApiOnAFieldGivesTheFailureCodeWithTheConditionsText) {
  FakeCase tavoCase(testDatei("walker_ust_stnr.xml"));
  std::ostringstream spur;
  tavo::print2::VorlagenOptionen optionen;
  const std::string feld = "/USt2A/Steuerpflichtige_Lieferungen_etc/3003304";
  optionen.felderAlsDataField.insert(feld);
  SpurDruckauftrag job(spur, optionen);
  EXPECT_EQ(drucke(tavoCase, job), tavo::qor2::kDruckOderNdsFehler);
  EXPECT_EQ(
      host.logger.texts(4),
      (std::vector<std::string>{
          kKeineExterneVorlage,
          "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem neuen Data "
          "API benutzt werden!",
          kKeinDataItem}));
  // The trace stops in the field whose layout asked the condition.
  const std::string text = spur.str();
  // The trace written up to the failure is kept: the field's own line is there, but no trigger
  // line.
  EXPECT_NE(text.find("feld " + feld + " (DataField)\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("trigger"), std::string::npos) << text;
}

// Replaces one class name at a time, for a condition, an attendant and a print element. All three
// must end in the same message with the unknown name in it, and in the failure code instead of an
// exception reaching the caller.
TEST_F(DruckSpur, TheTemplateNamingAnUnknownClassFailsClearly) {
  struct Case {
    const char* bekannt;
    const char* unbekannt;
  };
  const Case cases[] = {
      {"auswerten=\"Bedingung_hatUSB\"", "auswerten=\"Bedingung_hatUSBX\""},
      {"klassenname=\"UStGenericIteratorAttendant\"", "klassenname=\"UStGenericAttendant\""},
      {"klassenname=\"XMLHaruDruckLinie\"", "klassenname=\"XMLHaruDruckKurve\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unbekannt);
    // The host lives through all the cases, so old messages would otherwise be counted with the
    // new one.
    host.logger.clear();
    std::string vorlage = vorlagenQuelle();
    const std::size_t pos = vorlage.find(c.bekannt);
    // Makes sure the template still contains the name; otherwise there would be nothing to replace
    // and the case would prove nothing.
    ASSERT_NE(pos, std::string::npos);
    vorlage.replace(pos, std::string(c.bekannt).size(), c.unbekannt);
    // Here the setting carries the template text itself. It is taken as the template, so the
    // message about an unreadable one is absent from the expected log.
    host.settings.setString("ust2015.druck.vorlage", vorlage);
    FakeCase tavoCase(testDatei("walker_ust_stnr.xml"));
    std::ostringstream spur;
    SpurDruckauftrag job(spur);
    EXPECT_EQ(drucke(tavoCase, job), tavo::qor2::kDruckOderNdsFehler);
    // Cuts the class name out of the attribute: from auswerten="Bedingung_hatUSBX" the part after
    // the first quote is kept, and pop_back removes the closing quote, leaving Bedingung_hatUSBX.
    std::string klasse(c.unbekannt);
    klasse = klasse.substr(klasse.find('"') + 1);
    klasse.pop_back();
    EXPECT_EQ(host.logger.texts(4),
              std::vector<std::string>{"Es wurde eine Ausnahme beim Druck erzeugt und gefangen: Die "
                                       "Seitenbeschreibung nennt die Klasse \"" +
                                       klasse +
                                       "\", die weder registriert noch eine Klasse der Druckumgebung ist"});
  }
}

}  // namespace
}  // namespace ust_test
