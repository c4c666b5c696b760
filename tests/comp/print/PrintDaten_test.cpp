/*
 * Pins down how PrintDaten joins a block of values, the meta data behind a validator, and the
 * host's request and parameters into one read-only view for printing. Small hand-written tables
 * stand for the meta data, so each kind of field has a known answer. Most tests fill the block,
 * build the view over the fixture's members and then compare both the answers and the recorded log
 * lines, because many fallbacks differ only in what they log. The remaining tests cover field
 * searches by path, meta values of the wrong type, a missing block, and the views through which
 * the fixations reach request and return.
 */
#include "comp/tavoqor2/print/PrintDaten.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "comp/tavoqor2/QORErklDaten.h"
#include "comp/tavoqor2/QORIdentifier.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/FakeDruckQuelle.h"
#include "tests/support/FakeMeta.h"
#include "tests/support/FakePrintDaten.h"
#include "tests/support/KleineMetaTabellen.h"
#include "tests/support/MetaValidator.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingPrintLog.h"

namespace ust_test {
namespace {

namespace rt = briselrules_35_0;
using tavo::qor2::PrintDaten;
using tavo::qor2::QORDaten;
using tavo::qor2::QORIdentifier;

// Fields of every kind the print data asks about, under one form level and
// one section, so that an identifier {1, 1} addresses them.
namespace druck_tabellen {
// Gives its field the Sachbereich "11" and the Kennzahl "110", which the tests read with the
// indices {1, 1}. Only the first field in the table below points here; the others have none.
const rt::MetaSbKzBeschreibung kKzSbKz[] = {{{-1, -1, -1, -1, -1}, "11", "110"}};
// Values and display texts belong together by position, and nullptr ends each list: "02" stands at
// position 1, as does its text "nein".
const char* const kJaNeinWerte[] = {"01", "02", nullptr};
const char* const kJaNeinTexte[] = {"ja", "nein", nullptr};
// One text more than there are values. The lists can no longer be paired, so this enumeration must
// give the value back with a log line, even for "02", which would have a text at its position.
const char* const kSchiefTexte[] = {"ja", "nein", "vielleicht", nullptr};
const rt::FormatParameterEnumeration kJaNein = {"", kJaNeinWerte, kJaNeinTexte, nullptr, nullptr, ""};
const rt::FormatParameterEnumeration kSchief = {"", kJaNeinWerte, kSchiefTexte, nullptr, nullptr, ""};
const char* const kOffeneWerte[] = {"eins", nullptr};
// An open enumeration lists values but has no display texts. Even its listed value "eins" must
// therefore answer empty.
const rt::FormatParameterOffeneEnumeration kOffen = {5, kOffeneWerte};

// clang-format off
const rt::MetaFeldBeschreibung kFelder[] = {
    {0, 0, nullptr, 0, nullptr, "7001", "/P/Allg/Kz", 1, 0, 0, &kleine_tabellen::kBetrag,
     "", "S1", "", 1, "1", 0, 0, "", "", 0, nullptr, 0, nullptr, 1, kKzSbKz},
    {1, 0, nullptr, 0, nullptr, "7002", "/P/Allg/Text", 1, 0, 1, &kleine_tabellen::kName,
     "", "", "", 0, "2", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {2, 0, nullptr, 0, nullptr, "7003", "/P/Allg/JaNein", 1, 0, 7, &kJaNein,
     "", "", "", 0, "3", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {3, 0, nullptr, 0, nullptr, "7004", "/P/Allg/Schief", 1, 0, 7, &kSchief,
     "", "", "", 0, "4", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {4, 0, nullptr, 0, nullptr, "7005", "/P/Allg/Offen", 1, 0, 8, &kOffen,
     "", "", "", 0, "5", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {5, 0, nullptr, 0, nullptr, "7006", "/P/Allg/Datum", 1, 0, 2, &kleine_tabellen::kDatum,
     "", "", "", 0, "6", 0, 0, "", "", 0, nullptr, 0, nullptr, 0, nullptr},
    {}};
// clang-format on
const rt::MetaFeldBeschreibung* const kFeldTabellen[] = {kFelder, nullptr};
// The form "/P" and its section "/P/Allg", which hold the fields above. An empty entry closes the
// list.
const rt::MetaContainerBeschreibung kContainer[] = {
    {"/P", 1, nullptr, -1, ""}, {"/P/Allg", 0, "", -1, ""}, {}};
}  // namespace druck_tabellen

// Builds a new data kind on each call over tables of static storage duration, so whatever it keeps
// of them stays valid for its whole life.
std::unique_ptr<rt::MetaDatenartVZApp> druckDatenart() {
  return std::make_unique<rt::MetaDatenartVZApp>(kKleinerKopf, druck_tabellen::kFeldTabellen, kKeineRegeln,
                                                 druck_tabellen::kContainer);
}

struct PrintDatenTest : ::testing::Test {
  // The order is needed: the validator takes the raw pointer from meta in its initializer, so meta
  // must be built first and destroyed last.
  std::unique_ptr<rt::MetaDatenartVZApp> meta = druckDatenart();
  MetaValidator validator{meta.get()};
  QORDaten block{"USt"};
  FakeRequest request;
  FakePrintParameter parameter;
  RecordingPrintLog log;

  // Each call makes a new view over the same fixture members. Block, request and parameter are
  // passed by address, and the getters hand out those very addresses, so a view must not outlive
  // the fixture.
  PrintDaten daten(int index = 0, int anzahl = 1) {
    return PrintDaten(&block, index, anzahl, &validator, &request, &parameter, "datei.pdf");
  }
};

TEST_F(PrintDatenTest, ValuesPathsAndIteratorComeFromTheBlock) {
  block.addWert(QORIdentifier("/P/Allg/Kz", {1, 1}), "12,00");
  block.addWert(QORIdentifier("/P/Allg/Text", {1, 1}), "Text");
  PrintDaten d = daten();

  EXPECT_EQ(d.getWert(QORIdentifier("/P/Allg/Kz", {1, 1})), "12,00");
  // The path has a value, but under the indices {1, 1}. Another index is another field, and a
  // field without a value reads as empty text, not as an error.
  EXPECT_EQ(d.getWert(QORIdentifier("/P/Allg/Kz", {1, 2})), "");
  // An identifier the block cannot read as its own answers empty.
  EXPECT_EQ(d.getWert(FakePrintIdentifier("/P/Allg/Kz")), "");
  // The path text is the block's own, and it can be asked for although the block holds no value at
  // {1, 3}.
  EXPECT_EQ(d.getFeldPfad(QORIdentifier("/P/Allg/Kz", {1, 3})),
            block.getFeldBezeichnung(QORIdentifier("/P/Allg/Kz", {1, 3})));

  // The caller owns the returned iterator, hence the unique_ptr.
  std::unique_ptr<tavo::plugin2::iface::IPrintDatenIterator> it(d.getDatenIterator());
  std::vector<std::string> gesehen;
  // The iterator stands on the first value from the start. While hasNext() holds, the current
  // entry can be read, and next() must come after the reading; calling it first would skip
  // "12,00".
  for (; it->hasNext(); it->next()) gesehen.push_back(it->getIdentifier()->getName() + "=" + it->getWert());
  EXPECT_EQ(gesehen, (std::vector<std::string>{"/P/Allg/Kz=12,00", "/P/Allg/Text=Text"}));
}

TEST_F(PrintDatenTest, FieldMetaDataAndTheFallbacksOfAnUnknownField) {
  PrintDaten d = daten();
  const QORIdentifier kz("/P/Allg/Kz", {1, 1});
  EXPECT_EQ(d.getKennzahl(kz), "110");
  EXPECT_EQ(d.getSachbereich(kz), "11");
  EXPECT_EQ(d.getFeldtyp(kz), "GeldBetragMitCent");
  EXPECT_EQ(d.getSonderdruck(kz), "S1");
  EXPECT_EQ(d.getNachkommastellen(kz), 2);
  EXPECT_TRUE(d.istErsteSeiteFeld(kz));
  EXPECT_EQ(d.getFormat(kz), "");

  const QORIdentifier text("/P/Allg/Text", {1, 1});
  EXPECT_EQ(d.getKennzahl(text), "");
  // The answer -1 means a known field whose format has no decimals. An unknown field answers 0
  // instead, as checked below, and a money amount answers 2.
  EXPECT_EQ(d.getNachkommastellen(text), -1);
  EXPECT_FALSE(d.istErsteSeiteFeld(text));
  EXPECT_EQ(d.getFormat(QORIdentifier("/P/Allg/Datum", {1, 1})), "TT.MM.JJJJ");
  EXPECT_TRUE(log.zeilen.empty());

  const QORIdentifier fremd("/P/Allg/Fremd", {1, 1});
  EXPECT_EQ(d.getKennzahl(fremd), "");
  EXPECT_EQ(d.getSachbereich(fremd), "");
  EXPECT_EQ(d.getFeldtyp(fremd), "");
  EXPECT_EQ(d.getSonderdruck(fremd), "");
  EXPECT_EQ(d.getFormat(fremd), "");
  EXPECT_EQ(d.getNachkommastellen(fremd), 0);
  EXPECT_FALSE(d.istErsteSeiteFeld(fremd));
  // Each of the seven getters asked about the unknown field logs its own line: nothing remembers
  // the failed lookup or merges the messages.
  EXPECT_EQ(log.zeilen, std::vector<PrintLogZeile>(
                            7, PrintLogZeile{3, "Meta-Informationen zum Feld /P/Allg/Fremd nicht gefunden"}));
  // Known or not, the answer is false. Both calls stand after the comparison of the log, so the
  // test leaves open whether they log.
  EXPECT_FALSE(d.istZusatzFeld(kz));
  EXPECT_FALSE(d.istZusatzFeld(fremd));
}

TEST_F(PrintDatenTest, BlankingEmptiesKennzahlAndSachbereichWithoutAskingTheMetaModel) {
  PrintDaten d = daten();
  const QORIdentifier kz("/P/Allg/Kz", {1, 1});
  d.setSbKzUnterdrueckt(true);
  const int vorher = validator.metaAufrufe;
  EXPECT_EQ(d.getKennzahl(kz), "");
  EXPECT_EQ(d.getSachbereich(kz), "");
  // An unknown field normally logs a line of level 3. Here it may not, because the blanking is
  // decided before the lookup.
  EXPECT_EQ(d.getKennzahl(QORIdentifier("/P/Allg/Fremd", {1, 1})), "");
  EXPECT_EQ(validator.metaAufrufe, vorher);
  EXPECT_TRUE(log.zeilen.empty());
  // The rest of the meta data is not blanked.
  EXPECT_EQ(d.getSonderdruck(kz), "S1");

  // The blanking is a mere switch and can be undone: the same object gives both values again.
  d.setSbKzUnterdrueckt(false);
  EXPECT_EQ(d.getKennzahl(kz), "110");
  EXPECT_EQ(d.getSachbereich(kz), "11");
}

TEST_F(PrintDatenTest, DisplayTextsOfEnumerationValues) {
  struct Case {
    const char* feld;
    const char* wert;
    const char* text;
    std::vector<PrintLogZeile> log;
  };
  // The fallbacks fall into two groups. The value itself comes back if it is not in the list
  // ("03"), if the lists do not match (7004), or if the field is unknown (9999). Empty text comes
  // back if the field has no enumeration with display texts (7005, 7002). A value that is just not
  // listed leaves no log line.
  const Case cases[] = {
      {"7003", "02", "nein", {}},
      {"7003", "01", "ja", {}},
      {"/P/Allg/JaNein", "02", "nein", {}},
      {"7003", "03", "03", {}},
      {"7003", "", "", {}},
      {"7004", "02", "02", {{3, "Oberflaechenwerte sind inkonsistent für Feld 7004"}}},
      {"7005", "eins", "", {{4, "Oberflaechenwerte konnte nicht bestimmt werden, Feldname: 7005"}}},
      {"7002", "x", "", {{4, "Oberflaechenwerte konnte nicht bestimmt werden, Feldname: 7002"}}},
      {"9999", "02", "02", {{3, "Meta-Informationen zum Feld 9999 nicht gefunden"}}},
  };
  PrintDaten d = daten();
  for (const Case& c : cases) {
    // Clearing the log for each case lets the expected lines be exactly those of this one call.
    log.zeilen.clear();
    EXPECT_EQ(d.getOberflaechenwert(c.feld, c.wert), c.text) << c.feld << " " << c.wert;
    EXPECT_EQ(log.zeilen, c.log) << c.feld << " " << c.wert;
  }
}

TEST_F(PrintDatenTest, FieldsByPathTakeTwoIndicesWithUniqueNames) {
  block.addWert(QORIdentifier("/P/Allg/Kz", {1, 1}), "5");
  block.addWert(QORIdentifier("/P/Allg/Text", {1, 1}), "T");
  block.addWert(QORIdentifier("/P/Allg/Text", {1, 1}, 3), "mit Usb");
  // Stored with three indices on purpose: with unique names the search asks for two, so this value
  // stays out of its reach although the path is right.
  block.addWert(QORIdentifier("/P/Allg/Datum", {1, 1, 1}), "drei Indizes");
  PrintDaten d = daten();

  EXPECT_TRUE(d.hatFeld("/P/Allg/Kz"));
  EXPECT_FALSE(d.hatFeld("/P/Allg/Datum"));
  EXPECT_FALSE(d.hatFeld("/X"));

  boost::shared_ptr<tavo::plugin2::iface::IPrintDatenIterator> it;
  ASSERT_TRUE(d.getFeldIterator("/P/Allg/Kz", it));
  // The iterator runs on to the end of the block's values.
  std::vector<std::string> werte;
  // The search only sets the starting point; a caller who wants one field must stop when the name
  // changes. The date is not seen because "/P/Allg/Datum" sorts before "/P/Allg/Kz".
  for (; it->hasNext(); it->next()) werte.push_back(it->getWert());
  EXPECT_EQ(werte, (std::vector<std::string>{"5", "T", "mit Usb"}));

  boost::shared_ptr<tavo::plugin2::iface::IPrintDatenIterator> unberuehrt(d.getDatenIterator());
  auto* vorher = unberuehrt.get();
  EXPECT_FALSE(d.getFeldIterator("/P/Allg/Datum", unberuehrt));
  // A failed search leaves the caller's iterator as it was, neither reset nor replaced. The return
  // value alone tells whether it was found.
  EXPECT_EQ(unberuehrt.get(), vorher);
}

// Without unique names the number of indices comes from the path: "/A/X/Betrag" has three slashes
// and is looked up as {1, 1, 1}. "/A" has one slash and "Betrag" none; both stay below the minimum
// of two indices and throw instead of answering false.
TEST_F(PrintDatenTest, FieldsByPathTakeOneIndexPerSlashWithoutUniqueNames) {
  auto mehrdeutig = mehrdeutigeDatenart();
  MetaValidator andere(mehrdeutig.get());
  block.addWert(QORIdentifier("/A/X/Betrag", {1, 1, 1}), "1");
  block.addWert(QORIdentifier("/A/Y/Betrag", {1, 1}), "2");
  PrintDaten d(&block, 0, 1, &andere, &request, &parameter, "d.pdf");

  EXPECT_FALSE(d.hatEindeutigeFeldnamen());
  EXPECT_TRUE(d.hatFeld("/A/X/Betrag"));
  // Two slashes give the indices {1, 1}, which the second value has too, but its name is longer.
  // The whole name must match, not just its beginning.
  EXPECT_FALSE(d.hatFeld("/A/Y"));
  boost::shared_ptr<tavo::plugin2::iface::IPrintDatenIterator> it;
  EXPECT_TRUE(d.getFeldIterator("/A/X/Betrag", it));
  EXPECT_EQ(it->getWert(), "1");
  EXPECT_THROW_MSG(d.hatFeld("/A"), std::invalid_argument, "Es sind immer mindestens zwei Indizes anzugeben");
  EXPECT_THROW(d.getFeldIterator("Betrag", it), std::invalid_argument);

  std::string pfad = "vorher";
  // This data kind resolves no such key. As with the iterator, the output argument keeps its old
  // content on failure.
  EXPECT_FALSE(d.getFeldnameZuKennung("X.Betrag", pfad));
  EXPECT_EQ(pfad, "vorher");
}

TEST_F(PrintDatenTest, FieldKeysToPaths) {
  PrintDaten d = daten();
  std::string pfad;
  EXPECT_TRUE(d.getFeldnameZuKennung("7001", pfad));
  EXPECT_EQ(pfad, "/P/Allg/Kz");
  pfad = "vorher";
  EXPECT_FALSE(d.getFeldnameZuKennung("9999", pfad));
  EXPECT_EQ(pfad, "vorher");
}

TEST_F(PrintDatenTest, FactsOfThePrintCall) {
  PrintDaten d = daten(2, 3);
  EXPECT_EQ(d.getIndex(), 2);
  EXPECT_EQ(d.getAnzahl(), 3);
  EXPECT_EQ(d.getDateiname(), "datei.pdf");
  EXPECT_EQ(d.getOptionen(), &request);
  EXPECT_EQ(d.getDruckParameter(), &parameter);
  EXPECT_EQ(d.getNutzdatenblock(), &block);
  const QORIdentifier id("/P/Allg/Kz", {1, 2}, 4);
  // The addresses are compared, not the texts: the getter returns a reference into the identifier,
  // which is valid only as long as that identifier lives.
  EXPECT_EQ(&d.getFeldname(id), &id.getName());

  // Without a block, values read as empty and searches as not found. The iterator is still a real
  // object that is at its end at once, so the usual loop needs no null check.
  PrintDaten ohne(nullptr, 0, 0, &validator, nullptr, nullptr, "");
  EXPECT_EQ(ohne.getNutzdatenblock(), nullptr);
  EXPECT_EQ(ohne.getWert(id), "");
  EXPECT_FALSE(ohne.hatFeld("/P/Allg/Kz"));
  std::unique_ptr<tavo::plugin2::iface::IPrintDatenIterator> it(ohne.getDatenIterator());
  EXPECT_FALSE(it->hasNext());
}

// A meta value of an unexpected type, or a missing one where a value is required, must leave the
// getter as bad_any_cast and not turn into a fallback that looks like real data.
TEST(PrintDatenFehler, MetaValuesOfTheWrongTypeThrowOut) {
  FakeMetaDatenart meta;
  FakeMetaFeld feld("/P/Allg/Roh", "/P/Allg/Roh", "Roh");
  meta.fuegeHinzu(feld);
  MetaValidator validator(&meta);
  QORDaten block;
  PrintDaten d(&block, 0, 1, &validator, nullptr, nullptr, "");
  const QORIdentifier id("/P/Allg/Roh", {1, 1});
  EXPECT_THROW(d.getFeldtyp(id), boost::bad_any_cast);
  EXPECT_THROW(d.getSonderdruck(id), boost::bad_any_cast);
  EXPECT_THROW(d.istErsteSeiteFeld(id), boost::bad_any_cast);
  // The data kind has no value for unique names.
  EXPECT_THROW(d.hatEindeutigeFeldnamen(), boost::bad_any_cast);
  // Without a value the fallbacks hold.
  EXPECT_EQ(d.getFormat(id), "");
  // The field itself is known, so a missing number of decimals gives -1, not the 0 of an unknown
  // field.
  EXPECT_EQ(d.getNachkommastellen(id), -1);
}

TEST_F(PrintDatenTest, TheFixationsSeeTheRequestAndTheReturn) {
  tavo::qor2::QORErklDaten erkl;
  erkl.setEmpfaengerId("F");
  erkl.setEmpfaenger("9198");
  erkl.setStNr("9198012345678");
  erkl.setZeitraum("2015");
  erkl.setOrdNrArt("S");
  erkl.setTeleNummer("T-1");
  erkl.setBescheid("ja");
  request.kennung = "200";
  request.vorgang = "send-Auth";
  request.authentifiziert = true;
  PrintDaten d(&erkl, 0, 1, &validator, &request, &parameter, "d.pdf");

  // The view of a return exists only if the block behind the print data is one. It must be checked
  // for null before use, since the same call on a plain block fails below.
  const tavo::qor2::IDruckErklDaten* sicht = tavo::qor2::getDruckErklDaten(&d);
  ASSERT_NE(sicht, nullptr);
  EXPECT_EQ(sicht->getEmpfaengerId(), "F");
  EXPECT_EQ(sicht->getEmpfaenger(), "9198");
  EXPECT_EQ(sicht->getStNr(), "9198012345678");
  EXPECT_EQ(sicht->getZeitraum(), "2015");
  EXPECT_EQ(sicht->getOrdNrArt(), "S");
  EXPECT_EQ(sicht->getTeleNummer(), "T-1");
  EXPECT_EQ(sicht->getBescheid(), "ja");

  // The fixations read the host's request itself.
  EXPECT_EQ(tavo::qor2::getDruckAnfrage(&d), &request);

  PrintDaten andererBlock(&block, 0, 1, &validator, &request, &parameter, "d.pdf");
  // A block that is no return shows only its recipient.
  EXPECT_NE(tavo::qor2::getDruckNutzdatenblock(&andererBlock), nullptr);
  EXPECT_EQ(tavo::qor2::getDruckErklDaten(&andererBlock), nullptr);

  // With neither request nor block, both views are null, so a fixation has to test each one before
  // reading from it.
  PrintDaten leer(nullptr, 0, 0, &validator, nullptr, nullptr, "");
  EXPECT_EQ(tavo::qor2::getDruckAnfrage(&leer), nullptr);
  EXPECT_EQ(tavo::qor2::getDruckNutzdatenblock(&leer), nullptr);
}

}  // namespace
}  // namespace ust_test
