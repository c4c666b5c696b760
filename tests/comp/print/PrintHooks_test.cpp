// The field attendants as the print engine runs them: created by name
// through the factory, configured like the template's components, and called
// through the substitute's renderer over a block with two fields, an MZI row
// and one more field.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/tavoqor2/print/PropertyPublisherAttendant.h"
#include "host/print2/DataSetServiceTavoDataImpl.h"
#include "host/print2/ObjectFactory.h"
#include "host/print2/PrintVariables.h"
#include "host/print2/Renderer.h"
#include "tests/support/FakePrintDaten.h"
#include "tests/support/RecordingPrintLog.h"
#include "ust/print/UStGenericIteratorAttendant.h"

namespace tavo::print2 {
namespace {

using ust_test::FakePrintDaten;
using ust_test::FakePrintIdentifier;
using ust_test::RecordingPrintLog;
using Variablen = std::map<std::string, std::string>;

// Last in the renderer's list: keeps what each field's own frame holds at
// its end, and the Kennzahl counter of the global store.
class Mitschrift : public IteratorAttendant {
 public:
  // Copies the variables as display strings, because the field's frame does not outlast the field.
  // Level 2 is that frame and level 1 the global store; getOwnVariables() keeps inherited
  // variables out, so a missing entry means that the field itself did not set it.
  void endField(FormatState& state, void*, BaseIntrusivePtr<DataField> item) override {
    BaseIntrusivePtr<FormatStateVariables> lokal, global;
    state.getVariables(lokal, 2);
    state.getVariables(global, 1);
    Variablen v;
    for (const auto& [name, wert] : lokal->getOwnVariables()) v[name] = wert.toDisplay();
    // Keyed by Kennung, so a second field with the same one would overwrite the first. The counter
    // list below instead gets one entry per field, in the order of the walk.
    felder[item->getKennung()] = v;
    // The start value -1 cannot be mistaken for a count, which here begins at 1.
    int n = -1;
    global->getIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), n);
    zaehler.push_back(n);
  }
  std::map<std::string, Variablen> felder;
  std::vector<int> zaehler;
};

const char* const kA = "/USt2A/Umsaetze/3003304";
const char* const kB = "/USt2A/Umsaetze/3003305";
const char* const kC = "/USt2A/Berichtigung/3007401";
const char* const kD = "/USt2A/Umsaetze/3003306";

// Sets up data, service and factory once per test; render() then runs the attendants, and the
// tests read the recorder and the global store. A test that needs other data changes daten before
// it asks the service for items.
class PrintHooks : public ::testing::Test {
 protected:
  PrintHooks() {
    // The four fields differ in what they lack. The first has everything, the second no Kennzahl,
    // the third is a date of another Sachbereich, and the fourth has neither Kennzahl nor
    // Sachbereich.
    FakePrintDaten::Meta a;
    a.kennzahl = "81";
    a.sachbereich = "11";
    a.feldtyp = "GeldBetragMitCent";
    a.nachkommastellen = 2;
    daten.add(FakePrintIdentifier(kA), "123456", a);
    FakePrintDaten::Meta b;
    b.sachbereich = "11";
    b.feldtyp = "Zahl";
    b.nachkommastellen = 0;
    daten.add(FakePrintIdentifier(kB), "1234567", b);
    FakePrintDaten::Meta c;
    c.kennzahl = "22";
    c.sachbereich = "12";
    c.feldtyp = "Datum";
    // The format describes the stored value, not the printed one: "20150331" is read as JJJJMMTT
    // and printed as "31.03.2015".
    c.format = "JJJJMMTT";
    daten.add(FakePrintIdentifier(kC, {1, 1}), "20150331", c);
    FakePrintDaten::Meta d;
    d.feldtyp = "String";
    daten.add(FakePrintIdentifier(kD), "Muster", d);

    // The names must be those that create() is called with later, since the factory finds a class
    // by this text alone.
    factory.registerAllocator("PropertyPublisherAttendant", new ObjectAllocator<PropertyPublisherAttendant>);
    factory.registerAllocator("UStGenericIteratorAttendant",
                              new ObjectAllocator<ust::UStGenericIteratorAttendant>);
    service = new DataSetServiceTavoDataImpl(&daten);
    state.registerService(DataSetServiceTavoDataImpl::getDataSetServiceName(), service);
  }

