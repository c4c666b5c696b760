// The return's fixation over the plug-in's own print data: the views of
// request and block, fields by key through the generated meta data, and the
// blanking that the fixation switches on.
#include <gtest/gtest.h>

#include <string>

#include "comp/tavoqor2/QORErklDaten.h"
#include "comp/tavoqor2/QORIdentifier.h"
#include "comp/tavoqor2/print/PrintDaten.h"
#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"
#include "tests/support/FakeDruckQuelle.h"
#include "tests/support/MetaValidator.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingPrintLog.h"
#include "ust/print/UStVorbereitung.h"

namespace ust_test {
namespace {

using tavo::print2::BaseIntrusivePtr;
using tavo::print2::FormatState;
using tavo::print2::FormatStateVariables;
using tavo::print2::SimplyTypedMap;
using tavo::qor2::PrintDaten;
using tavo::qor2::QORIdentifier;

// The probe for the blanking: its Kennzahl reads "110" while the blanking is off and "" once a run
// has switched it on.
const char* const kKz110 = "/USt2A/Allgemeine_Angaben/3000601";

struct PrintDatenFixierung : ::testing::Test {
  MetaValidator validator{tavo_50_2015::Meta_tavo_50_2015::getInstance()};
  tavo::qor2::QORErklDaten erkl;
  FakeRequest request;
  FakePrintParameter parameter;
  RecordingPrintLog log;

  // Fills everything the tests share about the return except the Zeitraum, which each test sets
  // before its run because the outcome depends on it. The parameter table maps the 13-digit tax
  // number to its printed form "198/123/45678".
  PrintDatenFixierung() {
    erkl.setEmpfaengerId("F");
    erkl.setEmpfaenger("9198");
    erkl.setStNr("9198012345678");
    erkl.setOrdNrArt("S");
    erkl.addWert(QORIdentifier("/USt2A/Unterschrift/3002901", {1, 1}), "01.02.2016");
    parameter.steuernummern["9198012345678"] = "198/123/45678";
  }

  // Runs the preparation once and returns what it exports. The FormatState is local, so no
  // variable of one run reaches the next. The print data comes in by non-const reference because
  // the run may switch the blanking on it, and the tests ask the same object afterwards.
  SimplyTypedMap lauf(PrintDaten& daten) {
    FormatState state;
    registriereDienst(state, &daten);
    BaseIntrusivePtr<FormatStateVariables> global;
    state.getVariables(global, 1);
    // Level 1 is the global store. The version is put there before evaluate runs, next to the
    // registered print data.
    global->setStringVariable("tavo.print.tavoPrintVersion", "1, 2, 3, 4");
    SimplyTypedMap fixierung = vorlagenFixierung();
    SimplyTypedMap export_;
    tavo::ust::UStVorbereitung().evaluate(state, {"x"}, fixierung, export_);
    return export_;
  }
};

TEST_F(PrintDatenFixierung, A2015ReturnReadsItsFieldsByKeyAndKeepsTheKennzahlen) {
  erkl.setZeitraum("2015");
  PrintDaten daten(&erkl, 0, 1, &validator, &request, &parameter, "ust.pdf");
  const SimplyTypedMap m = lauf(daten);
  EXPECT_EQ(textVon(m, "export.dokument.typ"), "");
  // The date was stored in the block under its path, ending in 3002901. It reaches the export only
  // if the key is first resolved to that path through the real meta data.
  EXPECT_EQ(textVon(m, "export.unterschriftendatum"), "01.02.2016");
  EXPECT_EQ(daten.getKennzahl(QORIdentifier(kKz110, {1, 1})), "110");
}

TEST_F(PrintDatenFixierung, AnAuthenticated2017ReturnIsKEeUAndBlanksTheKennzahlen) {
  erkl.setZeitraum("2017");
  request.authentifiziert = true;
  PrintDaten daten(&erkl, 0, 1, &validator, &request, &parameter, "ust.pdf");
  const SimplyTypedMap m = lauf(daten);
  EXPECT_EQ(textVon(m, "export.dokument.typ"), "KEeU");
  // The blanking is a side effect of the run on the print data itself: without it this field
  // answers "110" and "11".
  EXPECT_EQ(daten.getKennzahl(QORIdentifier(kKz110, {1, 1})), "");
  EXPECT_EQ(daten.getSachbereich(QORIdentifier(kKz110, {1, 1})), "");
}

// What only the host's request tells — transmission time, test marker, hash
// code, preview, footer, no document type — reaches the printout through the
// plug-in's print data.
TEST_F(PrintDatenFixierung, TheRequestsPrintAnswersReachTheExportedVariables) {
  erkl.setZeitraum("2017");
  request.authentifiziert = true;
  // The time stamp is cut by position: 2018, 01, 10 gives "10.01.2018", and 12, 05, 03 gives
  // "12:05:03".
  request.uebermittlungszeitpunkt = "20180110120503";
  // A test marker shows up twice below, once as its own text and once as "ja" for the test case.
  request.testmerker = "700000004";
  request.hashcode = "9f8e7d";
  request.vorschau = true;
  request.fusstext = "Fuss der Seite";
  // The one setting that changes the document type: the same year and the same authentication give
  // "KEeU" in the test before, and an empty type here.
  request.ohneDokumenttyp = true;
  PrintDaten daten(&erkl, 0, 1, &validator, &request, &parameter, "ust.pdf");
  const SimplyTypedMap m = lauf(daten);
  // Pairs of exported variable and expected text. The name is added to the failure message, since
  // the loop would otherwise not tell which pair failed.
  const char* const erwartet[][2] = {
      {"export.meta.datenuebermittlung.datum", "10.01.2018"},
      {"export.meta.datenuebermittlung.zeit", "12:05:03"},
      {"datensatz.testmerker", "700000004"},
      {"export.steuerfall.istTestfall", "ja"},
      {"export.hashcode", "9f8e7d"},
      {"export.meta.fusstext", "Fuss der Seite"},
      {"export.dokument.typ", ""},
  };
  for (const auto& e : erwartet) EXPECT_EQ(textVon(m, e[0]), e[1]) << e[0];
  // Only the preview mark is looked for, so the rest of the output name may change without
  // breaking this test.
  EXPECT_NE(textVon(m, "tavoprint.output.filename").find("_Preview.pdf"), std::string::npos);
  // Without a document type nothing is blanked, authenticated or not.
  EXPECT_EQ(daten.getKennzahl(QORIdentifier(kKz110, {1, 1})), "110");
}

}  // namespace
}  // namespace ust_test
