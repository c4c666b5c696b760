// The engine's rendering from a page description: a small template of our
// own over recording print classes shows what is created by name, the order
// of the hooks, fixation and conditions, the choice of alternatives and the
// trace; the faults of a template each give their German text.
#include "host/print2/VorlagenRenderer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/print2/PrintException.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FakePrintDaten.h"
#include "tests/support/Golden.h"
#include "tests/support/RecordingPrintKlassen.h"

namespace ust_test {
namespace {

using print2::VorlagenOptionen;
using print2::VorlagenRenderer;

// The recording classes write their calls into aufrufe, which therefore grows with each rendering
// within a test. GoogleTest builds a new fixture for each test, so nothing carries over from one
// to the next.
struct KleineVorlage : ::testing::Test {
  Aufrufe aufrufe;
  print2::ObjectFactory factory;
  FakePrintDaten daten;

  KleineVorlage() {
    registriereAufzeichnendeKlassen(factory, aufrufe);
    // The first index chooses the form, so {2, 1} belongs to a second form "A". For /A/x/2 the
    // second index is the MZI row. The extra 3 in the following line puts that value into
    // Untersachbereich 3.
    daten.add(FakePrintIdentifier("/A/x/1", {1, 1}), "gross");
    daten.add(FakePrintIdentifier("/A/x/1", {1, 2}, 3), "klein");
    daten.add(FakePrintIdentifier("/A/x/2", {1, 1}), "m1");
    daten.add(FakePrintIdentifier("/A/x/2", {1, 2}), "m2");
    daten.add(FakePrintIdentifier("/A/x/1", {2, 1}), "zwei");
  }
  // Returns the trace as text. The calls of the print classes are not part of the result; they
  // arrive in aufrufe as a side effect.
  std::string rendere(const std::string& vorlage, VorlagenOptionen optionen = {}) {
    std::ostringstream spur;
    VorlagenRenderer(factory, optionen).render(vorlage, &daten, spur);
    return spur.str();
  }
};

TEST_F(KleineVorlage, HooksConditionsAndFixationRunInTheEnginesOrder) {
  // Has to run before the comparison below, since the rendering is what fills aufrufe.
  expectGolden("kleine_vorlage.spur", rendere(testDatei("kleine_vorlage.xml")));
  // The fixation is evaluated before the iteration starts and finalized after everything else.
  // "Zweiter" precedes "Erster" because the renderer component of the template lists them that
  // way. The condition is asked between the begin and end hooks of a field, when the values set by
  // the begin hooks are in place. The placed box is rendered after the iteration has ended.
  EXPECT_EQ(aufrufe, (Aufrufe{
                         "TestFixierung evaluate export.a export.b f1=F",
                         "Zweiter beginIteration",
                         "Erster(1) beginIteration",
                         "Zweiter beginVordruck A 1",
                         "Erster(1) beginVordruck A 1",
                         "Zweiter beginBlock",
                         "Erster(1) beginBlock",
                         "Zweiter beginField gross",
                         "Erster(1) beginField gross",
                         "TestBedingung gross",
                         "Zweiter endField gross",
                         "Erster(1) endField gross",
                         "Zweiter beginUntersachbereich 3",
                         "Erster(1) beginUntersachbereich 3",
                         "Zweiter beginField klein",
                         "Erster(1) beginField klein",
                         "TestBedingung gross",
                         "Zweiter endField klein",
                         "Erster(1) endField klein",
                         "Zweiter endUntersachbereich 3",
                         "Erster(1) endUntersachbereich 3",
                         "Zweiter beginMziBereich 1",
                         "Erster(1) beginMziBereich 1",
                         "Zweiter beginField m1",
                         "Erster(1) beginField m1",
                         "TestBedingung gross",
                         "Zweiter endField m1",
                         "Erster(1) endField m1",
                         "Zweiter endMziBereich 1",
                         "Erster(1) endMziBereich 1",
                         "Zweiter beginMziBereich 2",
                         "Erster(1) beginMziBereich 2",
                         "Zweiter beginField m2",
                         "Erster(1) beginField m2",
                         "TestBedingung gross",
                         "Zweiter endField m2",
                         "Erster(1) endField m2",
                         "Zweiter endMziBereich 2",
                         "Erster(1) endMziBereich 2",
                         "Zweiter endBlock",
                         "Erster(1) endBlock",
                         "Zweiter endVordruck 1",
                         "Erster(1) endVordruck 1",
                         "Zweiter beginVordruck A 2",
                         "Erster(1) beginVordruck A 2",
                         "Zweiter beginBlock",
                         "Erster(1) beginBlock",
                         "Zweiter beginField zwei",
                         "Erster(1) beginField zwei",
                         "TestBedingung gross",
                         "Zweiter endField zwei",
                         "Erster(1) endField zwei",
                         "Zweiter endBlock",
                         "Erster(1) endBlock",
                         "Zweiter endVordruck 2",
                         "Erster(1) endVordruck 2",
                         "Zweiter endIteration",
                         "Erster(1) endIteration",
                         "TestKasten render",
                         "TestFixierung finalize",
                     }));
}

TEST_F(KleineVorlage, WithoutRendererComponentTheComponentsRunInTheirOrder) {
  VorlagenOptionen optionen;
  // Selects another configuration of the same template. With default options the engine takes
  // "swhersteller".
  optionen.konfiguration = "server";
  rendere(testDatei("kleine_vorlage.xml"), optionen);
  // Stops the test before the access to the second entry if too few calls were recorded.
  ASSERT_GE(aufrufe.size(), 2u);
  EXPECT_EQ(aufrufe[1], "Einziger beginIteration");
  EXPECT_EQ(aufrufe.back(), "TestFixierung finalize");
}

TEST_F(KleineVorlage, TheEngineSetsPrintModeAndFurtherGlobalsAndHandsOldItems) {
  VorlagenOptionen optionen;
  optionen.druckmodus = 3;
  optionen.globaleVariablen["tavo.betriebsmodus"] = "2";
  // Instances of this path are handed to the hooks as a plain DataField. The trace then shows the
  // type in place of the indices, while /A/x/1 keeps its indices.
  optionen.felderAlsDataField.insert("/A/x/2");
  const std::string spur = rendere(testDatei("kleine_vorlage.xml"), optionen);
  EXPECT_NE(spur.find("feld /A/x/2 (DataField)\n"), std::string::npos) << spur;
  EXPECT_NE(spur.find("feld /A/x/1 [1,1]\n"), std::string::npos) << spur;
  // The globals show where they change; the print mode is no change.
  EXPECT_EQ(spur.find("context.druckmodus"), std::string::npos) << spur;
}

// The units of the run data as the trace heads them, with their nesting.
std::vector<std::string> einheiten(const std::string& spur) {
  // Keeps the lines that head a unit and drops the rest of the trace, so that a test can compare
  // the grouping alone.
  std::vector<std::string> zeilen;
  std::istringstream in(spur);
  for (std::string z; std::getline(in, z);) {
    // Relies on every line holding something other than spaces, because the position found is
    // passed on to substr.
    const std::string text = z.substr(z.find_first_not_of(' '));
    for (const char* kopf : {"vordruck ", "block ", "mzi ", "untersachbereich ", "feld "}) {
      // rfind with position 0 tests for a prefix. The space at the end of each head keeps longer
      // words with the same start out. The line is stored with its indentation, since that shows
      // the nesting.
      if (text.rfind(kopf, 0) == 0) zeilen.push_back(z);
    }
  }
  return zeilen;
}

TEST_F(KleineVorlage, InstancesInAnyOrderGoToTheirFormRowAndUntersachbereich) {
  // Drops the values of the fixture so that the units come from the table below alone.
  daten.werte.clear();
  // The value -2 stands for no Untersachbereich, as the expected lines without "usb=" show.
  const struct {
    const char* pfad;
    std::vector<int> indizes;
    int usb;
  } werte[] = {
      {"/A/x/2", {2, 3}, -2}, {"/A/x/1", {2, 1}, -2}, {"/A/x/2", {1, 2}, -2},
      {"/A/x/2", {1, 1}, -2}, {"/A/x/1", {1, 5}, 4},  {"/A/x/1", {1, 6}, 4},
      {"/A/x/1", {1, 7}, -2}, {"/A/x/2", {2, 1}, -2}, {"/B/z/4", {3}, -2},
  };
  for (const auto& w : werte) daten.add(FakePrintIdentifier(w.pfad, w.indizes, w.usb), "w");
  // The input is shuffled, yet the units come out by form, then by Untersachbereich and row. The
  // first value, /A/x/2 with {2, 3}, ends up in row 3 of the second form. That form has no row 2,
  // because rows without a value are left out. Both values with 4 share one Untersachbereich, and
  // {1, 7} follows outside it. /B/z/4 has a single index, which is the form number, and its field
  // stands directly below the form.
  EXPECT_EQ(einheiten(rendere(testDatei("kleine_vorlage.xml"))), (std::vector<std::string>{
                                                                     "  vordruck A 1",
                                                                     "    block 10",
                                                                     "      untersachbereich 4",
                                                                     "        feld /A/x/1 [1,5] usb=4",
                                                                     "        feld /A/x/1 [1,6] usb=4",
                                                                     "      feld /A/x/1 [1,7]",
                                                                     "      mzi 1",
                                                                     "        feld /A/x/2 [1,1]",
                                                                     "      mzi 2",
                                                                     "        feld /A/x/2 [1,2]",
                                                                     "  vordruck A 2",
                                                                     "    block 10",
                                                                     "      feld /A/x/1 [2,1]",
                                                                     "      mzi 1",
                                                                     "        feld /A/x/2 [2,1]",
                                                                     "      mzi 3",
                                                                     "        feld /A/x/2 [2,3]",
                                                                     "  vordruck B 3",
                                                                     "    feld /B/z/4 [3]",
                                                                 }));
}

TEST_F(KleineVorlage, FaultsOfTheTemplateGiveTheirText) {
  const std::string gut = testDatei("kleine_vorlage.xml");
  // Makes a faulty template from the good one by replacing the first place where the text occurs.
  // If the template file changes and the text is gone, the expectation reports it, so a case
  // cannot quietly test the unchanged template. EXPECT is used because ASSERT would return without
  // a value, which a lambda returning a string does not allow.
  auto mit = [&](const std::string& alt, const std::string& neu) {
    std::string text = gut;
    const std::size_t pos = text.find(alt);
    EXPECT_NE(pos, std::string::npos) << alt;
    if (pos != std::string::npos) text.replace(pos, alt.size(), neu);
    return text;
  };
  // The root and 100 nested elements make 101 levels, one more than allowed. The XML itself is
  // well formed, so the depth limit is what refuses it.
  std::string tief = "<tavoprint>";
  for (int i = 0; i < 100; ++i) tief += "<b>";
  for (int i = 0; i < 100; ++i) tief += "</b>";
  tief += "</tavoprint>";
  struct Case {
    const char* name;
    std::string vorlage;
    std::string text;
  };
  // Begins with the quotation mark that closes the class name, so the cases append it directly to
  // the name.
  const std::string unbekannt = "\", die weder registriert noch eine Klasse der Druckumgebung ist";
  // The table goes from the XML itself to the meaning of the template. A DOCTYPE is refused at
  // column 10, right behind the keyword, whether it declares entities, nothing or an external DTD.
  // A class name that cannot be resolved gives one common text. A class that exists but is of the
  // wrong kind gives a text for the role it was meant to fill, as with TestBedingung used as a
  // component. The last case parses without fault and fails only when its condition is evaluated.
  const Case cases[] = {
      {"leer", "", "Die Seitenbeschreibung ist leer"},
      {"kein XML", "kein XML",
       "Die Seitenbeschreibung ist kein wohlgeformtes XML: invalid document structure (Zeile 1, Spalte 1)"},
      {"offenes Element", "<tavoprint>",
       "Die Seitenbeschreibung ist kein wohlgeformtes XML: input ended before all started tags were ended; "
       "last "
       "tag started is 'tavoprint' (Zeile 1, Spalte 12)"},
      {"DOCTYPE", "<!DOCTYPE tavoprint [<!ENTITY e \"x\">]><tavoprint>&e;</tavoprint>",
       "Die Seitenbeschreibung ist kein wohlgeformtes XML: invalid document structure (Zeile 1, Spalte 10)"},
      {"DOCTYPE ohne Deklarationen",
       "<!DOCTYPE tavoprint><tavoprint><konfigurationen><konfiguration "
       "name=\"swhersteller\"/></konfigurationen>"
       "</tavoprint>",
       "Die Seitenbeschreibung ist kein wohlgeformtes XML: invalid document structure (Zeile 1, Spalte 10)"},
      {"externe DTD", "<!DOCTYPE tavoprint SYSTEM \"/etc/passwd\"><tavoprint/>",
       "Die Seitenbeschreibung ist kein wohlgeformtes XML: invalid document structure (Zeile 1, Spalte 10)"},
      {"zu tief", tief, "Die Seitenbeschreibung ist tiefer als 100 Ebenen verschachtelt"},
      {"Wurzel", "<vorlage/>",
       "Das Wurzelelement der Seitenbeschreibung ist \"vorlage\", nicht \"tavoprint\""},
      {"Elementklasse", mit("\"XMLHaruDruckText\"", "\"XMLHaruDruckKurve\""),
       "Die Seitenbeschreibung nennt die Klasse \"XMLHaruDruckKurve" + unbekannt},
      {"Bedingung", mit("\"TestBedingung\"", "\"Bedingung_nie\""),
       "Die Seitenbeschreibung nennt die Klasse \"Bedingung_nie" + unbekannt},
      {"Komponente",
       mit("\"Zweiter\" klassenname=\"TestAttendant\"", "\"Zweiter\" klassenname=\"TestDienst\""),
       "Die Seitenbeschreibung nennt die Klasse \"TestDienst" + unbekannt},
      {"Fixierung", mit("\"TestFixierung\"", "\"Vorbereitung\""),
       "Die Seitenbeschreibung nennt die Klasse \"Vorbereitung" + unbekannt},
      {"Komponente ohne Hooks",
       mit("\"Zweiter\" klassenname=\"TestAttendant\"", "\"Zweiter\" klassenname=\"TestBedingung\""),
       "Die Komponente \"Zweiter\" der Klasse \"TestBedingung\" ist kein IteratorAttendant"},
      {"Bedingung ohne Bedingung", mit("auswerten=\"TestBedingung\"", "auswerten=\"TestKasten\""),
       "Die Klasse \"TestKasten\" ist keine Bedingung"},
      {"Fixierung ohne Fixierung", mit("\"TestFixierung\"", "\"TestKasten\""),
       "Die Klasse \"TestKasten\" ist keine Fixierung"},
      {"Element ohne Druck", mit("klassenname=\"TestKasten\"", "klassenname=\"TestBedingung\""),
       "Die Klasse \"TestBedingung\" ist kein Druckelement"},
      {"Konfiguration", mit("name=\"swhersteller\" typ", "name=\"andere\" typ"),
       "Die Seitenbeschreibung hat keine Konfiguration \"swhersteller\""},
      {"Renderer", mit("Zweiter,Erster", "Zweiter,Dritter"),
       "Der Renderer nennt die Komponente \"Dritter\", die die Konfiguration nicht hat"},
      {"Vorlage", mit("<ausgabe vorlageRef=\"kopf\">", "<ausgabe vorlageRef=\"fuss\">"),
       "Die Vorlage \"fuss\" ist in der Seitenbeschreibung nicht definiert"},
      {"Operation",
       mit("<bedingung auswerten=\"Bedingung_istWahr\"/>\n          <vorlage><HaruDruckText "
           "text=\"${k_gruss}",
           "<bedingung auswerten=\"Bedingung_arithmetisch\" wert1=\"1\" operation=\"plus\" wert2=\"2\"/>\n"
           "          <vorlage><HaruDruckText text=\"${k_gruss}"),
       "Unbekannte Operation \"plus\" in Bedingung_arithmetisch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream spur;
    // Each case gets a fresh renderer and trace but shares the factory and the data. The message
    // is compared as well as the type, since all these faults arrive as a PrintException and
    // differ only in their text.
    EXPECT_THROW_MSG(VorlagenRenderer(factory).render(c.vorlage, &daten, spur), print2::PrintException,
                     c.text);
  }
}

}  // namespace
}  // namespace ust_test
