/*
 * Checks the hooks called around iterations, forms, blocks and fields of a print run, which turn
 * field data into variables for the templates. The tests push a frame onto a FormatState, call a
 * hook and read the variables back from that frame's store or from the global one. A frame must be
 * pushed before a hook that writes locally; without it the hook logs an error and sets nothing.
 * RecordingPrintLog collects the log lines as pairs of level and text, so silent skips and
 * reported ones can be told apart. The last tests cover lookups that turn keys into display texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/tavoqor2/print/BasicIteratorAttendant.h"
#include "comp/tavoqor2/print/ErklIteratorAttendant.h"
#include "comp/tavoqor2/print/PropertyPublisherAttendant.h"
#include "host/print2/PrintVariables.h"
#include "tests/support/FakePrintDaten.h"
#include "tests/support/RecordingPrintLog.h"
#include "ust/print/UStGenericIteratorAttendant.h"

namespace tavo::print2 {
namespace {

using ust_test::FakePrintDaten;
using ust_test::FakePrintIdentifier;
using ust_test::PrintLogZeile;
using ust_test::RecordingPrintLog;

// Opens the inherited export mode to the tests, so that they can read it after beginIteration or
// set it directly without going through the component parameters.
class Publisher : public PropertyPublisherAttendant {
 public:
  std::int32_t modus() const { return exportModus; }
  void setModus(std::int32_t m) { exportModus = m; }
};

// Builds a field of the newer data API, the kind whose property map the publisher can read. The
// map is moved in, so the caller's argument is used up.
BaseIntrusivePtr<DataItemDataField> item(PropertyMap props) {
  BaseIntrusivePtr<DataItemDataField> f(new DataItemDataField);
  f->setKennung("/a/b");
  f->setProperties(std::move(props));
  return f;
}

// Runs the start-up sequence of an attendant, setParameters followed by beginIteration, and
// returns the resulting mode. A null parameter leaves the variable out, which is different from
// setting it to an empty string.
std::int32_t modusNach(const char* parameter) {
  Publisher p;
  SimplyTypedMap m;
  if (parameter != nullptr) m.setStringVariable("exportModus", parameter);
  p.setParameters(m);
  FormatState state;
  p.beginIteration(state, nullptr);
  return p.modus();
}

TEST(PropertyPublisherAttendant, ExportModeFromTheComponentParameter) {
  // Mode 1 is the default and also the fallback for an unknown word. The word MAPPING is matched
  // without regard to case but as a whole, so a trailing blank already leads back to mode 1.
  EXPECT_EQ(modusNach(nullptr), 1);
  EXPECT_EQ(modusNach("MAPPING"), 2);
  EXPECT_EQ(modusNach("mapping"), 2);
  EXPECT_EQ(modusNach("MaPpInG"), 2);
  EXPECT_EQ(modusNach("DURCHREICHEN"), 1);
  EXPECT_EQ(modusNach("MAPPING "), 1);
  EXPECT_EQ(modusNach(""), 1);
  Publisher p;
  SimplyTypedMap m;
  m.setIntVariable("exportModus", 2);  // not a string: not taken
  p.setParameters(m);
  FormatState state;
  p.beginIteration(state, nullptr);
  EXPECT_EQ(p.modus(), 1);
}

TEST(PropertyPublisherAttendant, ExportNames) {
  struct Case {
    std::int32_t modus;
    std::string property;
    bool gefunden;
    std::string name;
  };
  // Mode 1 passes any property name through unchanged. Mode 2 uses a fixed, case-sensitive mapping
  // and refuses names it does not know. Names that start with Index are composed: "Index2" becomes
  // "feld.index." followed by "2", and a bare "Index" leaves that tail empty.
  const Case cases[] = {
      {1, "Wert", true, "Wert"},
      {1, "Unbekannt", true, "Unbekannt"},
      {2, "Wert", true, "feld.wert"},
      {2, "Wertlaenge", true, "feld.wert.laenge"},
      {2, "Feldkennung", true, "feld.kennung"},
      {2, "KennzahlIgnoriert", true, "feld.kennzahlIgnoriert"},
      {2, "LfdNrVordruck", true, "feld.lfdnrvordruck"},
      {2, "Mzi", true, "feld.mzi"},
      {2, "Untersachbereich", true, "feld.untersachbereich"},
      {2, "AnzahlNachkommastellen", true, "feld.anzahlNachkommastellen"},
      {2, "Feldformat", true, "feld.feldformat.wird.nicht.exportiert"},
      {2, "ErsteSeiteFeld", true, "feld.ersteSeiteFeld.wird.nicht.exportiert"},
      {2, "Index2", true, "feld.index.2"},
      {2, "Index", true, "feld.index."},
      {2, "Unbekannt", false, ""},
      {2, "wert", false, ""},
  };
  for (const Case& c : cases) {
    Publisher p;
    p.setModus(c.modus);
    // Starts empty and must stay empty when the property is refused.
    std::string name;
    EXPECT_EQ(p.getExportName(c.property, name), c.gefunden) << c.property;
    EXPECT_EQ(name, c.name) << c.property;
  }
  // Created after the loop, so it records just the complaint about the invalid mode.
  RecordingPrintLog log;
  Publisher p;
  p.setModus(7);
  std::string name;
  EXPECT_FALSE(p.getExportName("Wert", name));
  EXPECT_EQ(log.zeilen, (std::vector<PrintLogZeile>{{4, "Unbekannter Exportmodus: 7"}}));
}

TEST(PropertyPublisherAttendant, PublishesEachTypedPropertyAndSkipsTheRest) {
  RecordingPrintLog log;
  Publisher p;
  p.setModus(2);
  FormatState state;
  // The publisher writes into the store of the innermost frame, which this push creates.
  auto lokal = state.pushFrame(FormatState::FrameKind::Feld);
  // Each property takes one of three ways. Strings, ints and unsigned values with a mapped name
  // are stored in their own type. "Neu" has no mapped name and is logged as an error. "Wertlaenge"
  // has one, but its double value is of a type that is not published, which gives a warning.
  p.beginField(state, nullptr,
               item({{"Wert", TypedValue::ofString("12")},
                     {"Neu", TypedValue::ofString("x")},
                     {"Index1", TypedValue::ofInt(3)},
                     {"Mzi", TypedValue::ofUnsigned(4u)},
                     {"Wertlaenge", TypedValue::ofDouble(2.0)}}));
  std::string wert;
  int index = 0;
  unsigned int mzi = 0;
  EXPECT_TRUE(lokal->getStringVariable("feld.wert", wert));
  EXPECT_EQ(wert, "12");
  EXPECT_TRUE(lokal->getIntVariable("feld.index.1", index));
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(lokal->getUnsignedVariable("feld.mzi", mzi));
  EXPECT_EQ(mzi, 4u);
  EXPECT_FALSE(lokal->hasVariable("feld.wert.laenge"));
  // Of the five properties three arrive; the count also shows that neither skipped one was stored
  // under some other name.
  EXPECT_EQ(lokal->getOwnVariables().size(), 3u);
  EXPECT_EQ(
      log.zeilen,
      (std::vector<PrintLogZeile>{
          {4,
           "Fehlende Information, worunter die Property [Neu] veroeffentlicht werden soll - wird ignoriert"},
          {3, "Property nicht exportiert: Wertlaenge"},
      }));
}

TEST(PropertyPublisherAttendant, ItemsOfTheOldDataApiAndAMissingLocalStoreAreLoggedAndSkipped) {
  const std::string kAlt =
      "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem neuen Data API "
      "benutzt werden!";
  RecordingPrintLog log;
  Publisher p;
  FormatState state;
  // No local store: nothing to publish into (and no store is dereferenced).
  p.beginField(state, nullptr, item({{"Wert", TypedValue::ofString("12")}}));
  auto lokal = state.pushFrame(FormatState::FrameKind::Feld);
  // A plain DataField, a data item without a property map and a null pointer are all answered with
  // the same message, so the log alone does not tell which of them occurred.
  BaseIntrusivePtr<DataField> alt(new DataField);
  p.beginField(state, nullptr, alt);
  BaseIntrusivePtr<DataItemDataField> ohneMap(new DataItemDataField);
  p.beginField(state, nullptr, ohneMap);
  p.beginField(state, nullptr, {});
  EXPECT_TRUE(lokal->getOwnVariables().empty());
  EXPECT_EQ(log.zeilen, (std::vector<PrintLogZeile>{
                            {4, "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch"},
                            {4, kAlt},
                            {4, kAlt},
                            {4, kAlt},
                        }));
}

TEST(BasicIteratorAttendant, UnitHooksSetTheirVariables) {
  RecordingPrintLog log;
  BasicIteratorAttendant a;
  FormatState state;
  // The instance is given the address of the template, and the hook reads the form's name through
  // it.
  FormatTemplate vorlage("neuerVordruck");
  FormatTemplateInstanceAbstract instanz(&vorlage);
  // Each hook is preceded by the push of its own frame. The frames stay nested, and every hook
  // writes into the newest one, which is why each value is read back from the store returned by
  // its push.
  auto vordruck = state.pushFrame(FormatState::FrameKind::Vordruck);
  a.beginVordruck(state, &instanz, 2);
  auto usb = state.pushFrame(FormatState::FrameKind::Untersachbereich);
  a.beginUntersachbereich(state, nullptr, 3);
  auto mzi = state.pushFrame(FormatState::FrameKind::MziBereich);
  a.beginMziBereich(state, nullptr, 4);
  auto block = state.pushFrame(FormatState::FrameKind::Block);
  a.beginBlock(state, nullptr);
  std::string text;
  int flag = 0;
  EXPECT_TRUE(vordruck->getStringVariable("vordrucknr", text));
  // The running numbers are stored as strings, so they have to be read with getStringVariable,
  // whereas the spacing flag is an int.
  EXPECT_EQ(text, "2");
  EXPECT_TRUE(vordruck->getStringVariable("vordruck.name", text));
  EXPECT_EQ(text, "neuerVordruck");
  EXPECT_TRUE(usb->getStringVariable("untersachbereich.aktuellerUSB", text));
  EXPECT_EQ(text, "3");
  EXPECT_TRUE(mzi->getStringVariable("mzibereich.aktuellerMZI", text));
  EXPECT_EQ(text, "4");
  EXPECT_TRUE(mzi->getIntVariable("setzeAbstandVorErstemFeld", flag));
  EXPECT_EQ(flag, 1);
  // A block sets the spacing flag and nothing else.
  EXPECT_EQ(block->getOwnVariables().size(), 1u);
  EXPECT_TRUE(block->getIntVariable("setzeAbstandVorErstemFeld", flag));
  EXPECT_TRUE(log.zeilen.empty());
}

TEST(BasicIteratorAttendant, WithoutLocalStoreTheHooksLogAndSetNothing) {
  RecordingPrintLog log;
  BasicIteratorAttendant a;
  FormatState state;
  BaseIntrusivePtr<DataField> f(new DataField);
  a.beginBlock(state, nullptr);
  a.beginField(state, nullptr, f);
  a.beginVordruck(state, nullptr, 1);
  a.beginUntersachbereich(state, nullptr, 1);
  a.beginMziBereich(state, nullptr, 1);
  const std::string kKein = "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch";
  const std::string kSpeicher =
      "Kann auf den Variablenspeicher mit Gueltigkeitsbereich 2 nicht zugreifen - wird ignoriert!";
  // Block and field hooks report that no local store exists, while the three others name the scope
  // by its number, 2. All five return normally.
  EXPECT_EQ(log.zeilen, (std::vector<PrintLogZeile>{
                            {4, kKein}, {4, kKein}, {4, kSpeicher}, {4, kSpeicher}, {4, kSpeicher}}));
  // Scope 1 is the global store. It has to stay empty: a missing local store must not make the
  // hooks write there instead.
  BaseIntrusivePtr<FormatStateVariables> global;
  state.getVariables(global, 1);
  EXPECT_TRUE(global->getOwnVariables().empty());
}

TEST(BasicIteratorAttendant, FieldWithoutServiceIsFormattedWithoutPrintData) {
  RecordingPrintLog log;
  BasicIteratorAttendant a;
  FormatState state;
  auto lokal = state.pushFrame(FormatState::FrameKind::Feld);
  BaseIntrusivePtr<DataField> f(new DataField);
  f->setKennung("/a/b");
  f->setWert("12345");
  f->setFeldformatName("GeldBetragMitCent");
  f->setNachkommastellen(2);
  // The raw value holds no decimal separator. With two decimal places "12345" becomes "123,45",
  // and this works without the data-set service, whose absence is merely logged.
  a.beginField(state, nullptr, f);
  std::string wert;
  EXPECT_TRUE(lokal->getStringVariable("feld.wert", wert));
  EXPECT_EQ(wert, "123,45");
  // The field carries no Kennzahl, so the variable that goes with it is not created either.
  EXPECT_FALSE(lokal->hasVariable("feld.kzwert"));
  // Filtered to level 2 and above to leave out the debug lines; two of those are checked one by
  // one below.
  EXPECT_EQ(
      log.abLevel(2),
      (std::vector<PrintLogZeile>{
          {4,
           "Kann Service DataSetServiceTavoData zum Zugriff auf TavoData nicht auffinden - wird ignoriert"},
          {4, "DataSetService nicht gefunden - wird ignoriert"},
      }));
  EXPECT_TRUE(log.enthaelt(1, "Kein Sachbereich fuer Feld mit ID=/a/b gesetzt"));
  EXPECT_TRUE(log.enthaelt(1, "Keine Kennzahl fuer Feld mit ID=/a/b gesetzt"));
}

TEST(ErklIteratorAttendant, KeepsTheLastSachbereich) {
  RecordingPrintLog log;
  ErklIteratorAttendant a;
  FormatState state;
  BaseIntrusivePtr<FormatStateVariables> global;
  state.getVariables(global, 1);
  BaseIntrusivePtr<DataField> mit(new DataField), ohne(new DataField);
  mit->setSachbereich("11");
  a.endField(state, nullptr, mit);
  // A field without a Sachbereich must not overwrite the remembered one. It does not log either:
  // the list below holds the line of the first call alone.
  a.endField(state, nullptr, ohne);
  std::string sb;
  EXPECT_TRUE(global->getStringVariable(getContext_KEY_LETZTER_SB(), sb));
  EXPECT_EQ(sb, "11");
  EXPECT_EQ(log.zeilen,
            (std::vector<PrintLogZeile>{{1, "Setze >" + getContext_KEY_LETZTER_SB() + "< auf >11<"}}));
}

TEST(UStGenericIteratorAttendant, CountsKennzahlFieldsAndDoesNothingWithoutGlobalStore) {
  ust::UStGenericIteratorAttendant a;
  FormatState state;
  BaseIntrusivePtr<FormatStateVariables> global;
  state.getVariables(global, 1);
  BaseIntrusivePtr<DataField> mit(new DataField), ohne(new DataField);
  mit->setKennzahl("81");
  int n = 0;
  {
    // ScopedFrame removes its frame at the closing brace, so each field gets a new local store, as
    // in a real iteration.
    ScopedFrame frame(state, FormatState::FrameKind::Feld);
    a.beginField(state, nullptr, ohne);
  }
  // A field without a Kennzahl does not even create the counter; a reader must expect it to be
  // absent until the first counted field.
  EXPECT_FALSE(global->getIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), n));
  // The counter goes 1, 2 although the local frame is discarded in between, because it lives in
  // the global store.
  for (int i = 1; i <= 2; ++i) {
    ScopedFrame frame(state, FormatState::FrameKind::Feld);
    a.beginField(state, nullptr, mit);
    EXPECT_TRUE(global->getIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), n));
    EXPECT_EQ(n, i);
  }

  RecordingPrintLog log;
  state.setGlobalVariables({});
  auto lokal = state.pushFrame(FormatState::FrameKind::Feld);
  a.beginField(state, nullptr, mit);
  // Without the global store the hook stops before it touches the local one.
  EXPECT_TRUE(lokal->getOwnVariables().empty());
  EXPECT_EQ(log.zeilen,
            (std::vector<PrintLogZeile>{
                {4,
                 "Kann auf den Variablenspeicher mit Gueltigkeitsbereich 1 nicht zugreifen - wird "
                 "ignoriert!"}}));
}

TEST(BasicIteratorAttendant, LegalFormTexts) {
  struct Case {
    const char* wert;
    const char* text;
  };
  // The key is read as a number, so the leading zero in "035" does no harm. It has to be numeric
  // throughout, as "3a" is rejected, and a value such as 99999999999, too large for a 32-bit int,
  // gives the unknown text instead of an exception.
  const Case cases[] = {
      {"035", "Gesellschaft mit beschränkter Haftung"},
      {"11", "Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz"},
      {"29", "Sonstige Personengesellschaft (z.B. Grundstücksgemeinschaft o.Ä.)"},
      {"33", "Kolonialgesellschaft"},
      {"72", "Öffentliche oder unter Staatsaufsicht stehende Sparkasse"},
      {"99", "Sonstige ausländische Rechtsform"},
      {"3a", "Schlüssel unbekannt"},
      {"18", "Schlüssel unbekannt"},
      {"", "Schlüssel unbekannt"},
      {"99999999999", "Schlüssel unbekannt"},
  };
  BasicIteratorAttendant a;
  for (const Case& c : cases) {
    BaseIntrusivePtr<DataField> f(new DataField);
    f->setWert(c.wert);
    EXPECT_EQ(a.getRechtsformText(f), c.text) << c.wert;
  }
}

TEST(BasicIteratorAttendant, ReligionTexts) {
  FakePrintDaten daten;
  // The free text is found in two steps: pfade leads from the bare number to the full path, and
  // the identifier with that path leads to the value.
  daten.add(FakePrintIdentifier("/USt2A/Person/0100422"), "Freie Gemeinde");
  daten.pfade["0100422"] = "/USt2A/Person/0100422";
  FormatState state;
  struct Case {
    const char* kennung;
    const char* wert;
    int vz;
    const char* text;
  };
  // The text depends on key and year. Key 24 is unknown in 2005, known from 2006 and spelled with
  // a capital in 2012, while key 06 is known in 2011 but not in 2015. Unlike the legal form, the
  // key is compared as text, so "1" is not "01". Key 10 is replaced by a free text if there is
  // one, taken from the field numbered 20 higher: 0100402 leads to 0100422. For 0100401 no such
  // text is stored, and the general word remains.
  const Case cases[] = {
      {"/x/0100401", "06", 2011, "evangelisch-uniert"},
      {"/x/0100401", "06", 2015, "Schlüssel unbekannt"},
      {"/x/0100401", "24", 2005, "Schlüssel unbekannt"},
      {"/x/0100401", "24", 2006, "jüdische Gemeinde Hamburg"},
      {"/x/0100401", "24", 2012, "Jüdische Gemeinde Hamburg"},
      {"/x/0100401", "20", 1999, "Schlüssel unbekannt"},
      {"/x/0100401", "20", 2000, "evangelisch-reformierte Kirche Bückeburg"},
      {"/x/0100401", "25", 2011, "Schlüssel unbekannt"},
      {"/x/0100401", "29", 2015, "Nordrhein-Westfalen: Israelitisch (jüdisch)"},
      {"/x/0100401", "01", 2011, "evangelisch-lutherisch"},
      {"/x/0100401", "01", 2012, "Evangelisch-lutherisch"},
      {"/x/0100401", "11", 2015, "nicht kirchensteuerpflichtig"},
      {"/x/0100401", "1", 2015, "Schlüssel unbekannt"},
      {"/x/0100401", "30", 2015, "Schlüssel unbekannt"},
      {"/x/0100402", "10", 2015, "Freie Gemeinde"},
      {"0100402", "10", 2011, "Freie Gemeinde"},
      {"/x/0100401", "10", 2015, "Sonstige"},
      {"/x/0100401", "10", 2011, "sonstige"},
      {"/x/0100410", "10", 2015, "Sonstige"},  // its free-text field 0100430 is not in the block
  };
  BasicIteratorAttendant a;
  RecordingPrintLog log;
  BaseIntrusivePtr<DataField> f(new DataField);
  f->setKennung("/x/0100401");
  f->setWert("01");
  // The service is needed even for a key such as 01 that has no free text; without it the result
  // is empty, not the unknown text.
  EXPECT_EQ(a.getReligionText(state, f, 2015), "");  // no data-set service
  state.registerService(DataSetServiceTavoDataImpl::getDataSetServiceName(),
                        new DataSetServiceTavoDataImpl(&daten));
  for (const Case& c : cases) {
    f->setKennung(c.kennung);
    f->setWert(c.wert);
    EXPECT_EQ(a.getReligionText(state, f, c.vz), c.text) << c.kennung << " " << c.wert << " " << c.vz;
  }
  // Drops the lines of the loop, so that the comparison sees a single call.
  log.zeilen.clear();
  f->setKennung("/x/0100402");
  f->setWert("10");
  a.getReligionText(state, f, 2015);
  EXPECT_EQ(log.zeilen, (std::vector<PrintLogZeile>{{1, "Veranlagerungszeitraum fuer Religion: 2015"},
                                                    {1, "Religionskey wird ersetzt"},
                                                    {1, "freieReligionField gelesen."}}));
}

}  // namespace
}  // namespace tavo::print2