  // Runs the walk with the template's component configuration; with the
  // template globals, the spacing variable is defined.
  void render(const char* exportModus, bool templateGlobals) {
    auto publisher = dynamicPtrCast<IteratorAttendant>(factory.create("PropertyPublisherAttendant"));
    auto main = dynamicPtrCast<IteratorAttendant>(factory.create("UStGenericIteratorAttendant"));
    // A name that creates another type gives an empty pointer after the cast. ASSERT leaves only
    // render(), not the test that called it, so further failures may follow this one.
    ASSERT_TRUE(publisher);
    ASSERT_TRUE(main);
    publisher->setName("PropertyPublisherAttendant");
    main->setName("MainIteratorAttendant");
    SimplyTypedMap parameter;
    // With nullptr the parameter is missing altogether, not empty; this is how the default mode of
    // the publisher is tested.
    if (exportModus != nullptr) parameter.setStringVariable("exportModus", exportModus);
    publisher->setParameters(parameter);

    BaseIntrusivePtr<FormatStateVariables> global;
    state.getVariables(global, 1);
    if (templateGlobals) global->setStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock", "2");
    // The order of the list counts: the recorder stands last, so that its endField sees what the
    // two attendants before it have written.
    Renderer renderer(state, {publisher, main, mitschrift});
    SimplyTypedMap exporte;
    exporte.setStringVariable("export.meta.veranlagungszeitraum", "2015");
    renderer.veroeffentlicheExporte(exporte);

    std::vector<LaufEinheit> feldEinheiten;
    auto items = service->getDataItems();
    ASSERT_EQ(items.size(), 4u);
    auto zeile = service->erzeugeDataItem(FakePrintIdentifier(kC, {1, 1}), "20150331", 1);
    using E = LaufEinheit;
    // The walk is field A, field B, an MZI area with one row of field C, then field D. items[2] is
    // left out because C takes part only as the row created above, which carries the number 1.
    renderer.render({E::block({E::feldEinheit(items[0]), E::feldEinheit(items[1]),
                               E::mziBereich(1, {E::feldEinheit(zeile)}), E::feldEinheit(items[3])})});
  }

  // Reads a text from the global store; a name that is not set there comes back as empty text.
  std::string global(const std::string& name) {
    BaseIntrusivePtr<FormatStateVariables> g;
    state.getVariables(g, 1);
    std::string wert;
    g->getStringVariable(name, wert);
    return wert;
  }

  // Declared first so that it is destroyed last: the service holds its address, and both state and
  // service are released before it.
  FakePrintDaten daten;
  ObjectFactory factory;
  FormatState state;
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  BaseIntrusivePtr<Mitschrift> mitschrift{new Mitschrift};
};

TEST_F(PrintHooks, MappingPublishesUnderFeldNamesAndTheFormattedValueWins) {
  RecordingPrintLog log;
  render("mapping", true);
  // The complete set of the first field: any further variable would fail the comparison too. The
  // raw value "123456" has two decimals and becomes "1.234,56", while the length 6 is that of the
  // raw value, not of the 8 printed characters.
  const Variablen a{
      {"feld.kennung", "s:/USt2A/Umsaetze/3003304"},
      {"feld.kennzahl", "s:81"},
      {"feld.sachbereich", "s:11"},
      {"feld.sonderdruck", "s:"},
      {"feld.format", "s:"},
      {"feld.anzahlNachkommastellen", "i:2"},
      {"feld.feldformat.wird.nicht.exportiert", "s:GeldBetragMitCent"},
      {"feld.ersteSeiteFeld.wird.nicht.exportiert", "s:false"},
      {"feld.lfdnrvordruck", "i:1"},
      {"feld.wert", "s:1.234,56"},
      {"feld.wert.laenge", "i:6"},
      {"feld.index.1", "i:1"},
      {"feld.index.2", "i:1"},
      {"feld.sbkey", "s:99"},
      {"feld.sb", "s:11"},
      {"feld.kz", "s:81"},
      {"feld.kzwert", "s:1.234,56"},
      {"haru.platzDavor", "s:2"},
  };
  EXPECT_EQ(mitschrift->felder[kA], a);

  const Variablen& b = mitschrift->felder[kB];
  EXPECT_EQ(b.at("feld.wert"), "s:1.234.567");
  EXPECT_EQ(b.at("feld.sbkey"), "s:99");
  EXPECT_EQ(b.count("haru.platzDavor"), 0u) << "second field of the block";
  // Without a Kennzahl these variables are absent rather than empty, and nothing is left over from
  // the field before, which had set them.
  EXPECT_EQ(b.count("feld.kz"), 0u);
  EXPECT_EQ(b.count("feld.kzwert"), 0u);
  EXPECT_EQ(b.count("feld.kennzahl"), 0u);

  const Variablen& c = mitschrift->felder[kC];
  EXPECT_EQ(c.at("haru.platzDavor"), "s:2") << "first field of the MZI area";
  EXPECT_EQ(c.at("feld.mzi"), "i:1");
  EXPECT_EQ(c.at("feld.wert"), "s:31.03.2015");
  EXPECT_EQ(c.at("feld.kz"), "s:22");
  EXPECT_EQ(c.at("feld.kzwert"), "s:");
  EXPECT_EQ(c.at("feld.sb"), "s:12");

  const Variablen& d = mitschrift->felder[kD];
  EXPECT_EQ(d.count("haru.platzDavor"), 0u) << "the block's flag stays reset after the MZI area";
  EXPECT_EQ(d.at("feld.wert"), "s:Muster");
  EXPECT_EQ(d.count("feld.sb"), 0u);

  // The counter goes up only at fields with a Kennzahl: A makes it 1, B leaves it, C makes it 2, D
  // leaves it.
  EXPECT_EQ(mitschrift->zaehler, (std::vector<int>{1, 1, 2, 2}));
  // C was the last field with a Sachbereich. D has none and must not clear the stored "12".
  EXPECT_EQ(global(getContext_KEY_LETZTER_SB()), "12");
  EXPECT_TRUE(log.abLevel(3).empty());
}

