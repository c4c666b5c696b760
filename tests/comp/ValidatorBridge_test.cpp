// The plug-in's side of the rules runtime: the result sink, the logger over
// the host, the tax-office definitions over the host services and the
// collection of first-page fields.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "comp/tavoqor2/DefdatenSteuernummerImpl.h"
#include "comp/tavoqor2/ErsteSeiteFelder.h"
#include "comp/tavoqor2/QORErklDaten.h"
#include "comp/tavoqor2/QorErgebnisAdapter.h"
#include "comp/tavoqor2/QorLoggerAdapter.h"
#include "host/SettingsKeys.h"
#include "tests/support/FakeMetaModell.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingHostServices.h"

namespace {

using namespace tavo::qor2;
using ust_test::FakeRequest;
using ust_test::HostFixture;
using ust_test::LogLine;
namespace iface = tavo::plugin2::iface;
namespace rt = briselrules_35_0;

// The adapter looks the settings factory up once per process: it must be
// offered at that moment, even though this first adapter gets no settings.
const bool kSettingsFactoryOffered = [] {
  // A factory is registered although it yields null, because the lookup needs one to be present.
  // This runs during static initialisation, before the tests of this file start.
  iface::SubstituteHost::setSettings(
      [](iface::IHostContext*) { return static_cast<iface::ISettings*>(nullptr); });
  QorLoggerAdapter warmUp(nullptr);
  // The factory is taken away again, so a test that wants settings has to register its own.
  iface::SubstituteHost::setSettings(nullptr);
  return true;
}();

// Shared empty argument for the three identifier sets that every addFehler and addHinweis call
// below passes.
const rt::IIdentifierSet kLeer;

TEST(QorErgebnisAdapter, RecordFromTheReportedIdentifier) {
  QORErklDaten erkl;
  erkl.setNutzdatenTicket("NT-7");
  // The private number is stored under path, indices and usb together. The second case below asks
  // for the same path with indices {2, 5} and therefore gets an empty one.
  erkl.setPrivateKennnummer(QORIdentifier("/USt2A/Allgemeine_Angaben/3000601", {1, 3}, kGelieferteUsbMinus2),
                            "PK-1");
  QORDaten plain;
  plain.setNutzdatenTicket("NT-8");
  struct Case {
    const QORDaten* daten;
    bool eindeutig;
    QORIdentifier id;
    RegelpruefungsMeldung meldung;
  };
  // The expected record lists the ticket, the field, the last index, the first index, the usb, the
  // private number, the rule, the error id and the text. Indices {4, 1, 6} thus give "6" and "4",
  // and the middle one is dropped. With eindeutig set, the field is the part after the last slash,
  // or the whole name if there is no slash; without it the full path is kept. An identifier built
  // without a usb gives an empty text, while a usb of 0 gives "0".
  const Case cases[] = {
      {&erkl,
       true,
       QORIdentifier("/USt2A/Allgemeine_Angaben/3000601", {1, 3}, kGelieferteUsbMinus2),
       {"NT-7", "3000601", "3", "1", "-2", "PK-1", "/USt2A/A/USt_30649", "30649", "Text $x$"}},
      {&erkl,
       false,
       QORIdentifier("/USt2A/Allgemeine_Angaben/3000601", {2, 5}),
       {"NT-7", "/USt2A/Allgemeine_Angaben/3000601", "5", "2", "", "", "/USt2A/A/USt_30649", "30649",
        "Text $x$"}},
      {&erkl,
       true,
       QORIdentifier("/UN/U/3009000", {4, 1, 6}, 7),
       {"NT-7", "3009000", "6", "4", "7", "", "/USt2A/A/USt_30649", "30649", "Text $x$"}},
      {&plain,
       true,
       QORIdentifier("/USt2A/Allgemeine_Angaben/3000601", {1, 3}, kGelieferteUsbMinus2),
       {"NT-8", "3000601", "3", "1", "-2", "", "/USt2A/A/USt_30649", "30649", "Text $x$"}},
      {&plain,
       true,
       QORIdentifier("ohneSchraegstrich", {1, 1}, 0),
       {"NT-8", "ohneSchraegstrich", "1", "1", "0", "", "/USt2A/A/USt_30649", "30649", "Text $x$"}},
  };
  for (const Case& c : cases) {
    FakeRequest request;
    BearbeiteVorgangErgebnis ergebnis;
    // The adapter writes into the ergebnis handed to it, so each case gets a fresh one and its
    // entry stands at index 0.
    QorErgebnisAdapter adapter(request, *c.daten, ergebnis, c.eindeutig);
    adapter.addFehler("/USt2A/A/USt_30649", "30649", c.id, "Text $x$", 1, kLeer, kLeer, kLeer);
    // Errors and hints go into separate lists but must build the same record from the same
    // arguments.
    adapter.addHinweis("/USt2A/A/USt_30649", "30649", c.id, "Text $x$", 1, kLeer, kLeer, kLeer);
    // A fatal check, because reading entry 0 below needs the list to be filled.
    ASSERT_EQ(ergebnis.getAnzahlFehler(), 1u);
    EXPECT_EQ(ergebnis.getFehler(0), c.meldung) << c.id.toKurzform();
    EXPECT_EQ(ergebnis.getHinweis(0), c.meldung) << c.id.toKurzform();
  }
}

TEST(QorErgebnisAdapter, CountsAndTheTestModeRule) {
  const QORIdentifier id("/A/B/1", {1, 1});
  for (bool testmodus : {false, true}) {
    FakeRequest request;
    request.testmodus = testmodus;
    QORDaten daten;
    BearbeiteVorgangErgebnis ergebnis;
    ergebnis.addFehler(RegelpruefungsMeldung());  // an earlier entry is not counted
    QorErgebnisAdapter adapter(request, daten, ergebnis, true);
    // In test mode an error with this id is dropped altogether, neither recorded nor counted.
    // Outside test mode it is treated like any other error of kind 1.
    adapter.addFehler("r", "testIDNummer", id, "t", 1, kLeer, kLeer, kLeer);
    adapter.addFehler("r", "1", id, "t", 0, kLeer, kLeer, kLeer);
    adapter.addFehler("r", "2", id, "t", 1, kLeer, kLeer, kLeer);
    adapter.addFehler("r", "3", id, "t", 5, kLeer, kLeer, kLeer);  // recorded, not counted
    // The forms with the extra text drop it.
    adapter.addFehler("r", "4", id, "extra", "t", 0, kLeer, kLeer, kLeer);
    // The test mode rule applies to errors alone: the hint with the same id is recorded and
    // counted in both rounds.
    adapter.addHinweis("r", "testIDNummer", id, "t", 1, kLeer, kLeer, kLeer);
    adapter.addHinweis("r", "5", id, "extra", "t", 1, kLeer, kLeer, kLeer);

    // Kind 0 is reported twice, by ids "1" and "4". Kind 1 is reported by id "2" and, outside test
    // mode, by testIDNummer. The total is therefore 3 in test mode and 4 otherwise, since kind 5
    // adds nothing to it.
    const int gezaehlteId = testmodus ? 0 : 1;
    EXPECT_EQ(adapter.getAnzahlFehler(0), 2);
    EXPECT_EQ(adapter.getAnzahlFehler(1), 1 + gezaehlteId);
    EXPECT_EQ(adapter.getAnzahlFehler(5), 0);
    EXPECT_EQ(adapter.getAnzahlFehlerGesamt(), 3 + gezaehlteId);
    EXPECT_EQ(adapter.getAnzahlHinweise(), 2);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < ergebnis.getAnzahlFehler(); ++i)
      ids.push_back(ergebnis.getFehler(i).getFachlicheFehlerId());
    // The leading empty id belongs to the entry added before the adapter existed. It keeps its
    // place, and the adapter appends its own records after it in call order.
    EXPECT_EQ(ids, testmodus ? (std::vector<std::string>{"", "1", "2", "3", "4"})
                             : (std::vector<std::string>{"", "testIDNummer", "1", "2", "3", "4"}));
    ASSERT_EQ(ergebnis.getAnzahlHinweise(), 2u);
    EXPECT_EQ(ergebnis.getHinweis(0).getFachlicheFehlerId(), "testIDNummer");
    EXPECT_EQ(ergebnis.getHinweis(1).getText(), "t");
  }
}

