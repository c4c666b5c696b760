// The VAT return's fixation over cases of 2015, 2016 and 2017: document
// type, blanking, the adviser's fields under their plain or ".ende" names,
// the signature date, and what it hands to the generic fixation.
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FakeDruckQuelle.h"
#include "tests/support/RecordingPrintLog.h"
#include "ust/print/UStVorbereitung.h"
#include "util/Version.h"

namespace tavo::ust {
namespace {

using print2::BaseIntrusivePtr;
using print2::FormatState;
using print2::FormatStateVariables;
using print2::SimplyTypedMap;
using ust_test::FakeDruckAnfrage;
using ust_test::FakeDruckBlock;
using ust_test::FakeDruckErklDaten;
using ust_test::FakeFixierungsDaten;
using ust_test::FakePrintParameter;
using ust_test::PrintLogZeile;
using ust_test::RecordingPrintLog;
using ust_test::textVon;
using Log = std::vector<PrintLogZeile>;

// The request, tax data, parameters, global store and state come from DruckFall and are shared by
// all runs within a test. Tests change them between runs and call lauf() again.
class UStVorbereitungTest : public ::testing::Test, public ust_test::DruckFall {
 protected:
  // Both values reappear in the export. The 13-digit number is looked up and printed as
  // 198/123/45678; the version "1, 2, 3, 4" is printed as 1.2.3, with blanks gone and the fourth
  // part dropped.
  UStVorbereitungTest() {
    parameter.steuernummern["9198012345678"] = "198/123/45678";
    global->setStringVariable("tavo.print.tavoPrintVersion", "1, 2, 3, 4");
  }
  // Fills the seven adviser fields in the order of kPlain and kWerte, then the signature date
  // 3002901. Field 3002602 is left out because it decides the document type and the adviser text;
  // tests set it themselves.
  void mitwirkung() {
    const char* const felder[][2] = {{"3002501", "Berater"}, {"3002502", "Bert"},      {"3002503", "Weg 1"},
                                     {"3002504", "Ort"},     {"3002506", "M-42"},      {"3002508", "frei"},
                                     {"3002509", "bk"},      {"3002901", "01.02.2016"}};
    for (const auto& f : felder) daten.feld(f[0], f[1]);
  }
  // Starts with a new object and an empty export map, so a name missing from the result was not
  // written by this run. Changes to the inputs, by contrast, carry over from one run to the next.
  SimplyTypedMap lauf() {
    SimplyTypedMap export_;
    UStVorbereitung().evaluate(state, {"x"}, fixierung, export_);
    return export_;
  }