TEST_F(PrintHooks, PassThroughPublishesUnderThePropertyNames) {
  RecordingPrintLog log;
  render("DURCHREICHEN", true);
  const Variablen& a = mitschrift->felder[kA];
  EXPECT_EQ(a.at("Wert"), "s:123456");
  EXPECT_EQ(a.at("Feldkennung"), "s:/USt2A/Umsaetze/3003304");
  EXPECT_EQ(a.at("Index2"), "i:1");
  // The mode governs only the names used by the publisher. The formatted value is still set under
  // "feld.wert", next to the raw one under "Wert".
  EXPECT_EQ(a.at("feld.wert"), "s:1.234,56");
  EXPECT_EQ(a.count("feld.kennung"), 0u);
  EXPECT_EQ(a.at("haru.platzDavor"), "s:2");
  EXPECT_EQ(mitschrift->felder[kC].at("Mzi"), "i:1");
  EXPECT_EQ(mitschrift->zaehler, (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(PrintHooks, WithoutTemplateGlobalsTheSpacingDefaultsToFive) {
  RecordingPrintLog log;
  render(nullptr, false);
  EXPECT_EQ(mitschrift->felder[kA].at("haru.platzDavor"), "s:5");
  EXPECT_EQ(mitschrift->felder[kA].at("Wert"), "s:123456");  // no parameter: pass through
  EXPECT_EQ(mitschrift->felder[kB].count("haru.platzDavor"), 0u);
  EXPECT_EQ(mitschrift->felder[kC].at("haru.platzDavor"), "s:5");
  EXPECT_EQ(mitschrift->felder[kD].count("haru.platzDavor"), 0u);
  int hinweise = 0;
  for (const auto& z : log.zeilen) {
    if (z.text ==
        "Abstandswert nicht als Variable 'layout.pdf.zeilenabstand.erstesFeldImBlock' in der "
        "Seitenbeschreibung "
        "definiert - ignoriere und benutze Default: 5") {
      EXPECT_EQ(z.level, 1);
      ++hinweise;
    }
  }
  // The notice comes once for each place where spacing is due: at A, the first field of the block,
  // and at C, the first of the MZI area. B and D look up no spacing and so leave none.
  EXPECT_EQ(hinweise, 2);
}

TEST_F(PrintHooks, FieldLogLinesOfTheFirstField) {
  RecordingPrintLog log;
  render("MAPPING", true);
  std::vector<ust_test::PrintLogZeile> erste;
  // Collects the lines up to and including the first one that starts with "Setze >", which closes
  // the first field. The counter's line has no ">" after "Setze " and so does not end the loop
  // early.
  for (const auto& z : log.zeilen) {
    erste.push_back(z);
    if (z.text.rfind("Setze >", 0) == 0) break;
  }
  ASSERT_FALSE(erste.empty());
  // The first line carries a context ID that the test cannot know. It is therefore taken over from
  // the log and checked only by its beginning and by the field's Kennung, while the other four
  // lines must match exactly.
  const std::string kontext = erste.front().text;
  EXPECT_EQ(kontext.rfind("Befuellung des Contexts mit Context-ID=", 0), 0u);
  const std::vector<ust_test::PrintLogZeile> erwartet{
      {1, kontext},
      {1, "\tfeld.sb\t:\t11"},
      {1, "\tfeld.kz\t:\t81"},
      {1, "Setze " + getContext_KEY_FELDMITKZ_NUMMER() + " auf : 1"},
      {1, "Setze >" + getContext_KEY_LETZTER_SB() + "< auf >11<"},
  };
  EXPECT_EQ(erste, erwartet);
  EXPECT_NE(kontext.find("mit Werten aus Feld mit Kennung = /USt2A/Umsaetze/3003304"), std::string::npos);
}

TEST_F(PrintHooks, AValueTheFormatterCannotTakeApartLeavesTheRenderingUnchanged) {
  FakePrintDaten::Meta zahl;
  zahl.feldtyp = "Zahl";
  zahl.nachkommastellen = 0;
  // Replaces the four fields of the fixture. The service reads the print data when it is asked for
  // items, so it sees only the new one.
  daten.werte.clear();
  daten.add(FakePrintIdentifier("/USt2A/Umsaetze/3003399"), "", zahl);
  auto main = dynamicPtrCast<IteratorAttendant>(factory.create("UStGenericIteratorAttendant"));
  Renderer renderer(state, {main});
  auto items = service->getDataItems();
  ASSERT_EQ(items.size(), 1u);
  // Empty text in a number field makes the formatter throw std::out_of_range, and the renderer
  // must pass this on unchanged. The two checks after it show that the frames are nevertheless
  // taken down and that no current item remains.
  EXPECT_THROW(renderer.render({LaufEinheit::block({LaufEinheit::feldEinheit(items[0])})}),
               std::out_of_range);
  EXPECT_EQ(state.getFrameCount(), 0u);
  EXPECT_FALSE(service->getCurrentDataItem());
}

}  // namespace
}  // namespace tavo::print2
