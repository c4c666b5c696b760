// One rendering as the engine runs it: the return's fixation publishes its
// exports into the global store, then the attendants walk the fields and the
// conditions choose each field's layout from what both left there.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "comp/tavoqor2/print/PropertyPublisherAttendant.h"
#include "comp/tavoqor2/print/expressions/Basic_Bedingung.h"
#include "host/print2/PrintException.h"
#include "host/print2/PrintVariables.h"
#include "host/print2/Renderer.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FakeDruckQuelle.h"
#include "tests/support/RecordingPrintLog.h"
#include "ust/print/UStGenericIteratorAttendant.h"
#include "ust/print/UStVorbereitung.h"

namespace tavo::ust {
namespace {

using print2::BaseIntrusivePtr;
using print2::DataField;
using print2::FormatState;
using print2::IteratorAttendant;
using print2::LaufEinheit;
using print2::Renderer;
using print2::SimplyTypedMap;
using Bedingung = print2::formatting::finder::FormatConditionalAssignmentPredicate;

// Fixture for one rendering. The case data, the parameters and the global store come from
// DruckFall. A test changes them first and then calls rendere, since the fixation reads them at
// its start and later changes would come too late.
class DruckLauf : public ::testing::Test, public ust_test::DruckFall {
 protected:
  // The four fields are picked for their neighbours: two share Sachbereich 11, the third moves to
  // 12 and has a Usb, and the last has neither Kennzahl nor Sachbereich. Their order matters,
  // because a change of Sachbereich is judged against what came before.
  DruckLauf() {
    feld("/USt2A/Umsaetze/3003304", "100", "81", "11");
    feld("/USt2A/Umsaetze/3003305", "200", "86", "11");
    feld("/USt2A/UR/3007401", "300", "41", "12", 1);
    feld("/USt2A/Allgemein/3000901", "Muster", "", "");
    global->setStringVariable("tavo.betriebsmodus", "2");
    parameter.steuernummern["9198012345678"] = "198/123/45678";
    parameter.finanzaemter["9198"] = {"Finanzamt", "Mitte"};
  }
  // Adds a field to the case data and also files its path under the last path segment, so
  // /USt2A/UR/3007401 is found as 3007401. The default of -2 stands for a field without a Usb.
  void feld(const std::string& pfad, const std::string& wert, const char* kz, const char* sb, int usb = -2) {
    ust_test::FakePrintDaten::Meta m;
    m.kennzahl = kz;
    m.sachbereich = sb;
    m.feldtyp = "String";
    daten.add(ust_test::FakePrintIdentifier(pfad, {1, 1}, usb), wert, m);
    daten.pfade[pfad.substr(pfad.rfind('/') + 1)] = pfad;
  }