// Records which queries the adapter asks, and answers from MapSettings.
class RecordingSettings : public iface::MapSettings {
 public:
  int getInt(const std::string& key, int& value) const override {
    // Noted so that a fallback to the plain integer would show up in the call list even where the
    // answer happened to be right.
    calls.push_back("getInt");
    return MapSettings::getInt(key, value);
  }
  int getIntOption(const std::string& key, int& value) const override {
    // The key is checked as well: a query for another option is noted with a question mark and
    // fails the comparison.
    calls.push_back(key == iface::keys::kQorDebug ? "getIntOption debug" : "getIntOption ?");
    return MapSettings::getIntOption(key, value);
  }
  // Mutable because the overridden queries are const and still have to record themselves.
  mutable std::vector<std::string> calls;
};

TEST(QorLoggerAdapter, LevelsAndPrefix) {
  HostFixture host;
  const QorLoggerAdapter logger(nullptr);
  logger.debug("d");
  logger.info("i");
  logger.trace("t");
  logger.warn("a");
  logger.error("e");
  logger.fatal("f");
  // Debug and info share host level 1, and error and fatal share level 4, so the host cannot tell
  // these pairs apart. Trace goes to 0 and warn to 3.
  EXPECT_EQ(host.logger.lines(),
            (std::vector<LogLine>{
                {1, "QOR  d"}, {1, "QOR  i"}, {0, "QOR  t"}, {3, "QOR  a"}, {4, "QOR  e"}, {4, "QOR  f"}}));
  EXPECT_TRUE(logger.isInfoEnabled());
  EXPECT_TRUE(logger.isWarnEnabled());
  EXPECT_TRUE(logger.isErrorEnabled());
  EXPECT_TRUE(logger.isFatalEnabled());
}