  SimplyTypedMap fixierung = ust_test::vorlagenFixierung();
};

// Paired by position with kWerte: entry i here must be exported with value i there. Both lists
// have to keep the same length and order, as the loops take their bound from this one.
const char* const kPlain[] = {"export.mitwirkung.nachname",        "export.mitwirkung.vorname",
                              "export.mitwirkung.strasse",         "export.mitwirkung.ort",
                              "export.mitwirkung.mandantennummer", "export.mitwirkung.freitext",
                              "export.mitwirkung.bearbeiterk"};
const char* const kWerte[] = {"Berater", "Bert", "Weg 1", "Ort", "M-42", "frei", "bk"};

// For 2015 field 3002602 has no effect, even with the value 1: it is not so much as asked for, and
// neither adviser text nor end block appears. All adviser fields keep their plain names, and 2015
// is shortened to "15".
TEST_F(UStVorbereitungTest, Year2015PlainNamesNoDocumentType) {
  mitwirkung();
  daten.feld("3002602", "1");
  const SimplyTypedMap m = lauf();
  EXPECT_EQ(textVon(m, "export.dokument.typ"), "");
  EXPECT_FALSE(daten.gerufen("getFeldnameZuKennung 3002602"));
  EXPECT_FALSE(m.hasVariable("export.mitwirkung.berater"));
  EXPECT_FALSE(m.hasVariable("export.block103031.beschreibung.zusatz"));
  EXPECT_FALSE(m.hasVariable("export.mitwirkung.ende"));
  for (std::size_t i = 0; i < std::size(kPlain); ++i) {
    EXPECT_EQ(textVon(m, kPlain[i]), kWerte[i]);
    EXPECT_FALSE(m.hasVariable(std::string(kPlain[i]) + ".ende"));
  }
  EXPECT_EQ(textVon(m, "export.unterschriftendatum"), "01.02.2016");
  EXPECT_EQ(textVon(m, "export.meta.veranlagungszeitraum.kurzform"), "15");
  EXPECT_FALSE(daten.sbKzUnterdrueckt);
  // The plug-in's name reaches the programme version through the global store.
  std::unique_ptr<util::Version> version(util::createProductVersion());
  std::string name, pluginVersion;
  EXPECT_TRUE(global->getStringVariable("tavo.print.PluginName", name));
  EXPECT_TRUE(global->getStringVariable("tavo.print.PluginVersion", pluginVersion));
  EXPECT_EQ(name, "Zalbun_2015");
  EXPECT_EQ(pluginVersion, version->toString());
  // Only the beginning is compared, up to and including the blank after USt_2015; what follows is
  // left open. The failure message shows the whole text.
  const std::string programmversion = textVon(m, "export.meta.programmversion");
  EXPECT_EQ(programmversion.rfind("gedruckt mit Tavo-Print 1.2.3/USt_2015 ", 0), 0u) << programmversion;
  EXPECT_EQ(textVon(m, "steuernummer_oder_ordnungsbegriff_seite1"), "Steuernummer 198/123/45678");
  EXPECT_EQ(textVon(m, "export.block103031.beschreibung"), "Kurze Erklaerung.");
}

// Field 3002602 outranks authentication: the request is authenticated, yet the type is FZD and not
// KEeU. Its presence is enough for the type, while the value 0 keeps the adviser text away. The
// adviser fields move to their ".ende" names and are not exported twice.
TEST_F(UStVorbereitungTest, Year2017AdviserFieldGivesFZD) {
  mitwirkung();
  erkl.zeitraum = "2017";
  daten.feld("3002602", "0");
  anfrage.authentifiziert = true;
  const SimplyTypedMap m = lauf();
  EXPECT_EQ(textVon(m, "export.dokument.typ"), "FZD");
  EXPECT_TRUE(daten.sbKzUnterdrueckt);
  EXPECT_FALSE(m.hasVariable("export.mitwirkung.berater"));
  EXPECT_EQ(textVon(m, "export.block103031.beschreibung.zusatz"), "");
  EXPECT_EQ(textVon(m, "export.mitwirkung.ende"), "ja");
  for (std::size_t i = 0; i < std::size(kPlain); ++i) {
    EXPECT_EQ(textVon(m, std::string(kPlain[i]) + ".ende"), kWerte[i]) << kPlain[i];
    EXPECT_FALSE(m.hasVariable(kPlain[i]));
  }
  // The client number keeps its own name at the end of the form.
  EXPECT_EQ(textVon(m, "export.mitwirkung.mandantennummer.ende"), "M-42");
  EXPECT_EQ(textVon(m, "export.meta.veranlagungszeitraum.kurzform"), "17");
  // Authenticated: the long texts split into sentences, no signature date.
  erkl.bescheid = "1";
  // With sentences split off, the base name holds "-" and the sentences are numbered from 1. The
  // date stays away although mitwirkung() supplied field 3002901.
  const SimplyTypedMap lang = lauf();
  EXPECT_EQ(textVon(lang, "export.block103031.beschreibung"), "-");
  EXPECT_EQ(textVon(lang, "export.block103031.beschreibung.1"), "Ich versichere.");
  EXPECT_EQ(textVon(lang, "export.block103031.beschreibung.2"), "Die Angaben sind wahr.");
  EXPECT_FALSE(lang.hasVariable("export.unterschriftendatum"));
}

// The two effects of the field start in different years: the adviser text already in 2016, the
// type FZD and the end block in 2017.
TEST_F(UStVorbereitungTest, AdviserTextFrom2016WhenTheFieldIsOne) {
  for (const char* vz : {"2016", "2017"}) {
    // Built anew for each year so that nothing from the first run reaches the second. The data is
    // declared before the state that refers to it and is therefore destroyed after it.
    FakeFixierungsDaten d;
    d.anfrage = &anfrage;
    d.block = &erkl;
    d.feld("3002602", "1");
    FormatState s;
    ust_test::registriereDienst(s, &d);
    erkl.zeitraum = vz;
    SimplyTypedMap m;
    UStVorbereitung().evaluate(s, {}, fixierung, m);
    EXPECT_EQ(textVon(m, "export.mitwirkung.berater"), "Berater hat mitgewirkt") << vz;
    EXPECT_EQ(textVon(m, "export.dokument.typ"), std::string(vz) == "2016" ? "" : "FZD");
    // FZD without any adviser field still closes with the end block.
    EXPECT_EQ(m.hasVariable("export.mitwirkung.ende"), std::string(vz) == "2017");
  }
}

// Without field 3002602, authentication decides and gives KEeU. The additional text is read under
// a name with underscores and exported under one with dots. A signature date is supplied but must
// not be printed.
TEST_F(UStVorbereitungTest, Year2017AuthenticatedGivesKEeU) {
  erkl.zeitraum = "2017";
  anfrage.authentifiziert = true;
  fixierung.setStringVariable("block103031_beschreibung_zusatz", "Zusatz");
  daten.feld("3002901", "01.02.2018");
  SimplyTypedMap m = lauf();
  EXPECT_EQ(textVon(m, "export.dokument.typ"), "KEeU");
  EXPECT_TRUE(daten.sbKzUnterdrueckt);
  EXPECT_EQ(textVon(m, "export.block103031.beschreibung.zusatz"), "Zusatz");
  EXPECT_FALSE(m.hasVariable("export.mitwirkung.ende"));  // no adviser field exported
  EXPECT_FALSE(m.hasVariable("export.unterschriftendatum"));
  // One adviser field is enough to switch the end block on, and those without a value are not
  // exported. This differs from FZD, where the end block appears even without any of them.
  daten.feld("3002506", "M-42");
  m = lauf();
  EXPECT_EQ(textVon(m, "export.mitwirkung.mandantennummer.ende"), "M-42");
  EXPECT_FALSE(m.hasVariable("export.mitwirkung.freitext.ende"));
  EXPECT_EQ(textVon(m, "export.mitwirkung.ende"), "ja");
}

// A 2017 return that is neither authenticated nor has field 3002602 becomes KE and is laid out
// like earlier years, with plain names and a signature date.
TEST_F(UStVorbereitungTest, Year2017OtherwiseKEOrNone) {
  mitwirkung();
  erkl.zeitraum = "2017";
  SimplyTypedMap m = lauf();
  EXPECT_EQ(textVon(m, "export.dokument.typ"), "KE");
  EXPECT_FALSE(daten.sbKzUnterdrueckt);
  EXPECT_EQ(textVon(m, "export.mitwirkung.nachname"), "Berater");
  EXPECT_EQ(textVon(m, "export.unterschriftendatum"), "01.02.2016");
  EXPECT_EQ(textVon(m, "export.block103031.beschreibung.zusatz"), "");
  // The request to omit the type wins over authentication: where KEeU would be due, the type is
  // empty, the plain names stay, and sbKzUnterdrueckt remains false.
  anfrage.ohneDokumenttyp = true;
  anfrage.authentifiziert = true;
  m = lauf();
  EXPECT_EQ(textVon(m, "export.dokument.typ"), "");
  EXPECT_FALSE(daten.sbKzUnterdrueckt);
  EXPECT_EQ(textVon(m, "export.mitwirkung.nachname"), "Berater");
}

// Page 1 merely points to the later pages, and the number itself, 4711, is printed from page 2 on.
// The "_sb" variant is a single blank, not an empty text.
TEST_F(UStVorbereitungTest, OrdnungsbegriffCase) {
  erkl.ordNrArt = "O";
  erkl.stNr = "4711";
  const SimplyTypedMap m = lauf();
  EXPECT_EQ(textVon(m, "steuernummer_oder_ordnungsbegriff_seite1"), "Ordnungsbegriff siehe Seite 2 ff.");
  EXPECT_EQ(textVon(m, "steuernummer_oder_ordnungsbegriff_seite1_sb"), " ");
  EXPECT_EQ(textVon(m, "steuernummer_oder_ordnungsbegriff_seite2ff"), "Ordnungsbegriff 4711");
}

// Three obstacles end evaluate early, with an empty export and the exit trace still written: no
// service in the state, no request, and a block of an unexpected type. The first is passed over
// without an error line, the other two log one at level 4.
TEST_F(UStVorbereitungTest, GuardsTracesAndFailures) {
  RecordingPrintLog log;
  const PrintLogZeile ein{0, "{{ Einstieg >>tavo::ust::UStVorbereitung::evaluate<<"};
  const PrintLogZeile aus{0, "}} Ausstieg >>tavo::ust::UStVorbereitung::evaluate<<"};
  FormatState ohneDienst;
  SimplyTypedMap m;
  UStVorbereitung().evaluate(ohneDienst, {}, fixierung, m);
  EXPECT_EQ(log.zeilen, (Log{ein, aus}));
  log.zeilen.clear();
  daten.anfrage = nullptr;
  EXPECT_TRUE(lauf().empty());
  // Put back so that the next run gets past the request check and fails on the block alone.
  daten.anfrage = &anfrage;
  FakeDruckBlock block;
  daten.block = &block;
  EXPECT_TRUE(lauf().empty());
  EXPECT_EQ(
      log.zeilen,
      (Log{
          ein,
          {4,
           "Keine Steuerfalldaten vorhanden. Besteht eine TavoData Anbindung? Klasse nicht funktionsfaehig!"},
          aus,
          ein,
          {4, "Nutzdaten liegen in einem unerwarteten Format vor"},
          aus}));
  std::string name;
  // Expected although the runs so far all ended early, so storing the plug-in's name must not wait
  // for usable tax data.
  EXPECT_TRUE(global->getStringVariable("tavo.print.PluginName", name));

  daten.block = &erkl;
  // A bad year is not caught but reaches the caller. An empty one already fails the conversion to
  // a number; "2" converts, and the exception then comes from a later access beyond the end of the
  // text.
  erkl.zeitraum = "";
  EXPECT_THROW(lauf(), boost::bad_lexical_cast);
  erkl.zeitraum = "2";
  EXPECT_THROW(lauf(), std::out_of_range);

  // The two throwing runs may have left lines of their own, so the list is emptied before
  // finalize, which is expected to write its entry and exit traces and nothing else.
  log.zeilen.clear();
  UStVorbereitung().finalize(state);
  EXPECT_EQ(log.zeilen, (Log{{0, "{{ Einstieg >>tavo::ust::UStVorbereitung::finalize<<"},
                             {0, "}} Ausstieg >>tavo::ust::UStVorbereitung::finalize<<"}}));
}

}  // namespace
}  // namespace tavo::ust
