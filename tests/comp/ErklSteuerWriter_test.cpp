// The NDS writer: the golden text of a case with several forms, every
// failure with its code and line, the progress reports and a write -> read
// round trip through the NDS reader.
#include "comp/tavoqor2/ErklSteuerWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/tavoqor2/ErklaerungssteuerReader.h"
#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "tests/support/FakeMetaModell.h"
#include "tests/support/Golden.h"
#include "tests/support/RecordingHost.h"
#include "util/Clock.h"

namespace {

using namespace tavo::qor2;
using ust_test::FakeCase;
using ust_test::FakeMetaModell;
using ust_test::HostFixture;
using ust_test::LogLine;
using ust_test::ProgressCall;

// Registered in meta() below /Vorsatzdat/Vorsatzdaten/, the path under which the round trip
// expects Erstelldatum and Erstellzeit as values.
const char* const kVorsatzFelder[] = {"unterfallart", "ordNrArt", "vorgang",      "StNr",        "ID",
                                      "IDEhefrau",    "Zeitraum", "Erstelldatum", "Erstellzeit", "AbsName",
                                      "AbsStr",       "AbsPlz",   "AbsOrt"};

// Containers in the order Vorsatzdat, ZZ, USt2A, UR, Leer, AA: USt2A stands
// at position 2, AA at 5.
FakeMetaModell& meta() {
  // Built once and shared by the tests of this file, so a test must not change it. The order of
  // the container calls gives the position, counted from 0, that later appears in the form keys,
  // as in UR@3.
  static FakeMetaModell m = [] {
    FakeMetaModell f;
    f.container("Vorsatzdat");
    f.container("ZZ");
    f.container("USt2A");
    f.container("UR");
    f.container("Leer");
    f.container("AA");
    for (const char* name : kVorsatzFelder) f.feld(std::string("/Vorsatzdat/Vorsatzdaten/") + name);
    f.feld("/USt2A/Allgemeine_Angaben/3000601").setze("FormatKennzeichen", std::string("Betrag"));
    f.feld("/USt2A/Umsaetze/3003303").setze("FormatKennzeichen", std::string("N"));
    // The writer leaves a transient field out of the NDS, so its value 2166 from block() does not
    // come back in the round trip.
    f.feld("/USt2A/Nicht_zugeordnet/Bundesfinanzamtsnummer").setze("TransientField", true);
    f.feld("/UR/Anlage/4000001").setze("FormatKennzeichen", std::string(""));
    f.feld("/AA/Sonst/9000001");  // no format code: "C"
    // Taking the value away makes this field unusable for the writer, which must know whether a
    // field is transient; the failure table below relies on it.
    f.feld("/USt2A/Kaputt/3000999").entferne("TransientField");
    return f;
  }();
  return m;
}

// A declaration block with several forms, a delivered Usb -2 beside Usb 1,
// a transient field, and empty and absent Vorsatz fields.
std::shared_ptr<QORErklDaten> block() {
  // Returns a new block on each call, so a test can change its own without touching another's.
  auto b = std::make_shared<QORErklDaten>();
  b->setHeaderVersion("11");
  b->setNutzdatenTicket("N-1");
  b->setEmpfaengerId("F");
  b->setEmpfaenger("9198");
  b->setProduktName("P & S");
  b->setDatenLieferant("");
  b->addUntersachbereich("1");
  b->addUntersachbereich("-2");
  b->setOrdNrArt("S");
  b->setUnterfallart("50");
  b->setVorgang("01");
  // StNr absent, IDEhefrau empty: both left out.
  b->setID("ID1");
  b->setIDEhefrau("");
  b->setZeitraum("2015");
  // The date is set and Erstellzeit is not, so the time is filled up with zeros and the golden
  // text does not depend on the clock.
  b->setErstelldatum("20150305");
  b->setAbsName("Name <& Co>");
  b->setAbsPlz("");
  b->setAbsOrt("Ort");
  b->setCopyright("(c) \"x\"");
  b->setTeleNummer("X7K");
  b->setArtRueckuebermittlung("1");
  // The first index is the number of the form, the second the index within it: {1, 1} and {2, 1}
  // are the same field on forms 1 and 2.
  b->addWert(QORIdentifier("/USt2A/Allgemeine_Angaben/3000601", {1, 1}), "eins");
  b->addWert(QORIdentifier("/USt2A/Allgemeine_Angaben/3000601", {2, 1}), "zwei");
  b->addWert(QORIdentifier("/USt2A/Umsaetze/3003303", {1, 12}, 1), "u1");
  // A delivered -2 needs its own constant because -2 is already the key of values without a Usb;
  // otherwise this value would land among those.
  b->addWert(QORIdentifier("/USt2A/Umsaetze/3003303", {1, 3}, kGelieferteUsbMinus2), "u-2");
  b->addWert(QORIdentifier("/USt2A/Nicht_zugeordnet/Bundesfinanzamtsnummer", {1, 1}), "2166");
  b->addWert(QORIdentifier("/UR/Anlage/4000001", {3, 2}), "r");
  b->addWert(QORIdentifier("/AA/Sonst/9000001", {1, 5}), "aa");
  return b;
}

// release() gives up ownership, so the list is left to the case. Setting it is itself recorded as
// a call, hence the clearing at the end: afterwards calls holds what the writer did and nothing
// else.
void setzeListe(FakeCase& tavoCase, std::vector<std::shared_ptr<QORDaten>> bloecke) {
  auto liste = std::make_unique<QORNutzdatenListe>();
  for (auto& b : bloecke) liste->add(b);
  tavoCase.setNutzdaten(liste.release());
  tavoCase.calls.clear();
}

// Fulfils the interface without being a QORNutzdatenListe, so the writer has to notice the wrong
// type at run time.
class FremdeListe : public tavo::plugin2::iface::INutzdaten {
 public:
  void dump() const override {}
};

// USt2A has no entry and is written under its own name. The forms built with these options are
// still keyed by the container name, UR and not UR-Anlage.
const ErklSteuerWriter::Optionen kOptionen{{"Vorsatzdat", ""}, {"UR", "UR-Anlage"}};

TEST(ErklSteuerWriter, WritesTheGoldenNds) {
  HostFixture host;
  FakeCase tavoCase;
  setzeListe(tavoCase, {block()});
  ErklSteuerWriter writer;
  EXPECT_EQ(writer.writeNds(nullptr, &tavoCase, &meta(), kOptionen), 0);
  // The writer hands over its text in a single call and changes nothing else on the case.
  EXPECT_EQ(tavoCase.calls, std::vector<std::string>{"setNdsXml"});
  ust_test::expectGolden("nds_geschrieben.xml", tavoCase.ndsXml);
  // Forms: (none, USt2A, 1), (none, USt2A, 2), (none, UR, 3), (none, AA, 1),
  // then the delivered -2 and Usb 1.
  EXPECT_EQ(host.progress,
            (std::vector<ProgressCall>{
                {20, 0, 6}, {20, 1, 6}, {20, 2, 6}, {20, 3, 6}, {20, 4, 6}, {20, 5, 6}, {20, 6, 6}}));
  // The progress object has to be deleted exactly once, also when all went well.
  EXPECT_EQ(host.progressDeleted, 1);
  EXPECT_TRUE(host.logger.texts(4).empty());
}

TEST(ErklSteuerWriter, FormsAndTimestamps) {
  HostFixture host;
  ErklSteuerWriter writer;
  // Calls the grouping step directly, to check order and size of the forms before any text is
  // written.
  const auto vordrucke = writer.buildVordrucke(*block(), &meta(), kOptionen);
  std::vector<std::string> schluessel;
  for (const auto& v : vordrucke)
    schluessel.push_back(std::to_string(v.first.usb) + " " + v.first.container.name + "@" +
                         std::to_string(v.first.container.position) + " " + std::to_string(v.first.lfdNr) +
                         ": " + std::to_string(v.second.size()));
  // The delivered -2 is held as the smallest 32-bit number and so sorts before the values without
  // a Usb. Form 1 of USt2A counts two values, 3000601 and the transient one: grouping keeps
  // transient fields, and they drop out later, when writing. The sizes add up to the seven values
  // of block().
  EXPECT_EQ(schluessel,
            (std::vector<std::string>{"-2147483648 USt2A@2 1: 1", "-2 USt2A@2 1: 2", "-2 USt2A@2 2: 1",
                                      "-2 UR@3 3: 1", "-2 AA@5 1: 1", "1 USt2A@2 1: 1"}));

  struct Case {
    const char* datum;
    const char* zeit;
    const char* erwartet;
  };
  // Short values are filled up with zeros on the right: "1305" becomes 130500. No calendar check
  // follows, as "2015" becomes 20150000. In the last row the given time 101010 is ignored, because
  // without a date both parts come from the clock.
  const Case cases[] = {
      {"20150305", "", "<Erstelldatum>20150305</Erstelldatum>\r\n\t\t\t\t<Erstellzeit>000000</Erstellzeit>"},
      {"20150305", "1305",
       "<Erstelldatum>20150305</Erstelldatum>\r\n\t\t\t\t<Erstellzeit>130500</Erstellzeit>"},
      {"2015", "", "<Erstelldatum>20150000</Erstelldatum>\r\n\t\t\t\t<Erstellzeit>000000</Erstellzeit>"},
      // Without Erstelldatum the time of writing.
      {"", "101010", "<Erstelldatum>20161231</Erstelldatum>\r\n\t\t\t\t<Erstellzeit>235908</Erstellzeit>"},
  };
  // Holds the clock still until the end of the test; the last row alone depends on it.
  tavo::util::ScopedClock uhr([] { return tavo::util::LocalTime{2016, 12, 31, 23, 59, 8, 7}; });
  for (const Case& c : cases) {
    auto b = block();
    b->setErstelldatum(c.datum);
    b->setErstellzeit(c.zeit);
    FakeCase tavoCase;
    setzeListe(tavoCase, {b});
    ASSERT_EQ(writer.writeNds(nullptr, &tavoCase, &meta(), kOptionen), 0) << c.datum;
    EXPECT_NE(tavoCase.ndsXml.find(c.erwartet), std::string::npos) << c.datum << "\n" << tavoCase.ndsXml;
  }
}

TEST(ErklSteuerWriter, Failures) {
  struct Case {
    const char* name;
    // Prepares the case for one failure. It must leave calls empty, since the test takes any call
    // found afterwards as made by the writer.
    std::function<void(FakeCase&)> fall;
    std::int32_t code;
    // The log line without the common prefix, which the loop adds for the code 610301001 alone.
    const char* zeile;
  };
  const char* nds = "Fehler beim Schreiben der NDS-XML: ";
  // Two groups of failures: a list of the wrong type or size gives 610001001 before any writing,
  // while trouble with a single field or the date gives 610301001. "plain block" shows that the
  // base type QORDaten is not enough, although the list accepts it.
  const Case cases[] = {
      {"no list", [](FakeCase&) {}, 610001001, "Nutzdatenliste entspricht nicht dem richtigen Typ"},
      {"empty list", [](FakeCase& c) { setzeListe(c, {}); }, 610001001,
       "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste"},
      {"two blocks",
       [](FakeCase& c) {
         setzeListe(c, {block(), block()});
       },
       610001001, "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste"},
      {"plain block", [](FakeCase& c) { setzeListe(c, {std::make_shared<QORDaten>()}); }, 610001001,
       "Nutzdatenliste entspricht nicht dem richtigen Typ"},
      {"foreign list",
       [](FakeCase& c) {
         c.setNutzdaten(new FremdeListe);
         // Needed here because this row sets its list without setzeListe, which would otherwise
         // clear the recorded call.
         c.calls.clear();
       },
       610001001, "Nutzdatenliste entspricht nicht dem richtigen Typ"},
      {"three indices",
       [](FakeCase& c) {
         auto b = block();
         // An identifier must hold form number and index, so a third index cannot be placed and is
         // refused rather than dropped.
         b->addWert(QORIdentifier("/USt2A/Umsaetze/3003303", {1, 1, 1}), "x");
         setzeListe(c, {b});
       },
       610301001, "IIdentifier indices Größe != 2!"},
      {"unknown field",
       [](FakeCase& c) {
         auto b = block();
         b->addWert(QORIdentifier("/USt2A/x/9999999", {1, 1}), "x");
         setzeListe(c, {b});
       },
       610301001, "Metainformationen für Feld \"/USt2A/x/9999999\" nicht gefunden"},
      {"no TransientField",
       [](FakeCase& c) {
         auto b = block();
         b->addWert(QORIdentifier("/USt2A/Kaputt/3000999", {1, 1}), "x");
         setzeListe(c, {b});
       },
       610301001, "Nutzdatenfeld-Kennzeichen für Feld \"/USt2A/Kaputt/3000999\" nicht gefunden"},
      {"unreadable Erstelldatum",
       [](FakeCase& c) {
         auto b = block();
         // Letters are refused, whereas a date that is merely too short is filled up, as
         // FormsAndTimestamps shows with "2015".
         b->setErstelldatum("Mrz2015");
         setzeListe(c, {b});
       },
       610301001, "Erstellzeit ist falsch und kann im ErklSteuerWriter nicht geparst werden"},
  };
  for (const Case& c : cases) {
    HostFixture host;
    FakeCase tavoCase;
    c.fall(tavoCase);
    ErklSteuerWriter writer;
    EXPECT_EQ(writer.writeNds(nullptr, &tavoCase, &meta(), kOptionen), c.code) << c.name;
    // After a failure the case must not receive a partial NDS.
    EXPECT_TRUE(tavoCase.calls.empty()) << c.name;
    const std::string zeile = (c.code == 610301001 ? std::string(nds) : std::string()) + c.zeile;
    // Compares the whole log, so a failure reported twice or on a second level would show.
    EXPECT_EQ(host.logger.lines(), (std::vector<LogLine>{{4, zeile}})) << c.name;
    EXPECT_LE(host.progressDeleted, 1) << c.name;
    // Once progress was reported, its object must have been deleted exactly once. For failures
    // before the first report the limit of one above is all that counts.
    EXPECT_EQ(host.progressDeleted, static_cast<int>(host.progress.empty() ? host.progressDeleted : 1))
        << c.name;
  }
}

TEST(ErklSteuerWriter, FormatAndFieldHelpers) {
  ust_test::FakeModellFeld feld("/A/B/1");
  struct Case {
    const char* kennzeichen;  // nullptr: no value
    const char* format;
  };
  // A missing value and an empty one differ: the first gives "C", the second stays empty.
  // Otherwise the first letter counts, so "Betrag" and "BT" both give "B".
  const Case cases[] = {{nullptr, "C"}, {"", ""}, {"N", "N"}, {"Betrag", "B"}, {"Datum", "D"}, {"BT", "B"}};
  for (const Case& c : cases) {
    if (c.kennzeichen == nullptr)
      feld.entferne("FormatKennzeichen");
    else
      feld.setze("FormatKennzeichen", std::string(c.kennzeichen));
    EXPECT_EQ(ErklSteuerWriter::formatKennzeichen(feld), c.format);
  }
  EXPECT_EQ(
      ErklSteuerWriter::findMetaFeld(&meta(), QORIdentifier("/USt2A/Allgemeine_Angaben/3000601", {1, 1}))
          ->getName(),
      "3000601");
  // Another path that ends in the same number is not that field.
  try {
    // The lookup must compare the whole path. A match on the number alone would return the field
    // found just above.
    ErklSteuerWriter::findMetaFeld(&meta(), QORIdentifier("/X/Y/3000601", {1, 1}));
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Metainformationen für Feld \"/X/Y/3000601\" nicht gefunden");
  }
}