TEST(QorLoggerAdapter, DebugSwitchOnlyThroughTheIntegerOption) {
  struct Case {
    const char* name;
    bool settings;
    int option;   // below 0: not set
    int intWert;  // below 0: not set
    bool debug;
  };
  // Any non-zero option switches debug on, 7 as well as 1. The plain integer under the same key
  // has no effect: with option 0 and integer 1 debug stays off.
  const Case cases[] = {
      {"no settings", false, -1, -1, false},
      {"option 1", true, 1, -1, true},
      {"option 7", true, 7, -1, true},
      {"option 0", true, 0, 1, false},
      {"only the plain integer", true, -1, 1, false},
      {"nothing set", true, -1, -1, false},
  };
  for (const Case& c : cases) {
    HostFixture host;
    RecordingSettings settings;
    if (c.option >= 0) settings.setIntOption("ust2015.qor.debug", c.option);
    if (c.intWert >= 0) settings.setInt("ust2015.qor.debug", c.intWert);
    // The factory hands out the address of the local settings object, so that pointer is good for
    // this round of the loop only.
    if (c.settings) iface::SubstituteHost::setSettings([&](iface::IHostContext*) { return &settings; });
    const QorLoggerAdapter logger(nullptr);
    EXPECT_EQ(logger.isDebugEnabled(), c.debug) << c.name;
    EXPECT_EQ(logger.isTraceEnabled(), c.debug) << c.name;
    // Two entries, one for the debug question and one for the trace question: the logger asks the
    // settings anew instead of keeping the first answer. Without settings nothing is asked.
    EXPECT_EQ(settings.calls,
              c.settings ? std::vector<std::string>(2, "getIntOption debug") : std::vector<std::string>())
        << c.name;
  }
}

