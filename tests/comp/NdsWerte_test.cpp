// Values as the NDS writer writes them: creation dates and times whose
// parts lie outside their ranges are written as they stand, and values with
// tabs, line feeds and carriage returns come back unchanged from the NDS
// reader.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "comp/tavoqor2/ErklSteuerWriter.h"
#include "comp/tavoqor2/ErklaerungssteuerReader.h"
#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "tests/support/FakeMetaModell.h"
#include "tests/support/RecordingHost.h"
#include "util/Clock.h"

namespace {

using namespace tavo::qor2;
using ust_test::FakeCase;
using ust_test::FakeMetaModell;
using ust_test::HostFixture;

// Element names that meta() appends one by one to "/Vorsatzdat/Vorsatzdaten/", so spelling and
// case enter the field paths exactly as they stand here.
const char* const kVorsatzFelder[] = {"unterfallart", "ordNrArt", "vorgang",      "StNr",        "ID",
                                      "IDEhefrau",    "Zeitraum", "Erstelldatum", "Erstellzeit", "AbsName",
                                      "AbsStr",       "AbsPlz",   "AbsOrt"};

// The lambda fills the model on the first call; later calls return the same object. All tests
// share it through a non-const reference, so a test that changed it would change it for those that
// run afterwards.
FakeMetaModell& meta() {
  static FakeMetaModell m = [] {
    FakeMetaModell f;
    f.container("Vorsatzdat");
    f.container("USt2A");
    for (const char* name : kVorsatzFelder) f.feld(std::string("/Vorsatzdat/Vorsatzdaten/") + name);
    f.feld("/USt2A/Allgemeine_Angaben/3000601");
    // block() leaves this field unset; only the round trip of tabs and line ends fills it.
    f.feld("/USt2A/Allgemeine_Angaben/3000602");
    return f;
  }();
  return m;
}

const ErklSteuerWriter::Optionen kOptionen{{"Vorsatzdat", ""}};

// Makes a new block on each call, so a test can overwrite single values without touching another
// test's data.
std::shared_ptr<QORErklDaten> block() {
  auto b = std::make_shared<QORErklDaten>();
  b->setHeaderVersion("11");
  b->setNutzdatenTicket("N-1");
  b->setEmpfaengerId("F");
  b->setEmpfaenger("9198");
  b->setOrdNrArt("S");
  b->setUnterfallart("50");
  b->setVorgang("01");
  b->setStNr("9198011310010");
  b->setZeitraum("2015");
  b->setErstelldatum("20150305");
  b->setErstellzeit("130509");
  b->addWert(QORIdentifier("/USt2A/Allgemeine_Angaben/3000601", {1, 1}), "eins");
  return b;
}

// Writes `b` as the only block of a temporary case and puts the writer's result in `code`. The XML
// is returned by value because the case ends with this function. `b` stays shared with the caller,
// who can still compare it afterwards.
std::string schreibe(const std::shared_ptr<QORErklDaten>& b, std::int32_t& code) {
  FakeCase tavoCase;
  auto liste = std::make_unique<QORNutzdatenListe>();
  liste->add(b);
  tavoCase.setNutzdaten(liste.release());
  code = ErklSteuerWriter().writeNds(nullptr, &tavoCase, &meta(), kOptionen);
  return tavoCase.ndsXml;
}

// The block that the NDS reader makes of `nds`; null when it fails.
std::shared_ptr<const QORErklDaten> lese(const std::string& nds, std::int32_t& code, std::string& fehler) {
  // Held by shared_ptr because the returned pointer shares ownership of this case.
  auto gelesen = std::make_shared<FakeCase>(nds);
  ErklaerungssteuerReader reader(nullptr);
  code = reader.readNds(gelesen.get(), &meta());
  // Fetched before the checks below, so the caller has the text to print even when the result is
  // null.
  fehler = reader.getErrorText();
  const auto* liste = dynamic_cast<QORNutzdatenListe*>(gelesen->getNutzdaten());
  if (code != 0 || liste == nullptr || liste->size() != 1) return nullptr;
  const auto* b = dynamic_cast<const QORErklDaten*>(liste->at(0));
  if (b == nullptr) return nullptr;
  // The block stays alive as long as the case that holds it.
  return std::shared_ptr<const QORErklDaten>(gelesen, b);
}

// Returns the text between the first `start` and the next `ende` after it. With "<a>x</a>", "<a>"
// and "</a>", a is 0 and b is 4, so one character from position 3 is taken: "x". A missing mark
// gives "<fehlt>", which keeps an absent element apart from an empty one.
std::string zwischen(const std::string& text, const std::string& start, const std::string& ende) {
  const std::size_t a = text.find(start);
  if (a == std::string::npos) return "<fehlt>";
  const std::size_t b = text.find(ende, a + start.size());
  if (b == std::string::npos) return "<fehlt>";
  return text.substr(a + start.size(), b - a - start.size());
}

TEST(NdsWerte, CreationDatesAndTimesOutOfRangeAreWrittenAsTheyStand) {
  HostFixture host;
  // No expected value below contains this date or time, so a writer that fell back on the clock
  // would fail the comparison.
  tavo::util::ScopedClock uhr([] { return tavo::util::LocalTime{2016, 12, 31, 23, 59, 8, 7}; });
  // The first two members go into the block, the last two are what the XML must hold.
  struct Case {
    const char* datum;
    const char* zeit;
    const char* erstelldatum;
    const char* erstellzeit;
  };
  // Short input is filled with zeros: "2015" becomes "20150000" and "99" becomes "990000". A
  // single "1" counts as hour 01, not 10. Digits after a foreign character are dropped, so
  // "20$160420" gives "00200000".
  const Case cases[] = {
      {"20151399", "", "20151399", "000000"},       {"20150005", "", "20150005", "000000"},
      {"20151399", "130509", "20151399", "130509"}, {"2015", "", "20150000", "000000"},
      {"20$160420", "", "00200000", "000000"},      {"00200000", "000000", "00200000", "000000"},
      {"00000000", "", "00000000", "000000"},       {"20150305", "256199", "20150305", "256199"},
      {"20150305", "240000", "20150305", "240000"}, {"20151232", "99", "20151232", "990000"},
      {"20150305", "1", "20150305", "010000"},
  };
  for (const Case& c : cases) {
    auto b = block();
    b->setErstelldatum(c.datum);
    b->setErstellzeit(c.zeit);
    // Starts at -1 so that the 0 expected below must come from the writer.
    std::int32_t code = -1;
    const std::string nds = schreibe(b, code);
    ASSERT_EQ(code, 0) << c.datum << " " << c.zeit;
    EXPECT_EQ(zwischen(nds, "<Erstelldatum>", "</Erstelldatum>"), c.erstelldatum) << c.datum << " " << c.zeit;
    EXPECT_EQ(zwischen(nds, "<Erstellzeit>", "</Erstellzeit>"), c.erstellzeit) << c.datum << " " << c.zeit;

    // What was written reads back and is written the same way again.
    std::string fehler;
    const auto zurueck = lese(nds, code, fehler);
    ASSERT_NE(zurueck, nullptr) << c.datum << ": " << code << " " << fehler;
    EXPECT_EQ(zurueck->getErstelldatum(), c.erstelldatum) << c.datum;
    EXPECT_EQ(zurueck->getErstellzeit(), c.erstellzeit) << c.datum;
    // Copied because the block read back is const and schreibe() takes a mutable one. Comparing
    // the whole XML also covers the fields that the table does not vary.
    auto nochmal = std::make_shared<QORErklDaten>(*zurueck);
    EXPECT_EQ(schreibe(nochmal, code), nds) << c.datum;
    EXPECT_EQ(code, 0) << c.datum;
  }
  // The host outlives the loop, so this one check covers every row of the table.
  EXPECT_TRUE(host.logger.texts(4).empty());
}

TEST(NdsWerte, TabsLineFeedsAndCarriageReturnsComeBack) {
  HostFixture host;
  // An XML parser turns a raw "\r\n" or a lone "\r" into "\n", so these values survive only if the
  // writer escapes the carriage returns. The mixed and the whitespace-only values would also show
  // any trimming or merging.
  const std::string werte[] = {"a\tb", "a\nb", "a\rb", "a\r\nb", "\t\r\n \r\r\n\n\t", "\r", "x\r\n"};
  for (const std::string& wert : werte) {
    auto original = block();
    // The indices {2, 3} differ from the {1, 1} in block(), and the value is looked up under the
    // same pair after reading.
    original->addWert(QORIdentifier("/USt2A/Allgemeine_Angaben/3000602", {2, 3}), wert);
    original->setAbsName(wert);
    original->setAbsOrt("Ort" + wert);
    original->setCopyright(wert);
    original->setTeleNummer(wert);
    original->setProduktName(wert);
    original->setNutzdatenTicket(wert);
    original->setUnterfallart(wert);
    std::int32_t code = -1;
    const std::string nds = schreibe(original, code);
    ASSERT_EQ(code, 0);
    std::string fehler;
    const auto zurueck = lese(nds, code, fehler);
    ASSERT_NE(zurueck, nullptr) << code << " " << fehler << "\n" << nds;
    // Empty Vorsatz elements come back as empty values; compare what holds text.
    QORErklDaten::Werte erwartet = original->getWerte(), gelesen = zurueck->getWerte();
    // Both maps are copies, so erasing leaves the blocks as they are. erase() already returns the
    // next iterator, hence the loop header has no increment.
    for (auto* w : {&erwartet, &gelesen})
      for (auto it = w->begin(); it != w->end();) it = it->second.empty() ? w->erase(it) : std::next(it);
    // Compares keys as well as values, so an additional non-empty value from the reader fails too.
    EXPECT_EQ(gelesen, erwartet) << nds;
    EXPECT_EQ(zurueck->getWert(QORIdentifier("/USt2A/Allgemeine_Angaben/3000602", {2, 3})), wert);
    EXPECT_EQ(zurueck->getAbsName(), wert);
    EXPECT_EQ(zurueck->getAbsOrt(), "Ort" + wert);
    EXPECT_EQ(zurueck->getCopyright(), wert);
    EXPECT_EQ(zurueck->getTeleNummer(), wert);
    EXPECT_EQ(zurueck->getProduktName(), wert);
    EXPECT_EQ(zurueck->getNutzdatenTicket(), wert);
    EXPECT_EQ(zurueck->getUnterfallart(), wert);
  }
}

}  // namespace