// A JEB case with the given fields, as the service reads it before writing.
std::string jebFall(const std::string& felder) {
  // The given text is inserted as it stands, so it must be well-formed XML; it follows the Vorsatz
  // inside the declaration.
  return "<Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>T</NutzdatenTicket>"
         "<Empfaenger id=\"F\">9198</Empfaenger></NutzdatenHeader><Nutzdaten>"
         "<Jahressteuererklaerung version=\"2\"><Vorsatz unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\">"
         "<StNr>1</StNr><Zeitraum>2015</Zeitraum><Erstelldatum>20150305</Erstelldatum>"
         "<Erstellzeit>101112</Erstellzeit></Vorsatz>" +
         felder + "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";
}

// Counts matches starting at any position; teil must not be empty, or every position would count.
std::size_t anzahl(const std::string& text, const std::string& teil) {
  std::size_t n = 0;
  for (auto pos = text.find(teil); pos != std::string::npos; pos = text.find(teil, pos + 1)) ++n;
  return n;
}

// A number that only ends like a known field is not that field: its value
// is an unknown field for the writer, as it was for the reader, and never
// takes the known field's place in the NDS.
TEST(ErklSteuerWriter, OnlyAFieldsOwnPathStandsForThatField) {
  // Each ends in 3000601, but the known field has the path /USt2A/Allgemeine_Angaben/3000601. The
  // variants get it wrong in different places: a wrong container, the wrong group in the right
  // container, no group, a doubled slash, or the bare number.
  const char* const fremde[] = {"x/3000601", "301110//3000601", "/UR/Foo/3000601", "/USt2A/Umsaetze/3000601",
                                "/3000601",  "3000601"};
  for (const char* pfad : fremde) {
    // Beside the real field a loose lookup could pass the foreign value off as a second value of
    // that field; alone, it could take its place unnoticed. Both must fail.
    for (bool nebenEchtem : {false, true}) {
      SCOPED_TRACE(std::string(pfad) + (nebenEchtem ? " beside the real field" : " alone"));
      HostFixture host;
      auto b = nebenEchtem ? block() : std::make_shared<QORErklDaten>();
      b->addWert(QORIdentifier(pfad, {1, 1}), "fremd");
      FakeCase tavoCase;
      setzeListe(tavoCase, {b});
      EXPECT_EQ(ErklSteuerWriter().writeNds(nullptr, &tavoCase, &meta(), kOptionen), 610301001);
      EXPECT_TRUE(tavoCase.calls.empty());
      EXPECT_EQ(
          host.logger.lines(),
          (std::vector<LogLine>{{4, std::string("Fehler beim Schreiben der NDS-XML: Metainformationen für "
                                                "Feld \"") +
                                        pfad + "\" nicht gefunden"}}));
    }
  }

  // The same numbers as the reader takes them from a case: warned as
  // unknown, stored under their own text, and refused by the writer.
  for (const char* nr : {"x/3000601", "301110//3000601", "/UR/Foo/3000601"}) {
    for (bool nebenEchtem : {false, true}) {
      SCOPED_TRACE(std::string(nr) + (nebenEchtem ? " read beside the real field" : " read alone"));
      HostFixture host;
      FakeCase tavoCase(jebFall(
          (nebenEchtem ? std::string("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"echt\"/>") : "") +
          "<Feld nr=\"" + nr + "\" lfdNr=\"1\" index=\"1\" wert=\"fremd\"/>"));
      ErklaerungssteuerReader reader(nullptr);
      ASSERT_EQ(reader.readJeb(&tavoCase, &meta()), 0) << reader.getErrorText();
      // Reading leaves its own calls on the case, and these must not be taken for the writer's.
      tavoCase.calls.clear();
      EXPECT_EQ(ErklSteuerWriter().writeNds(nullptr, &tavoCase, &meta(), kOptionen), 610301001);
      EXPECT_TRUE(tavoCase.calls.empty());
      EXPECT_EQ(
          host.logger.texts(4),
          std::vector<std::string>{std::string("Fehler beim Schreiben der NDS-XML: Metainformationen für "
                                               "Feld \"") +
                                   nr + "\" nicht gefunden"});
    }
  }

  // A field under its own path, as the reader stores it, is written as
  // before and reads back to the same value.
  HostFixture host;
  FakeCase tavoCase(jebFall("<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"echt\"/>"));
  ErklaerungssteuerReader reader(nullptr);
  ASSERT_EQ(reader.readJeb(&tavoCase, &meta()), 0) << reader.getErrorText();
  ASSERT_EQ(ErklSteuerWriter().writeNds(nullptr, &tavoCase, &meta(), kOptionen), 0);
  // Exactly one hit: the field must not be written a second time under another form.
  EXPECT_EQ(anzahl(tavoCase.ndsXml, "nr=\"3000601\""), 1u);
  // The index 1 of the case is written with two digits as 01, and the format B comes from "Betrag"
  // in the model.
  EXPECT_NE(tavoCase.ndsXml.find("<Vordruck lfdNr=\"1\" name=\"USt2A\">\r\n"
                                 "\t\t\t\t<Feld format=\"B\" index=\"01\" nr=\"3000601\" wert=\"echt\"/>\r\n"
                                 "\t\t\t</Vordruck>"),
            std::string::npos)
      << tavoCase.ndsXml;
  // A second case made from the written text alone, so nothing of the first can help the reader.
  FakeCase gelesen(tavoCase.ndsXml);
  ASSERT_EQ(reader.readNds(&gelesen, &meta()), 0) << reader.getErrorText();
  const auto* liste = dynamic_cast<QORNutzdatenListe*>(gelesen.getNutzdaten());
  ASSERT_TRUE(liste != nullptr && liste->size() == 1);
  EXPECT_EQ(liste->at(0)->getWert(QORIdentifier("/USt2A/Allgemeine_Angaben/3000601", {1, 1})), "echt");
  EXPECT_TRUE(host.logger.texts(4).empty());
}