TEST(DefdatenSteuernummerImpl, AsksTheHostAndCopies) {
  ust_test::RecordingHostServices host;
  const DefdatenSteuernummerImpl defdaten(&host);

  const rt::IFormatierung* f = defdaten.getFormatierung(2);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(host.deleted, 1);  // copied, then deleted
  // The lengths by meaning; the host's total length is the third number.
  EXPECT_EQ(std::vector<int>({f->getLaengeBezirk(), f->getLaengeFinanzamt(), f->getLaengePruefziffer(),
                              f->getLaengeUnterscheidungsnummer()}),
            std::vector<int>({21, 22, 24, 23}));
  EXPECT_EQ(f->getPraefix() + f->getTrenner1() + f->getTrenner2() + f->getTrenner3(), "P20/- ");
  // The same query refills the same copy.
  EXPECT_EQ(defdaten.getFormatierung(3), f);
  EXPECT_EQ(f->getPraefix(), "P30");

  EXPECT_TRUE(defdaten.istFinanzamtBekannt(2166));
  const rt::IPruefziffernverfahrenDefinition* v = defdaten.getPruefziffernverfahren(9, 2166, 4);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->getName(), "V9");
  EXPECT_EQ(v->getFaktoren(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v->getSummanden(), (std::vector<int>{0, 9}));
  // Two formats and one check-digit procedure have been fetched, and each host object was given
  // back once. A lower count would mean a leak, a higher one a double delete.
  EXPECT_EQ(host.deleted, 3);

  // The runtime asks through its interface.
  const rt::IDefdatenSteuernummer& runtime = defdaten;
  const rt::IFinanzamtAdresse* a = runtime.getFinanzamtAdresse(2166);
  EXPECT_EQ(a->getAdresszeile1() + "|" + a->getAdresszeile2() + "|" + a->getAdresszeile3() + "|" +
                a->getAdresszeile4(),
            "eins|zwei|drei|vier 2166");
  // Despite its name this call passes the number to the host's getLandId, as the call list below
  // confirms.
  EXPECT_EQ(runtime.konvertiereSteuernummer(28), "L28");
  EXPECT_EQ(defdaten.getNegativmuster(5), (std::vector<std::string>{"0+", "59*"}));
  EXPECT_TRUE(defdaten.istGueltigesLaenderkuerzel("DE"));
  EXPECT_FALSE(defdaten.istGueltigesLaenderkuerzel("XX"));
  // The list is compared whole and in order, so an additional, missing or repeated host query
  // fails here. The office address query passes 0 as its second number.
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"getFormatierung 2", "getFormatierung 3", "istFinanzamtBekannt 2166",
                                      "getPruefziffernverfahren 9 2166 4", "getFinanzamtAdresse 2166 0",
                                      "getLandId 28", "getNegativmuster 5", "istGueltigesLaenderkuerzel DE",
                                      "istGueltigesLaenderkuerzel XX"}));
}

TEST(DefdatenSteuernummerImpl, NothingFromTheHost) {
  ust_test::RecordingHostServices host;
  host.antwortet = false;
  const DefdatenSteuernummerImpl defdaten(&host);
  // When the host delivers nothing, formats and procedures come back as null, which callers must
  // check.
  EXPECT_EQ(defdaten.getFormatierung(2), nullptr);
  EXPECT_EQ(defdaten.getPruefziffernverfahren(1, 2, 3), nullptr);
  EXPECT_FALSE(defdaten.istFinanzamtBekannt(1));
  // The address differs from the other lookups: the result is an object with empty lines, not
  // null, so it can be dereferenced without a check.
  EXPECT_EQ(defdaten.getFinanzamtAdresse(1)->getAdresszeile4(), "");
  // Nothing was received, so nothing may be deleted.
  EXPECT_EQ(host.deleted, 0);

  // A missing host is tolerated at construction and gives the same kind of empty answers as a host
  // that stays silent.
  const DefdatenSteuernummerImpl ohne(nullptr);
  EXPECT_EQ(ohne.getFormatierung(2), nullptr);
  EXPECT_EQ(ohne.getPruefziffernverfahren(1, 2, 3), nullptr);
  EXPECT_FALSE(ohne.istFinanzamtBekannt(1));
  EXPECT_EQ(ohne.getFinanzamtAdresse(1)->getAdresszeile1(), "");
  EXPECT_EQ(ohne.konvertiereSteuernummer(1), "");
  EXPECT_TRUE(ohne.getNegativmuster(1).empty());
  EXPECT_FALSE(ohne.istGueltigesLaenderkuerzel("DE"));
}

