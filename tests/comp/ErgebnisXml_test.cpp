// The result container, the two functions on result codes and the result
// document: written against golden files, read back, refused when broken.
#include "comp/tavoqor2/ErgebnisXml.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/tavoqor2/BearbeiteVorgangErgebnis.h"
#include "comp/tavoqor2/ProcessingContext.h"
#include "tests/support/ExpectThrowMsg.h"
#include "tests/support/Golden.h"
#include "tests/support/RecordingHost.h"

namespace {

using namespace tavo::qor2;
using ust_test::FakeRequest;
using ust_test::HostFixture;
using ust_test::LogLine;

// F and H let a run go on, as 0 does, while X and D stop it. The numbers themselves give no
// ranking: F is smaller than H and still outranks it.
constexpr std::int32_t F = 610001002, H = 610001003, X = 610301006, D = 610001017;

// The code so far is a, the next one is b. A stopping code in a is kept, so {X, D} gives X but {D,
// X} gives D; among the others F beats H and H beats 0 in either order. Taking the larger number
// would fail {H, F}, where 610001002 has to win over 610001003.
TEST(ResultCodes, CombineAndContinue) {
  struct Case {
    std::int32_t a, b, combined;
  };
  const Case cases[] = {
      {0, 0, 0}, {0, F, F}, {0, H, H}, {0, X, X}, {H, 0, H}, {H, H, H}, {H, F, F}, {H, X, X},
      {F, 0, F}, {F, H, F}, {F, F, F}, {F, X, X}, {X, 0, X}, {X, F, X}, {X, D, X}, {D, X, D},
  };
  for (const Case& c : cases) EXPECT_EQ(combineResultCodes(c.a, c.b), c.combined) << c.a << " " << c.b;
  for (std::int32_t code : {0, F, H}) EXPECT_TRUE(isContinuable(code)) << code;
  // 610001001 lies just below F and must still stop, as must 1 and -1, so neither the sign nor a
  // range of numbers may decide here.
  for (std::int32_t code : {X, D, 1, 610001001, -1}) EXPECT_FALSE(isContinuable(code)) << code;
}

// Builds its answer from the number, so the text in an entry shows which number was asked for, and
// keeps the numbers so that a test can tell whether a lookup took place at all.
class Texte : public tavo::plugin2::iface::IMessageTexts {
 public:
  std::string getText(int nr) override {
    gefragt.push_back(nr);
    return "Text zu " + std::to_string(nr);
  }
  std::vector<int> gefragt;
};

TEST(BearbeiteVorgangErgebnis, EntriesAndAccess) {
  BearbeiteVorgangErgebnis e;
  Texte texte;
  ProcessingContext context(nullptr, nullptr, &texte);
  // This overload takes the text as given, the next one fetches it through the context. The check
  // on gefragt below proves it: 30649 is listed alone, 610301106 was never looked up.
  e.addRegelFehler("T1", 610301106, "eigener Text");
  e.addRegelFehler("T2", 30649, context);
  // The values differ in every position, so a mixed-up constructor argument shows: the eighth,
  // "h", has to come back from getFachlicheFehlerId.
  e.addHinweis(RegelpruefungsMeldung("T3", "f", "1", "2", "3", "p", "r", "h", "t"));
  e.setTelenummer("X1");
  e.setOrdnungsbegriff("O1");
  ASSERT_EQ(e.getAnzahlFehler(), 2u);
  ASSERT_EQ(e.getAnzahlHinweise(), 1u);
  EXPECT_EQ(e.getFehler(0), RegelpruefungsMeldung("T1", "", "", "", "", "", "", "610301106", "eigener Text"));
  EXPECT_EQ(e.getFehler(1), RegelpruefungsMeldung("T2", "", "", "", "", "", "", "30649", "Text zu 30649"));
  EXPECT_EQ(texte.gefragt, std::vector<int>{30649});
  EXPECT_EQ(e.getHinweis(0).getFachlicheFehlerId(), "h");
  // With two errors 2 is the first index out of range, so a bound that is off by one fails here.
  EXPECT_THROW(e.getFehler(2), std::out_of_range);
  EXPECT_THROW(e.getHinweis(1), std::out_of_range);

  BearbeiteVorgangErgebnis kopie;
  // The entry added beforehand tells replacing from appending: if assign appended, three errors
  // would be counted.
  kopie.addFehler(RegelpruefungsMeldung());
  kopie.assign(e);
  EXPECT_EQ(kopie.getAnzahlFehler(), 2u);
  EXPECT_EQ(kopie.getHinweis(0), e.getHinweis(0));
  EXPECT_EQ(kopie.getTelenummer(), "X1");
  EXPECT_EQ(kopie.getOrdnungsbegriff(), "O1");
  EXPECT_THROW_MSG(throw XmlError(), XmlError, "Fehler beim Einlesen des XML-Dokuments");
}

RegelpruefungsMeldung fehler(int i) {
  return RegelpruefungsMeldung("T", "3000601", std::to_string(i), "1", "", "", "/USt2A/x/USt_30649", "30649",
                               "Fehler " + std::to_string(i));
}

// Adds the entries in rising order of i, so that "Fehler 0" marks the first one when a maximum
// cuts the list; 0 gives a result without errors.
BearbeiteVorgangErgebnis mitFehlern(int n) {
  BearbeiteVorgangErgebnis e;
  for (int i = 0; i < n; ++i) e.addFehler(fehler(i));
  return e;
}

// Errors and hints with every kind of value: escaping, the missing ticket,
// empty children, the delivered Usb -2 and a non-ASCII text.
BearbeiteVorgangErgebnis gemischt() {
  BearbeiteVorgangErgebnis e;
  e.addFehler(RegelpruefungsMeldung("NT-1", "3000601", "3", "1", "-2", "PK<1>", "/USt2A/Allgemein/USt_30649",
                                    "30649", "Wert \"a\" & <b> ist größer als 'c'"));
  // An error without a ticket is written with "-" in its place. The hint with an empty ticket
  // below reads back empty, so the two kinds of entry differ here.
  e.addFehler(RegelpruefungsMeldung("", "StNr", "1", "1", "", "", "formalePruefung", "", "ohne Ticket"));
  e.addFehler(RegelpruefungsMeldung("NT-1", "", "", "", "", "", "", "610301106", "Text"));
  e.addHinweis(
      RegelpruefungsMeldung("", "3000013", "1", "2", "7", "", "/USt2A/x/USt_30646", "30646", "Hinweis"));
  e.addHinweis(RegelpruefungsMeldung("NT-1", "", "", "", "", "", "", "", ""));
  // Set although there are entries: these two values are children of Erfolg, which is not written
  // beside entries, so the round trip below expects both to be empty.
  e.setTelenummer("TEL");
  e.setOrdnungsbegriff("ORD");
  return e;
}

TEST(ErgebnisXml, WritesEntriesAgainstGolden) {
  HostFixture host;
  FakeRequest request;
  const std::string text = writeErgebnisXml(nullptr, request, gemischt());
  ust_test::expectGolden("ergebnis_meldungen.xml", text);
}

TEST(ErgebnisXml, WritesErfolgAgainstGolden) {
  HostFixture host;
  FakeRequest request;
  // The same wish is used twice, first with both values empty, then with values holding characters
  // that must be escaped.
  request.telenummer = true;
  ust_test::expectGolden("ergebnis_erfolg.xml",
                         writeErgebnisXml(nullptr, request, BearbeiteVorgangErgebnis()));
  BearbeiteVorgangErgebnis e;
  e.setTelenummer("T&1");
  e.setOrdnungsbegriff("O<2");
  // Wanting the Telenummer alone brings both children.
  ust_test::expectGolden("ergebnis_erfolg_kinder.xml", writeErgebnisXml(nullptr, request, e));
}

// Resumes one character after each hit, so overlapping hits count: "aa" occurs twice in "aaa". An
// empty teil would match at every position, so callers pass a non-empty one.
int anzahl(const std::string& text, const std::string& teil) {
  int n = 0;
  for (auto p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
  return n;
}

TEST(ErgebnisXml, MaximaWishesAndErfolg) {
  struct Case {
    const char* name;
    int fehler, hinweise;
    bool wantsFehler, wantsHinweise, telenummer, ordnungsbegriff;
    bool settings;
    // The limit of -100 keeps "not set" apart from a negative setting: -1000 leaves the key out,
    // while -5 and -1 are really stored and must then fall back to 20.
    int maxFehler, maxHinweise;  // only with settings; below -100: not set
    int fehlerElemente, hinweisElemente;
    const char* erfolg;  // "" when no Erfolg is written
  };
  const char* leer = "<Erfolg/>";
  // The closing tag is left off; line ends and tabs are part of the match, so a change in the
  // writer's indentation fails these rows.
  const char* beide =
      "<Erfolg>\r\n\t\t<Telenummer>TEL</Telenummer>\r\n\t\t<Ordnungsbegriff>ORD</Ordnungsbegriff>";
  // Zero is a real maximum and drops all entries of its kind, unlike a negative one. Erfolg
  // depends on what was written, not on what the result holds: three errors that nobody wants
  // still give Erfolg, whereas four errors cut to 0 beside one written hint give none.
  const Case cases[] = {
      {"25 errors, no settings", 25, 0, true, true, false, false, false, 0, 0, 20, 0, ""},
      {"25 hints, no settings", 0, 25, true, true, false, false, false, 0, 0, 0, 20, ""},
      {"settings without the keys", 25, 25, true, true, false, false, true, -1000, -1000, 20, 20, ""},
      {"maxima from settings", 5, 5, true, true, false, false, true, 3, 2, 3, 2, ""},
      {"negative maxima give 20", 25, 25, true, true, false, false, true, -5, -1, 20, 20, ""},
      {"error maximum 0 writes Erfolg", 4, 0, true, true, true, false, true, 0, 20, 0, 0, beide},
      {"error maximum 0 with hints", 4, 1, true, true, false, false, true, 0, 20, 0, 1, ""},
      {"errors but only hints wanted", 3, 0, false, true, false, false, false, 0, 0, 0, 0, leer},
      {"hints but only errors wanted", 0, 3, true, false, false, true, false, 0, 0, 0, 0, beide},
      {"nothing wanted, both set", 0, 0, true, true, false, false, false, 0, 0, 0, 0, leer},
      {"Ordnungsbegriff wanted", 0, 0, true, true, false, true, false, 0, 0, 0, 0, beide},
  };
  for (const Case& c : cases) {
    // A new host for each row keeps the settings of one row out of the next.
    HostFixture host;
    if (c.settings) {
      host.offerSettings();
      if (c.maxFehler > -100) host.settings.setInt("ust2015.ergebnis.maxFehler", c.maxFehler);
      if (c.maxHinweise > -100) host.settings.setInt("ust2015.ergebnis.maxHinweise", c.maxHinweise);
    }
    FakeRequest request;
    request.fehler = c.wantsFehler;
    request.hinweise = c.wantsHinweise;
    request.telenummer = c.telenummer;
    request.ordnungsbegriff = c.ordnungsbegriff;
    BearbeiteVorgangErgebnis e = mitFehlern(c.fehler);
    for (int i = 0; i < c.hinweise; ++i)
      e.addHinweis(RegelpruefungsMeldung("T", "", "", "", "", "", "", "", "H"));
    e.setTelenummer("TEL");
    e.setOrdnungsbegriff("ORD");
    const std::string text = writeErgebnisXml(nullptr, request, e);
    EXPECT_EQ(anzahl(text, "<FehlerRegelpruefung>"), c.fehlerElemente) << c.name;
    EXPECT_EQ(anzahl(text, "<Hinweis>"), c.hinweisElemente) << c.name;
    if (*c.erfolg == '\0') {
      // The tag is left open on purpose, so that both the empty and the filled form of Erfolg
      // would be found.
      EXPECT_EQ(anzahl(text, "<Erfolg"), 0) << c.name;
    } else {
      EXPECT_EQ(anzahl(text, c.erfolg), 1) << c.name << "\n" << text;
    }
    // The first entries are the ones written.
    if (c.fehlerElemente > 0) {
      EXPECT_EQ(anzahl(text, "<Text>Fehler 0</Text>"), 1) << c.name;
    }
  }
}

TEST(ErgebnisXml, ReadsBackWhatItWrote) {
  HostFixture host;
  FakeRequest request;
  const BearbeiteVorgangErgebnis e = gemischt();
  const BearbeiteVorgangErgebnis gelesen = readErgebnisXml(writeErgebnisXml(nullptr, request, e));
  // The counts are asserted first because reading an entry past the end throws and would end the
  // test with a less useful message.
  ASSERT_EQ(gelesen.getAnzahlFehler(), 3u);
  ASSERT_EQ(gelesen.getAnzahlHinweise(), 2u);
  EXPECT_EQ(gelesen.getFehler(0), e.getFehler(0));
  // The written "-" comes back as the ticket.
  EXPECT_EQ(gelesen.getFehler(1),
            RegelpruefungsMeldung("-", "StNr", "1", "1", "", "", "formalePruefung", "", "ohne Ticket"));
  EXPECT_EQ(gelesen.getFehler(2), e.getFehler(2));
  EXPECT_EQ(gelesen.getHinweis(0), e.getHinweis(0));
  EXPECT_EQ(gelesen.getHinweis(1), e.getHinweis(1));
  EXPECT_EQ(gelesen.getTelenummer(), "");
  EXPECT_EQ(gelesen.getOrdnungsbegriff(), "");
  EXPECT_TRUE(host.logger.lines().empty());

  // Only what was written comes back.
  host.offerSettings();
  // Settings are offered only from here on, so the part above ran with the default maximum. Five
  // errors cut to 2 leave fehler(0) and fehler(1).
  host.settings.setInt("ust2015.ergebnis.maxFehler", 2);
  const BearbeiteVorgangErgebnis gekuerzt =
      readErgebnisXml(writeErgebnisXml(nullptr, request, mitFehlern(5)));
  ASSERT_EQ(gekuerzt.getAnzahlFehler(), 2u);
  EXPECT_EQ(gekuerzt.getFehler(1), fehler(1));
}

// An XML parser turns a literal carriage return, alone or before a line feed, into one line feed.
// "a\rb" therefore survives only if the return is written as a character reference. The values
// made of white space alone must not be trimmed either.
TEST(ErgebnisXml, ReadsBackTabsLineFeedsAndCarriageReturns) {
  HostFixture host;
  FakeRequest request;
  for (const char* roh : {"a\tb", "a\nb", "a\rb", "a\r\nb", "\r\n\t \r\r\n\n", "\r"}) {
    const std::string text = roh;
    BearbeiteVorgangErgebnis e;
    e.addFehler(RegelpruefungsMeldung("NT" + text, "3000601", "1", "1", "", "", "R", "1", "Wert " + text));
    e.addHinweis(RegelpruefungsMeldung("", "", "", "", "", "", "", "", text));
    const std::string geschrieben = writeErgebnisXml(nullptr, request, e);
    const BearbeiteVorgangErgebnis gelesen = readErgebnisXml(geschrieben);
    ASSERT_EQ(gelesen.getAnzahlFehler(), 1u) << geschrieben;
    ASSERT_EQ(gelesen.getAnzahlHinweise(), 1u) << geschrieben;
    EXPECT_EQ(gelesen.getFehler(0), e.getFehler(0)) << geschrieben;
    EXPECT_EQ(gelesen.getHinweis(0), e.getHinweis(0)) << geschrieben;
  }
  EXPECT_TRUE(host.logger.lines().empty());
}

// Reads a stored document instead of fresh output, so a change made to writer and reader alike,
// which a round trip would miss, still fails.
TEST(ErgebnisXml, ReadsTheGoldenDocument) {
  HostFixture host;
  const BearbeiteVorgangErgebnis gelesen = readErgebnisXml(ust_test::testDatei("ergebnis_meldungen.xml"));
  EXPECT_EQ(gelesen.getAnzahlFehler(), 3u);
  EXPECT_EQ(gelesen.getAnzahlHinweise(), 2u);
  EXPECT_EQ(gelesen.getFehler(0).getText(), "Wert \"a\" & <b> ist größer als 'c'");
  EXPECT_TRUE(readErgebnisXml(ust_test::testDatei("ergebnis_erfolg_kinder.xml")).getAnzahlFehler() == 0);
}

TEST(ErgebnisXml, EmptyAndBrokenTexts) {
  HostFixture host;
  // An empty text counts as an empty result and leaves no log line, while a text that is not XML
  // throws.
  const BearbeiteVorgangErgebnis leer = readErgebnisXml("");
  EXPECT_EQ(leer.getAnzahlFehler(), 0u);
  EXPECT_EQ(leer.getAnzahlHinweise(), 0u);
  EXPECT_TRUE(host.logger.lines().empty());

  const std::vector<std::string> kaputt = {
      "kein XML",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavoBearbeiteVorgang><Hinweis>",
      // A DTD is never read: the entity would pull in a file.
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE T [<!ENTITY x SYSTEM \"/etc/hostname\">]>"
      "<TavoBearbeiteVorgang><Hinweis><Text>&x;</Text></Hinweis></TavoBearbeiteVorgang>",
  };
  for (const std::string& text : kaputt) {
    // The host is shared by the texts in this loop, and the whole log is compared below, so lines
    // of the previous text have to go first.
    host.logger.clear();
    EXPECT_THROW_MSG(readErgebnisXml(text), XmlError, "Fehler beim Einlesen des XML-Dokuments") << text;
    EXPECT_EQ(host.logger.lines(),
              (std::vector<LogLine>{{4, "Fehler beim Einlesen des Ergebnis-XML-Dokuments"}}))
        << text;
  }
}

// XML 1.1 allows a reference to character 1, which XML 1.0 forbids, so the document itself is well
// formed and the failure comes from decoding the value. The caller gets the same exception as for
// a broken document; the cause stands in the log alone, joined to the general message without a
// separator.
TEST(ErgebnisXml, UndecodableValueIsAnXmlError) {
  HostFixture host;
  const std::string text =
      "<?xml version=\"1.1\" encoding=\"UTF-8\"?><TavoBearbeiteVorgang>"
      "<FehlerRegelpruefung><Text>a&#1;b</Text></FehlerRegelpruefung></TavoBearbeiteVorgang>";
  EXPECT_THROW_MSG(readErgebnisXml(text), XmlError, "Fehler beim Einlesen des XML-Dokuments");
  ASSERT_EQ(host.logger.lines().size(), 1u);
  EXPECT_EQ(host.logger.lines()[0].level, 4);
  EXPECT_EQ(host.logger.lines()[0].text,
            "Fehler beim Einlesen des Ergebnis-XML-Dokuments"
            "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #1 nicht zulaessig bei Text");
}

}  // namespace