// What the reader needs of the model: the fields by number.
TEST(ErklSteuerWriter, RoundTripThroughTheNdsReader) {
  HostFixture host;
  // Without a date in the block the time of writing is used, so the clock is fixed to make
  // 20160102 and 030405 predictable.
  tavo::util::ScopedClock uhr([] { return tavo::util::LocalTime{2016, 1, 2, 3, 4, 5, 6}; });
  const auto original = block();
  original->setErstelldatum("");  // comes back as the time of writing
  FakeCase geschrieben;
  setzeListe(geschrieben, {original});
  ASSERT_EQ(ErklSteuerWriter().writeNds(nullptr, &geschrieben, &meta(), kOptionen), 0);

  FakeCase gelesen(geschrieben.ndsXml);
  ErklaerungssteuerReader reader(nullptr);
  ASSERT_EQ(reader.readNds(&gelesen, &meta()), 0) << reader.getErrorText();
  const auto* liste = dynamic_cast<QORNutzdatenListe*>(gelesen.getNutzdaten());
  ASSERT_TRUE(liste != nullptr && liste->size() == 1);
  const auto* b = dynamic_cast<const QORErklDaten*>(liste->at(0));
  ASSERT_NE(b, nullptr);

  // Every value under the same identifier but the transient one; the
  // delivered -2 keeps its own identifier.
  QORErklDaten::Werte erwartet = original->getWerte();
  erwartet.erase(QORIdentifier("/USt2A/Nicht_zugeordnet/Bundesfinanzamtsnummer", {1, 1}));
  erwartet[QORIdentifier("/Vorsatzdat/Vorsatzdaten/Erstelldatum", {1, 1})] = "20160102";
  erwartet[QORIdentifier("/Vorsatzdat/Vorsatzdaten/Erstellzeit", {1, 1})] = "030405";
  // Empty values are removed from both maps. erase returns the iterator after the removed entry,
  // so the loop moves on without touching an invalid one.
  QORErklDaten::Werte zurueck = b->getWerte();
  // Empty Vorsatz elements come back as empty values; compare what holds text.
  for (auto* w : {&erwartet, &zurueck})
    for (auto it = w->begin(); it != w->end();) it = it->second.empty() ? w->erase(it) : std::next(it);
  EXPECT_EQ(zurueck, erwartet);
  EXPECT_EQ(b->getWert(QORIdentifier("/USt2A/Umsaetze/3003303", {1, 3}, kGelieferteUsbMinus2)), "u-2");
  EXPECT_TRUE(b->getNotParsableUntersachbereiche().empty());

  EXPECT_EQ(b->getHeaderVersion(), "11");
  EXPECT_EQ(b->getNutzdatenTicket(), "N-1");
  EXPECT_EQ(b->getEmpfaengerId(), "F");
  EXPECT_EQ(b->getEmpfaenger(), "9198");
  EXPECT_EQ(b->getProduktName(), "P & S");
  // block() sets no product version, so an empty text is what has to come back.
  EXPECT_EQ(b->getProduktVersion(), "");
  EXPECT_EQ(b->getDatenLieferant(), "");
  EXPECT_EQ(b->getOrdNrArt(), "S");
  EXPECT_EQ(b->getUnterfallart(), "50");
  EXPECT_EQ(b->getVorgang(), "01");
  EXPECT_EQ(b->getStNr(), "");
  EXPECT_EQ(b->getID(), "ID1");
  EXPECT_EQ(b->getZeitraum(), "2015");
  EXPECT_EQ(b->getAbsName(), "Name <& Co>");
  EXPECT_EQ(b->getAbsOrt(), "Ort");
  EXPECT_EQ(b->getCopyright(), "(c) \"x\"");
  EXPECT_EQ(b->getTeleNummer(), "X7K");
  // block() does not set this number, so the 1 is not one of its values carried over.
  EXPECT_EQ(b->getVersionsnummerDatensatz(), "1");
  // Neither the Zusatz entries nor the return-transmission data come back.
  EXPECT_TRUE(b->getUntersachbereiche().empty());
  EXPECT_EQ(b->getArtRueckuebermittlung(), "");
}

}  // namespace