TEST(CollectErsteSeiteFelder, FlaggedFieldsOfTheContainerTree) {
  HostFixture host;
  ust_test::FakeMetaModell meta;
  auto& est = meta.container("ESt1A");
  meta.feld("/ESt1A/Allgemein/0100001", &est).setze("ErsteSeiteFeld", true);
  meta.feld("/ESt1A/Allgemein/0100002", &est).setze("ErsteSeiteFeld", false);
  meta.feld("/ESt1A/Allgemein/0100003", &est);  // no flag at all
  // A null entry in the field list has to be logged and skipped without ending the walk; the
  // container /ESt1A/Unter, added later, must still be reached.
  est.fuegeFeldHinzu(nullptr);
  auto& unter = meta.unterContainer(est, "/ESt1A/Unter");
  meta.feld("/ESt1A/Unter/0100010", &unter).setze("ErsteSeiteFeld", true);
  est.fuegeContainerHinzu(nullptr);
  auto& leer = meta.unterContainer(est, "/ESt1A/Leer");
  // An empty value in place of the field list counts as a container without fields: the log
  // expected below has no line for it.
  leer.setze("FelderListe", boost::any());
  // A flagged field in another root container, which must not turn up when /ESt1A is collected.
  meta.feld("/USt2A/A/3000601", &meta.container("USt2A")).setze("ErsteSeiteFeld", true);

  ErsteSeiteFelder felder;
  collectErsteSeiteFelder("/ESt1A", &meta, felder.identifiers);
  // Gathered into a set because the order in which the walk delivers the fields is not part of the
  // check.
  std::set<std::string> gesammelt;
  for (const rt::IIdentifier* id : felder.identifiers) {
    // The collected identifiers carry the path with both indices 0 and usb -2, whatever field they
    // come from.
    EXPECT_EQ(id->getIndizes(), (std::vector<int>{0, 0}));
    EXPECT_EQ(id->getUsb(), -2);
    gesammelt.insert(id->getName());
  }
  EXPECT_EQ(gesammelt, (std::set<std::string>{"/ESt1A/Allgemein/0100001", "/ESt1A/Unter/0100010"}));
  // The null field is reported before the null container, so a container's own fields are handled
  // ahead of its sub-containers.
  EXPECT_EQ(host.logger.lines(),
            (std::vector<LogLine>{{4, "Unerwarteter Fehler: MetaFeld in Kontext /ESt1A ist NULL."},
                                  {4, "Unerwarteter Fehler: MetaContainer in Kontext /ESt1A ist NULL."}}));

  host.logger.clear();
  ErsteSeiteFelder keine;
  // An unknown context is logged as an error and leaves the target empty instead of throwing. Its
  // message differs from the one for a null sub-container.
  collectErsteSeiteFelder("/Fehlt", &meta, keine.identifiers);
  EXPECT_TRUE(keine.identifiers.empty());
  EXPECT_EQ(host.logger.lines(),
            (std::vector<LogLine>{{4, "Unerwarteter Fehler: MetaContainer für Kontext /Fehlt ist NULL."}}));
}

}  // namespace
