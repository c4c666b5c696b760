// The print data over the generated meta data of the VAT return 2015.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "comp/tavoqor2/QORErklDaten.h"
#include "comp/tavoqor2/QORIdentifier.h"
#include "comp/tavoqor2/print/PrintDaten.h"
#include "host/print2/DataSetServiceTavoDataImpl.h"
#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"
#include "tests/support/MetaValidator.h"
#include "tests/support/RecordingPrintLog.h"

namespace ust_test {
namespace {

using tavo::print2::DataItemDataField;
using tavo::print2::DataItemSetTavoData2;
using tavo::qor2::PrintDaten;
using tavo::qor2::QORErklDaten;
using tavo::qor2::QORIdentifier;

const char* const kKz110 = "/USt2A/Allgemeine_Angaben/3000601";
const char* const kSteuer19 = "/USt2A/Steuerpflichtige_Lieferungen_etc/3003304";
const char* const kErwerbe = "/UR/Innergemeinschaftliche_Erwerbe/3100901";
const char* const kVorgang = "/Vorsatzdat/Vorsatzdaten/vorgang";

// Flattens the typed properties into display strings such as "i:2" for an integer and "s:791" for
// a string, so one comparison covers both type and value. An item without properties gives an
// empty map, on which count() answers 0 and at() throws std::out_of_range.
std::map<std::string, std::string> eigenschaften(const DataItemDataField& item) {
  std::map<std::string, std::string> out;
  if (item.getProperties() == nullptr) return out;
  for (const auto& [name, wert] : *item.getProperties()) out[name] = wert.toDisplay();
  return out;
}

struct PrintDatenEchteMeta : ::testing::Test {
  // The member order matters: daten keeps company with block and validator by address, so both
  // must be built before it and destroyed after it. Request and print parameters are null here,
  // because these tests only ask about values and meta data.
  MetaValidator validator{tavo_50_2015::Meta_tavo_50_2015::getInstance()};
  QORErklDaten block;
  RecordingPrintLog log;
  PrintDaten daten{&block, 0, 1, &validator, nullptr, nullptr, "ust.pdf"};
};

TEST_F(PrintDatenEchteMeta, BlankingOfKennzahlAndSachbereich) {
  const QORIdentifier id(kKz110, {1, 1});
  EXPECT_EQ(daten.getKennzahl(id), "110");
  EXPECT_EQ(daten.getSachbereich(id), "11");

  daten.setSbKzUnterdrueckt(true);
  // The validator counts the calls for meta data. An unchanged count shows that the blanked
  // getters return before any lookup, instead of looking the field up and dropping the answer.
  const int vorher = validator.metaAufrufe;
  EXPECT_EQ(daten.getKennzahl(id), "");
  EXPECT_EQ(daten.getSachbereich(id), "");
  EXPECT_EQ(validator.metaAufrufe, vorher);

  daten.setSbKzUnterdrueckt(false);
  EXPECT_EQ(daten.getKennzahl(id), "110");
  EXPECT_EQ(daten.getSachbereich(id), "11");
  EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(PrintDatenEchteMeta, FormatsAndDecimalsOfTheReturnsFields) {
  EXPECT_TRUE(daten.hatEindeutigeFeldnamen());
  EXPECT_EQ(daten.getNachkommastellen(QORIdentifier(kSteuer19, {1, 1})), 2);
  EXPECT_EQ(daten.getFeldtyp(QORIdentifier(kSteuer19, {1, 1})), "GeldBetragMitCent");
  EXPECT_EQ(daten.getNachkommastellen(QORIdentifier(kErwerbe, {1, 1})), 0);
  // An empty Kennzahl with an empty log means that the field is known and simply has none. A field
  // missing from the meta data also answers empty, but logs a line of level 3.
  EXPECT_EQ(daten.getKennzahl(QORIdentifier(kSteuer19, {1, 1})), "");
  EXPECT_TRUE(log.zeilen.empty());

  std::string pfad;
  EXPECT_TRUE(daten.getFeldnameZuKennung("3000601", pfad));
  EXPECT_EQ(pfad, kKz110);
  EXPECT_FALSE(daten.getFeldnameZuKennung("3999999", pfad));
}

TEST_F(PrintDatenEchteMeta, EnumerationTextsOfTheOnlyEnumeration) {
  // The data kind's one enumeration has its value but no display text.
  EXPECT_EQ(daten.getOberflaechenwert("vorgang", "01"), "01");
  // The full path finds the same enumeration as the key "vorgang". The log line repeats the name
  // as the caller passed it, so the two calls leave two different lines.
  EXPECT_EQ(daten.getOberflaechenwert(kVorgang, "01"), "01");
  // This field is no enumeration, so the answer is empty and the log line has level 4. In the two
  // calls before, the enumeration exists but lacks its text, so the value "01" itself comes back
  // and the level is 3.
  EXPECT_EQ(daten.getOberflaechenwert("3003304", "5"), "");
  EXPECT_EQ(log.zeilen, (std::vector<PrintLogZeile>{
                            {3, "Oberflaechenwerte sind inkonsistent für Feld vorgang"},
                            {3, std::string("Oberflaechenwerte sind inkonsistent für Feld ") + kVorgang},
                            {4, "Oberflaechenwerte konnte nicht bestimmt werden, Feldname: 3003304"}}));
}

TEST_F(PrintDatenEchteMeta, UsbAndMziReachTheDataItems) {
  block.addWert(QORIdentifier(kSteuer19, {1, 1}), "1900,00");
  // The third argument, 2, is the Untersachbereich; it returns below as getUntersachbereich() and
  // as the property "i:2". The value before has none, and its item must not show one.
  block.addWert(QORIdentifier(kErwerbe, {1, 1}, 2), "100");
  tavo::print2::BaseIntrusivePtr<tavo::print2::DataSetServiceTavoDataImpl> service(
      new tavo::print2::DataSetServiceTavoDataImpl(&daten));

  auto items = service->getDataItems();
  // In identifier order: "/UR" sorts before "/USt2A".
  ASSERT_EQ(items.size(), 2u);
  const DataItemDataField& steuer = *items[1];
  EXPECT_EQ(steuer.getKennung(), kSteuer19);
  EXPECT_FALSE(steuer.hatKennzahl());
  EXPECT_FALSE(steuer.hatUntersachbereich());
  auto p = eigenschaften(steuer);
  EXPECT_EQ(p.at(DataItemSetTavoData2::getPropertyAnzahlnachkommastellen()), "i:2");
  // What an item does not have is left out of its properties altogether, not published as 0 or as
  // empty text. Readers must therefore test for presence before they use at().
  EXPECT_EQ(p.count(DataItemSetTavoData2::getPropertyUntersachbereich()), 0u);
  EXPECT_EQ(p.count(DataItemSetTavoData2::getPropertyMzi()), 0u);

  const DataItemDataField& erwerbe = *items[0];
  EXPECT_EQ(erwerbe.getKennung(), kErwerbe);
  EXPECT_EQ(erwerbe.getUntersachbereich(), 2);
  // The Kennzahl is found although the identifier carries an Untersachbereich. It appears both in
  // the item's getter and, below, among its properties.
  EXPECT_EQ(erwerbe.getKennzahl(), "791");
  EXPECT_EQ(erwerbe.getSachbereich(), "11");
  p = eigenschaften(erwerbe);
  EXPECT_EQ(p.at(DataItemSetTavoData2::getPropertyUntersachbereich()), "i:2");
  EXPECT_EQ(p.at(DataItemSetTavoData2::getPropertyKennzahl()), "s:791");
  EXPECT_EQ(p.at(DataItemSetTavoData2::getPropertySachbereich()), "s:11");

  // A row of a multi-line area: the engine numbers it; the meta data still
  // answers for the field.
  auto zeile = service->erzeugeDataItem(QORIdentifier(kErwerbe, {1, 1}, 2), "100", 1);
  // The last argument of erzeugeDataItem, 1, becomes the row number. It stands beside the
  // Untersachbereich 2 and does not replace it, so both properties are expected.
  EXPECT_TRUE(zeile->hatMzi());
  EXPECT_EQ(zeile->getMzi(), 1);
  p = eigenschaften(*zeile);
  EXPECT_EQ(p.at(DataItemSetTavoData2::getPropertyMzi()), "i:1");
  EXPECT_EQ(p.at(DataItemSetTavoData2::getPropertyUntersachbereich()), "i:2");
  EXPECT_EQ(p.at(DataItemSetTavoData2::getPropertyKennzahl()), "s:791");

  // Blanked, the items lose Kennzahl and Sachbereich, never the Usb.
  daten.setSbKzUnterdrueckt(true);
  // The item is created after the switch, because Kennzahl and Sachbereich are wanted as a newly
  // created item takes them. The items from before the switch are not asked again.
  auto blank = service->erzeugeDataItem(QORIdentifier(kErwerbe, {1, 1}, 2), "100", 1);
  EXPECT_FALSE(blank->hatKennzahl());
  EXPECT_FALSE(blank->hatSachbereich());
  p = eigenschaften(*blank);
  EXPECT_EQ(p.count(DataItemSetTavoData2::getPropertyKennzahl()), 0u);
  EXPECT_EQ(p.at(DataItemSetTavoData2::getPropertyUntersachbereich()), "i:2");
  // Neither a missing Kennzahl, nor an Untersachbereich, nor the blanking counts as a failed
  // lookup, so nothing may be logged on the whole way.
  EXPECT_TRUE(log.zeilen.empty());
}

}  // namespace
}  // namespace ust_test
