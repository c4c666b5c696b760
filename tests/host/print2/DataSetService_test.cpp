/*
 * Checks how stored print data becomes the items a page description works with.
 * DataSetServiceTavoDataImpl builds an item per stored value, with meta data and a property map,
 * and finds it by Kennung or by path. Items set through setDataItem win in a look-up but do not
 * join the walk over all items. The last test reaches the service by name through FormatState, as
 * a fixation does when it exports a value.
 */
#include "host/print2/DataSetServiceTavoDataImpl.h"

#include <gtest/gtest.h>

#include "host/print2/FormatFixationExternalClass.h"
#include "tests/support/FakePrintDaten.h"

namespace tavo::print2 {
namespace {

using ust_test::FakePrintDaten;
using ust_test::FakePrintIdentifier;

// The display text starts with s: or i:, so comparing these maps checks the type of a property
// along with its value.
std::map<std::string, std::string> alsText(const PropertyMap& props) {
  std::map<std::string, std::string> out;
  for (const auto& [name, wert] : props) out[name] = wert.toDisplay();
  return out;
}

// Holds two values that differ on purpose: an amount with full meta data, and a tax number in row
// 2 with the third identifier argument 3 and little meta data. The entry in pfade lets the bare
// Kennung 3000601 lead to its path.
FakePrintDaten beispiel() {
  FakePrintDaten daten;
  FakePrintDaten::Meta zahl;
  zahl.kennzahl = "81";
  zahl.sachbereich = "11";
  zahl.feldtyp = "GeldBetragMitCent";
  zahl.nachkommastellen = 2;
  daten.add(FakePrintIdentifier("/USt2A/Lieferungen/3003304", {1, 1}), "12345", zahl);
  FakePrintDaten::Meta stnr;
  stnr.feldtyp = "Steuernummer";
  daten.add(FakePrintIdentifier("/UR/Allgemein/3000601", {1, 2}, 3), "2181508150");
  daten.meta["/UR/Allgemein/3000601"] = stnr;
  daten.pfade["3000601"] = "/UR/Allgemein/3000601";
  return daten;
}

TEST(DataSetService, BuildsItemsWithMetaDataAndProperties) {
  FakePrintDaten daten = beispiel();
  DataSetServiceTavoDataImpl service(&daten);
  auto items = service.getDataItems();
  // The items come in the order in which beispiel() added them, and the checks by index rely on
  // that.
  ASSERT_EQ(items.size(), 2u);

  const DataItemDataField& betrag = *items[0];
  EXPECT_EQ(betrag.getKennung(), "/USt2A/Lieferungen/3003304");
  EXPECT_EQ(betrag.getWert(), "12345");
  EXPECT_TRUE(betrag.hatKennzahl());
  EXPECT_EQ(betrag.getKennzahl(), "81");
  EXPECT_EQ(betrag.getSachbereich(), "11");
  EXPECT_EQ(betrag.getFeldformatName(), "GeldBetragMitCent");
  EXPECT_EQ(betrag.getNachkommastellen(), 2);
  EXPECT_EQ(betrag.getVordefinierterTyp(), "");
  EXPECT_FALSE(betrag.hatUntersachbereich());
  EXPECT_FALSE(betrag.hatMzi());
  ASSERT_NE(betrag.getProperties(), nullptr);
  // The whole map is compared, so an extra property fails too. Meta data that was not set appears
  // as empty text, and Wertlaenge is 5 for the five characters of 12345.
  const std::map<std::string, std::string> erwartet{
      {"Feldkennung", "s:/USt2A/Lieferungen/3003304"},
      {"Kennzahl", "s:81"},
      {"Sachbereich", "s:11"},
      {"Sonderdruck", "s:"},
      {"Format", "s:"},
      {"AnzahlNachkommastellen", "i:2"},
      {"Feldformat", "s:GeldBetragMitCent"},
      {"ErsteSeiteFeld", "s:false"},
      {"LfdNrVordruck", "i:1"},
      {"Wert", "s:12345"},
      {"Wertlaenge", "i:5"},
      {"Index1", "i:1"},
      {"Index2", "i:1"},
  };
  EXPECT_EQ(alsText(*betrag.getProperties()), erwartet);

  const DataItemDataField& stnr = *items[1];
  EXPECT_FALSE(stnr.hatKennzahl());
  EXPECT_FALSE(stnr.hatSachbereich());
  // The field type Steuernummer is also given as predefined type, while GeldBetragMitCent above
  // leaves that empty.
  EXPECT_EQ(stnr.getVordefinierterTyp(), "Steuernummer");
  EXPECT_TRUE(stnr.hatUntersachbereich());
  EXPECT_EQ(stnr.getUntersachbereich(), 3);
  EXPECT_EQ(alsText(*stnr.getProperties()).at("Untersachbereich"), "i:3");
  EXPECT_EQ(alsText(*stnr.getProperties()).at("Index2"), "i:2");

  // An item can also be made directly, without stored data; the last argument comes back as its
  // Mzi.
  auto zeile = service.erzeugeDataItem(FakePrintIdentifier("/USt2A/B/3007401", {1, 2}), "x", 2);
  EXPECT_TRUE(zeile->hatMzi());
  EXPECT_EQ(zeile->getMzi(), 2);
}

TEST(DataSetService, FindsItemsByKeyAndByPath) {
  FakePrintDaten daten = beispiel();
  DataSetServiceTavoDataImpl service(&daten);
  BaseIntrusivePtr<DataField> item;
  ASSERT_TRUE(service.getDataItem("3000601", item));
  EXPECT_EQ(item->getWert(), "2181508150");
  ASSERT_TRUE(service.getDataItem("/USt2A/Lieferungen/3003304", item));
  EXPECT_EQ(item->getWert(), "12345");
  // An unknown Kennung, an empty one and an unknown path each give false and do not throw.
  EXPECT_FALSE(service.getDataItem("0100422", item));
  EXPECT_FALSE(service.getDataItem("", item));
  EXPECT_FALSE(service.getDataItem("/gibt/es/nicht", item));
  // A service without print data is allowed and has no items.
  EXPECT_EQ(DataSetServiceTavoDataImpl(nullptr).getDataItems().size(), 0u);
}

TEST(DataSetService, ItemsTheEngineAddsComeFirst) {
  FakePrintDaten daten = beispiel();
  DataSetServiceTavoDataImpl service(&daten);
  BaseIntrusivePtr<DataField> eigenes(new DataField);
  eigenes->setWert("vom Engine");
  // This Kennung also exists in the print data, so the look-up below shows which of the two wins.
  // Comparing the pointers proves that the very same object comes back, not a copy.
  service.setDataItem("3000601", eigenes);
  service.setDataItem("TavoPrintDebugVariable.1", eigenes);
  BaseIntrusivePtr<DataField> item;
  ASSERT_TRUE(service.getDataItem("3000601", item));
  EXPECT_EQ(item.get(), eigenes.get());
  ASSERT_TRUE(service.getDataItem("TavoPrintDebugVariable.1", item));
  EXPECT_EQ(item.get(), eigenes.get());
  EXPECT_FALSE(service.getDataItem("TavoPrintDebugVariable.2", item));
  // The print data was asked only for the Kennung the engine does not know.
  EXPECT_EQ(daten.aufrufe, std::vector<std::string>{"getFeldnameZuKennung TavoPrintDebugVariable.2"});
  // Only the items the print data holds are walked.
  EXPECT_EQ(service.getDataItems().size(), 2u);
}

// Implements the two pure hooks with nothing in them, just to make the inherited exportDataField
// callable.
class Fixierung : public FormatFixationExternalClass {
 public:
  void evaluate(FormatState&, std::list<std::string>, SimplyTypedMap&, SimplyTypedMap&) override {}
  void finalize(FormatState&) override {}
};

TEST(FormatFixationExternalClass, ExportDataFieldCopiesAPresentValue) {
  FakePrintDaten daten = beispiel();
  FormatState state;
  Fixierung f;
  SimplyTypedMap exporte;
  // Without the service nothing can be exported.
  EXPECT_FALSE(f.exportDataField(state, "3000601", exporte, "export.stnr", true, ""));
  state.registerService(DataSetServiceTavoDataImpl::getDataSetServiceName(),
                        new DataSetServiceTavoDataImpl(&daten));
  // The last argument is put in front of the value, so "StNr " and 2181508150 give the text
  // checked below. A field without a value returns false and leaves no variable behind, not even
  // an empty one.
  EXPECT_TRUE(f.exportDataField(state, "3000601", exporte, "export.stnr", true, "StNr "));
  EXPECT_FALSE(f.exportDataField(state, "3002505", exporte, "export.telefon", true, ""));
  std::string wert;
  EXPECT_TRUE(exporte.getStringVariable("export.stnr", wert));
  EXPECT_EQ(wert, "StNr 2181508150");
  EXPECT_FALSE(exporte.hasVariable("export.telefon"));
}

}  // namespace
}  // namespace tavo::print2