  // Per field its Kennung and the conditions that held for it.
  std::vector<std::string> rendere() {
    // The order of this table is the order of the names in the result lines, so moving an entry
    // changes the expected texts.
    const std::pair<const char*, BaseIntrusivePtr<Bedingung>> bedingungen[] = {
        {"erstesFeld", new print2::Bedingung_hatKennzahl_istErstesFeld},
        {"wechsel", new print2::Bedingung_hatKennzahl_istSachbereichswechsel},
        {"keinWechsel", new print2::Bedingung_hatKennzahl_keinSachbereichswechsel},
        {"usb", new print2::Bedingung_hatUSB},
        {"fzdKeeu", new print2::Bedingung_istFZDoderKEeU},
        {"sendAuth", new print2::Bedingung_mitSendAuthVersendet},
        {"nichtFA", new print2::Bedingung_nichtFuerFABestimmt},
    };
    Renderer renderer(state, {BaseIntrusivePtr<IteratorAttendant>(new print2::PropertyPublisherAttendant),
                              BaseIntrusivePtr<IteratorAttendant>(new UStGenericIteratorAttendant)});
    // The second map has a trailing underscore because export is a C++ keyword.
    SimplyTypedMap fixierung = ust_test::vorlagenFixierung(), export_;
    UStVorbereitung vorbereitung;
    renderer.fixiere(vorbereitung, fixierung, export_);
    // The engine builds the items after the fixation, so a blanking shows.
    std::vector<LaufEinheit> felder;
    for (const auto& item : service->getDataItems()) felder.push_back(LaufEinheit::feldEinheit(item));
    std::vector<std::string> wahl;
    // The action runs inside render, after the attendants have seen the field, and asks the
    // conditions with the same state. It captures locals by reference, which is sound because
    // render is called before this function returns.
    renderer.setFeldAktion([&](FormatState& s, const BaseIntrusivePtr<DataField>& f) {
      std::string zeile = f->getKennung() + ":";
      for (const auto& [name, b] : bedingungen) {
        if (b->evaluate(s, nullptr)) zeile += std::string(" ") + name;
      }
      wahl.push_back(zeile);
    });
    // The fields go into one block, so the conditions that compare a field with its predecessors
    // see them as one run.
    renderer.render({LaufEinheit::block(felder)});
    return wahl;
  }
};

// Sachbereich goes from nothing to 11, stays 11, then becomes 12: that gives wechsel, keinWechsel
// and wechsel. The last field has no Kennzahl, so none of the three Kennzahl conditions holds for
// it.
TEST_F(DruckLauf, Year2015PreviewChoosesByKennzahlSachbereichAndUsb) {
  global->setIntVariable(print2::getTAVOPRINT2_CONTEXT_PRINT_MODE(), 1);
  // Created before the rendering so that it records what is logged meanwhile.
  ust_test::RecordingPrintLog log;
  EXPECT_EQ(rendere(), (std::vector<std::string>{
                           "/USt2A/Umsaetze/3003304: erstesFeld wechsel nichtFA",
                           "/USt2A/Umsaetze/3003305: keinWechsel nichtFA",
                           "/USt2A/UR/3007401: wechsel usb nichtFA",
                           "/USt2A/Allgemein/3000901: nichtFA",
                       }));
  EXPECT_TRUE(log.abLevel(3).empty());
}

// The fields are the same as in the preview test, yet the Kennzahl and Usb conditions no longer
// hold for them, while the year and the authenticated sending bring in fzdKeeu and sendAuth.
TEST_F(DruckLauf, Year2017AuthenticatedIsKEeUWithoutKennzahlenOrUsb) {
  erkl.zeitraum = "2017";
  anfrage.authentifiziert = true;
  anfrage.uebermittlungszeitpunkt = "20180110120000";
  global->setIntVariable(print2::getTAVOPRINT2_CONTEXT_PRINT_MODE(), 2);
  EXPECT_EQ(rendere(), (std::vector<std::string>{
                           "/USt2A/Umsaetze/3003304: fzdKeeu sendAuth nichtFA",
                           "/USt2A/Umsaetze/3003305: fzdKeeu sendAuth nichtFA",
                           "/USt2A/UR/3007401: fzdKeeu sendAuth nichtFA",
                           "/USt2A/Allgemein/3000901: fzdKeeu sendAuth nichtFA",
                       }));
  // Shows that the blanking was requested from the data itself, and that the conditions did not
  // fail for some other reason.
  EXPECT_TRUE(daten.sbKzUnterdrueckt);
}

TEST_F(DruckLauf, AnItemOfTheOldDataApiStopsTheRenderingAtTheUsbCondition) {
  FormatState s;
  auto dienst = ust_test::registriereDienst(s, &daten);
  // No attendants are given, so the exception can only come from the condition called in the field
  // action.
  Renderer renderer(s, {});
  renderer.setFeldAktion([](FormatState& st, const BaseIntrusivePtr<DataField>&) {
    print2::Bedingung_hatUSB().evaluate(st, nullptr);
  });
  BaseIntrusivePtr<DataField> alt(new DataField);
  EXPECT_THROW_MSG(renderer.render({LaufEinheit::block({LaufEinheit::feldEinheit(alt)})}),
                   print2::IllegalStateException,
                   "DataField scheint nicht vom Typ DataItemDataField zu sein!");
  // The frames opened for the block and the field must be taken down even when an exception passes
  // through render.
  EXPECT_EQ(s.getFrameCount(), 0u);
}

}  // namespace
}  // namespace tavo::ust
