/*
 * Runs the validation facade on small data blocks and checks which rules ran, in what order, and
 * what they reported. The order is read from the log: at trace level a run writes one time line
 * per rule, and regelZeiten turns these lines into a list to compare with the expected sequences.
 * Findings arrive in a recording sink instead. Most tests share one validator, while those that
 * depend on the first build of the metadata run in a process of their own, because the build
 * counter starts at 0 only there.
 */
#include "rules/generated/tavo_50_2015/QOValidator_tavo_50_2015.h"

#include "rules/generated/tavo_50_2015/R_tavo_50_2015.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/MetaWerte.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/RecordingErgebnis.h"

// The facade links only when every rule of the definition is generated.
static_assert(TAVO_50_2015_ALLE_REGELN, "the module lacks rules of its definition");

namespace tavo_50_2015 {
namespace {

using namespace briselrules_35_0;
using ust_test::FakeLogger;
using ust_test::RecordingErgebnis;

// The run sequences, in their order.
const std::vector<std::string> kGlobal = {"USt_30087",
                                          "USt_30675",
                                          "USt_30088",
                                          "USt_30735",
                                          "USt_30740",
                                          "USt_30745",
                                          "USt_30750",
                                          "USt_30755",
                                          "USt_30760",
                                          "UR_10007",
                                          "UR_10009",
                                          "UR_10010",
                                          "USt_30070",
                                          "USt_30146",
                                          "USt_30180",
                                          "USt_30190",
                                          "USt_30193",
                                          "USt_30225",
                                          "USt_30270",
                                          "USt_30280",
                                          "USt_30283",
                                          "USt_30311",
                                          "USt_30313",
                                          "USt_30449",
                                          "USt_30490",
                                          "USt_30500",
                                          "USt_30503",
                                          "USt_30540",
                                          "USt_30620",
                                          "USt_30673_UN",
                                          "USt_30545_UN",
                                          "Vorsatzdaten_unterfallart_Pflichtfeld_tavo",
                                          "Vorsatzdaten_AbsName_Pflichtfeld_tavo",
                                          "Vorsatzdaten_AbsStr_Pflichtfeld_tavo",
                                          "Vorsatzdaten_AbsOrt_Pflichtfeld_tavo",
                                          "Vorsatzdaten_ordNrArt_Pflichtfeld",
                                          "Vorsatzdaten_vorgang_Pflichtfeld_tavo",
                                          "Vorsatzdaten_Zeitraum_Pflichtfeld"};
// These rules run in a full check only if the block has a value in the part USt2A. USt_30646 is
// left out on purpose, since it is a hint and not an error rule; the full-run test adds it
// separately.
const std::vector<std::string> kUSt2A = {
    "USt_30081", "USt_30086", "USt_30700", "USt_30705", "USt_30710", "USt_30715", "USt_30720", "USt_30725",
    "USt_30730", "UR_10008",  "USt_30091", "USt_30101", "USt_30113", "USt_30142", "USt_30232", "USt_30314",
    "USt_30364", "USt_30639", "USt_30640", "USt_30641", "USt_30642", "USt_30643", "USt_30644", "USt_30649",
    "USt_30650", "USt_30651", "USt_30652", "USt_30653", "USt_30654", "USt_30655", "USt_30900", "USt_30150",
    "USt_30240", "USt_30317", "USt_30367", "USt_30901", "USt_30160", "USt_30170", "USt_30250", "USt_30260",
    "USt_30321", "USt_30331", "USt_30371", "USt_30381", "USt_30902", "USt_30903", "USt_30452", "USt_30460",
    "USt_30470", "USt_30480", "USt_30630", "USt_30632", "USt_30634", "USt_30636", "USt_30638", "USt_30905",
    "USt_30907", "USt_30909", "USt_30910", "USt_30911"};
// Expected only when the block has a value in the part UR, and then after the USt2A rules.
const std::vector<std::string> kUR = {
    "USt_30115_UR", "USt_30120_UR", "USt_30342_UR", "USt_30392_UR", "USt_30656_UR", "USt_30658_UR",
    "USt_30669_UR", "USt_30670_UR", "USt_30800_UR", "USt_30125_UR", "USt_30356_UR", "USt_30406_UR",
    "USt_30660_UR", "USt_30661_UR", "USt_30671_UR", "USt_30672_UR", "USt_30802_UR", "USt_30137_UR",
    "USt_30138_UR", "USt_30139_UR", "USt_30143_UR", "USt_30147_UR", "USt_30358_UR", "USt_30408_UR",
    "USt_30666_UR", "USt_30803_UR", "USt_30131_UR", "USt_30354_UR", "USt_30404_UR", "USt_30801_UR",
    "USt_30345_UR", "USt_30346_UR", "USt_30347_UR", "USt_30415_UR", "USt_30416_UR", "USt_30417_UR",
    "USt_30804_UR", "USt_30805_UR", "USt_30806_UR"};
const std::vector<std::string> kUN = {"USt_30610_UN", "USt_30612_UN", "USt_30613_UN", "USt_30614_UN",
                                      "USt_30615_UN", "USt_30674_UN", "USt_30680_UN", "USt_30348_UN",
                                      "USt_30418_UN", "USt_30950_UN"};
// The last sequence of a full run. The mandatory-field rules of the same part stand in kGlobal
// instead, because they must run even when the part has no value at all.
const std::vector<std::string> kVorsatzdat = {
    "Vorsatzdaten_ID_nicht_erlaubt_tavo", "Vorsatzdaten_IDEhefrau_nicht_erlaubt_tavo",
    "Vorsatzdaten_Zeitraum_VZ", "Vorsatzdaten_ordNrArt_Steuernummer",
    "Vorsatzdaten_ordNrArt_NeuaufnahmeStNr"};

// Built on the first call and not at program start, so a fresh child process can still find the
// metadata unbuilt. The language makes this first construction safe even when several threads
// arrive at once.
QOValidator_tavo_50_2015& validator() {
  static QOValidator_tavo_50_2015 v;
  return v;
}

// Takes the full display path, not the bare field name. The result is a temporary, so a caller
// that hands its address to check() must first keep it in a named variable.
RtExternalIdentifier feld(const std::string& pfad) { return RtExternalIdentifier(pfad, {1, 1}, -2); }

const char* const kSteuer19 = "/USt2A/Steuerpflichtige_Lieferungen_etc/3003304";
const char* const kBasis19 = "/USt2A/Steuerpflichtige_Lieferungen_etc/3003303";

// A block with a value in every Datenteil; without(...) leaves one out.
DatenImpl block(const std::set<std::string>& ohne = {}, const std::string& steuer = "191,01") {
  DatenImpl d;
  if (!ohne.count("USt2A")) {
    d.setWert(feld(kBasis19), "1000");
    // On a base of 1000 the 19 percent tax is 190, so the default of 191,01 is off by 1,01 and
    // makes USt_30639 report. A test that needs a block without this finding has to pass another
    // tax.
    d.setWert(feld(kSteuer19), steuer);
  }
  // A single value is enough for a part to count as present, so leaving out this one line switches
  // off the whole UR sequence.
  if (!ohne.count("UR")) d.setWert(feld("/UR/Innergemeinschaftliche_Erwerbe/3100901"), "5");
  if (!ohne.count("UN")) d.setWert(feld("/UN/Allgemeine_Angaben/3200901"), "Bank");
  if (!ohne.count("Vorsatzdat")) d.setWert(feld("/Vorsatzdat/Vorsatzdaten/AbsName"), "Name");
  return d;
}

// As the expected sequences below show, 0 runs the error rules, 1 the hint alone and 2 both; 3 and
// 5 are refused with an exception.
ValidierungsModus modus(int regelart) {
  ValidierungsModus m;
  m.regelart = regelart;
  return m;
}

// Trace has no default because regelZeiten finds nothing without it: a test that forgot it would
// compare against an empty list.
FakeLogger::Levels level(bool trace, bool error = true, bool debug = false) {
  FakeLogger::Levels l;
  l.trace = trace;
  l.error = error;
  l.debug = debug;
  return l;
}

// The rules whose time the run logged, in order ("(0)" for the global ones).
std::vector<std::string> regelZeiten(const FakeLogger& logger) {
  // Matches the whole line: "USt_30087(0): 12 microsec" gives "USt_30087(0)". The inner group does
  // not capture, so the first capture holds the name together with its suffix.
  static const std::regex zeile(R"(^(\w+(?:\(0\))?): \d+ microsec$)");
  std::vector<std::string> namen;
  for (const auto& z : logger.zeilen()) {
    std::smatch m;
    // The match only points into z.text, so the name is copied into the result while the line is
    // still alive.
    if (z.level == "trace" && std::regex_match(z.text, m, zeile)) namen.push_back(m[1]);
  }
  return namen;
}

// Joins the sequences in the order given, which is the order the run is expected to follow.
std::vector<std::string> folge(std::initializer_list<const std::vector<std::string>*> teile,
                               bool global = true) {
  std::vector<std::string> alle;
  for (const auto* teil : teile) {
    // The global sequence is recognised by its address, not by its content; a copy of kGlobal
    // would lose the "(0)" suffix.
    for (const auto& r : *teil) alle.push_back(global && teil == &kGlobal ? r + "(0)" : r);
  }
  return alle;
}

std::vector<std::string> fehler(const FakeLogger& logger) {
  std::vector<std::string> zeilen;
  for (const auto& z : logger.zeilen()) {
    if (z.level == "error") zeilen.push_back(z.text);
  }
  return zeilen;
}

TEST(QOValidator_tavo_50_2015, FullRunsRunTheSequencesOfTheirRegelart) {
  const std::vector<std::string> hinweis = {"USt_30646"};
  // With regelart 2 the hint comes right after the global rules and before the USt2A ones. With
  // regelart 1 it depends on the USt2A part, so without that part nothing runs at all.
  const struct {
    int regelart;
    std::set<std::string> ohne;
    std::vector<std::string> erwartet;
  } faelle[] = {
      {0, {}, folge({&kGlobal, &kUSt2A, &kUR, &kUN, &kVorsatzdat})},
      {2, {}, folge({&kGlobal, &hinweis, &kUSt2A, &kUR, &kUN, &kVorsatzdat})},
      {1, {}, hinweis},
      {1, {"USt2A"}, {}},
      // Global rules run without their Datenteil.
      {0, {"UR"}, folge({&kGlobal, &kUSt2A, &kUN, &kVorsatzdat})},
      {0, {"USt2A", "UN"}, folge({&kGlobal, &kUR, &kVorsatzdat})},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.regelart);
    FakeLogger logger(level(true));
    RecordingErgebnis ergebnis;
    const DatenImpl daten = block(fall.ohne);
    validator().checkAll(daten, {}, ergebnis, modus(fall.regelart), logger);
    EXPECT_EQ(regelZeiten(logger), fall.erwartet);
    // The default block does cause findings, but these go to the sink. An error line in the log
    // stands for a run that was broken off, so there must be none.
    EXPECT_TRUE(fehler(logger).empty());
  }
}

TEST(QOValidator_tavo_50_2015, RateRuleEndToEnd) {
  // The due tax is 190,00. A difference of exactly 1,00 either way is still accepted, while 1,01
  // either way is reported.
  const struct {
    const char* steuer;
    bool meldet;
  } faelle[] = {{"191,00", false}, {"189,00", false}, {"191,01", true}, {"188,99", true}};
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.steuer);
    FakeLogger logger;
    RecordingErgebnis ergebnis;
    validator().checkAll(block({}, fall.steuer), {}, ergebnis, modus(0), logger);
    int gemeldet = 0;
    for (const auto& a : ergebnis.aufrufe) {
      // The block triggers other rules as well, so only calls that carry the path of this rule are
      // looked at.
      if (a.regelName != "/USt2A/Steuerpflichtige_Lieferungen_etc/USt_30639") continue;
      ++gemeldet;
      EXPECT_TRUE(a.istFehler);
      EXPECT_EQ(a.fehlerId, "30639");
      EXPECT_EQ(a.identifier.getName(), kSteuer19);
      EXPECT_EQ(
          a.text,
          "Die angegebene Steuer bei Umsätzen zum allgemeinen Steuersatz mit Lieferungen und sonstigen "
          "Leistungen zu 19 Prozent entspricht nicht 19 Prozent der Bemessungsgrundlage ohne Umsatzsteuer.");
    }
    // Needed because the checks inside the loop never run when the rule stays silent; only the
    // count shows a missing or a doubled report.
    EXPECT_EQ(gemeldet, fall.meldet ? 1 : 0);
  }
}

TEST(QOValidator_tavo_50_2015, UnsupportedRegelartLeavesTheRunAfterOneErrorLine) {
  // The exception must leave the run whether or not the error level is on; the level decides only
  // about the log line.
  for (bool errorLevel : {true, false}) {
    FakeLogger logger(level(true, errorLevel));
    RecordingErgebnis ergebnis;
    try {
      validator().checkAll(block(), {}, ergebnis, modus(3), logger);
      // Reached only if the call returns normally. A try block is used here because EXPECT_THROW
      // would not check the message.
      ADD_FAILURE();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Regelart 3 wird nicht unterstuetzt.");
    }
    // No time line at all means that the regelart is refused before the first rule runs.
    EXPECT_TRUE(regelZeiten(logger).empty());
    EXPECT_EQ(fehler(logger),
              errorLevel
                  ? std::vector<std::string>{"Unerwarteter Fehler in Validator_tavo_50_2015::checkAll(): "
                                             "Regelart 3 wird nicht unterstuetzt."}
                  : std::vector<std::string>{});
  }
  // The partial check behaves in the same way but names its own method in the log line.
  FakeLogger logger(level(false));
  RecordingErgebnis ergebnis;
  const RtExternalIdentifier f = feld(kSteuer19);
  try {
    validator().check(block(), {&f}, {}, ergebnis, modus(5), logger);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Regelart 5 wird nicht unterstuetzt.");
  }
  EXPECT_EQ(fehler(logger),
            std::vector<std::string>{"Unerwarteter Fehler in Validator_tavo_50_2015::check(): "
                                     "Regelart 5 wird nicht unterstuetzt."});
}

TEST(QOValidator_tavo_50_2015, PartialChecksRunTheRulesOfTheRequestedFields) {
  // Error rules come first and hints after them, as in the case with USt_30655 and USt_30646.
  // Global rules such as USt_30087 are logged without "(0)" here, and a field without matching
  // rules gives an empty run, not an error.
  const struct {
    int regelart;
    std::vector<std::string> pfade;
    std::vector<std::string> erwartet;
  } faelle[] = {
      {0, {kSteuer19}, {"USt_30639", "USt_30649"}},
      // Byte order of the names: 3001402, 3003304, AbsName.
      {0,
       {"/Vorsatzdat/Vorsatzdaten/AbsName", kSteuer19, "/USt2A/Allgemeine_Angaben/3001402"},
       {"USt_30087", "USt_30088", "USt_30639", "USt_30649", "Vorsatzdaten_AbsName_Pflichtfeld_tavo"}},
      {1, {kSteuer19}, {}},
      {1, {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005004"}, {"USt_30646"}},
      {2, {"/USt2A/Steuerpflichtige_Lieferungen_etc/3005004"}, {"USt_30655", "USt_30646"}},
      {2,
       {"/UR/Leistungsempfaenger_als_Steuerschuldner/3102504",
        "/Vorsatzdat/Vorsatzdaten/Bundesfinanzamtsnummer", "/ESt1A/Nicht_zugeordnet/0100070",
        "/USt2A/Allgemeine_Angaben/3000601"},
       {}},
      {0,
       {"/Vorsatzdat/Vorsatzdaten/StNr"},
       {"Vorsatzdaten_ordNrArt_Steuernummer", "Vorsatzdaten_ordNrArt_NeuaufnahmeStNr"}},
      {0,
       {"/UN/Anrechenbare_Betraege/3202102"},
       {"USt_30348_UN", "USt_30418_UN", "USt_30950_UN", "USt_30545_UN"}},
  };
  for (const auto& fall : faelle) {
    // The label falls back to "-" because front() must not be called on an empty list.
    SCOPED_TRACE(fall.erwartet.empty() ? std::string("-") : fall.erwartet.front());
    FakeLogger logger(level(true));
    RecordingErgebnis ergebnis;
    std::vector<RtExternalIdentifier> ids;
    for (const auto& p : fall.pfade) ids.push_back(feld(p));
    // A set of pointers is sorted by address, so the order of the request is lost. The expected
    // order by field name must therefore come from the validator itself.
    std::set<const IIdentifier*> felder;
    // Addresses are taken in a second loop, once the vector is complete; while it grows it may
    // move its elements and leave earlier pointers dangling.
    for (const auto& i : ids) felder.insert(&i);
    validator().check(block(), felder, {}, ergebnis, modus(fall.regelart), logger);
    EXPECT_EQ(regelZeiten(logger), fall.erwartet);
  }
}

// Every row of the dispatch table: a partial check of that one field runs
// exactly its error rules, in their order, and no other rule.
TEST(QOValidator_tavo_50_2015, PartialCheckOfEachFieldRunsItsErrorRulesInOrder) {
  std::ifstream datei(std::string(UST_TEST_DATA_DIR) + "/teilpruefung_fehlerregeln.txt");
  // Stops here if the file cannot be opened, so that the cause is named and not just a wrong row
  // count at the end.
  ASSERT_TRUE(datei) << "teilpruefung_fehlerregeln.txt";
  const auto* meta = dynamic_cast<const Meta_tavo_50_2015*>(validator().getMetaDaten());
  ASSERT_NE(meta, nullptr);
  std::set<std::string> alleRegeln;
  int zeilen = 0;
  for (std::string zeile; std::getline(datei, zeile);) {
    if (zeile.empty() || zeile[0] == '#') continue;
    ++zeilen;
    std::istringstream spalten(zeile);
    int nummer = 0;
    std::string strich, name;
    // A row has the internal number, a separator, the field name and another separator; both
    // separators are read into the same variable and ignored.
    spalten >> nummer >> strich >> name >> strich;
    std::vector<std::string> erwartet;
    // Takes the rest of the row. A field without rules leaves the list empty, and the check must
    // then run nothing.
    for (std::string regel; spalten >> regel;) erwartet.push_back(regel);
    // The set drops duplicates and so counts distinct rules. The expected 152 is the sum of the
    // sequences above: 38 global, 60 USt2A, 39 UR, 10 UN and 5 Vorsatzdat.
    alleRegeln.insert(erwartet.begin(), erwartet.end());
    SCOPED_TRACE(name);
    // Ties the row to the metadata, so a field that was renumbered shows up here and not only as a
    // wrong rule list.
    EXPECT_EQ(meta->getMetaDataValidierung()->getInterneFeldnummer(name), nummer);
    const auto* metaFeld =
        boost::any_cast<MetaFeldZeiger>(meta->getWertParams("MetaFeld", {boost::any(name)}));
    ASSERT_NE(metaFeld, nullptr);
    FakeLogger logger(level(true));
    RecordingErgebnis ergebnis;
    // The table has bare names while the check is asked by display path, so the path is looked up
    // in the metadata.
    const RtExternalIdentifier f = feld(boost::any_cast<MetaText>(metaFeld->getWert("PfadName")));
    // The field need not have a value in the block, since the test looks only at which rules were
    // called and not at what they found.
    validator().check(block(), {&f}, {}, ergebnis, modus(0), logger);
    EXPECT_EQ(regelZeiten(logger), erwartet);
  }
  // Guards against a shortened file, which would otherwise pass with fewer rows.
  EXPECT_EQ(zeilen, 80);
  // Each error rule stands under exactly one field.
  EXPECT_EQ(alleRegeln.size(), 152u);
}

TEST(QOValidator_tavo_50_2015, DebugLevelWritesTheTestCaseAndLeavesTheSinkAsItIs) {
  RecordingErgebnis ohneDebug;
  validator().checkAll(block(), {}, ohneDebug, modus(0), FakeLogger());
  FakeLogger logger(level(false, true, true));
  RecordingErgebnis mitDebug;
  validator().checkAll(block(), {}, mitDebug, modus(0), logger);
  // Must stop on a mismatch, because the loop reads both lists with the same index.
  ASSERT_EQ(mitDebug.aufrufe.size(), ohneDebug.aufrufe.size());
  for (std::size_t i = 0; i < ohneDebug.aufrufe.size(); ++i) {
    EXPECT_EQ(mitDebug.aufrufe[i].regelName, ohneDebug.aufrufe[i].regelName);
    EXPECT_EQ(mitDebug.aufrufe[i].text, ohneDebug.aufrufe[i].text);
  }
  // Counts lines, not occurrences: each comparison adds 0 or 1 per log line.
  const auto testfaelle = [](const FakeLogger& l) {
    int n = 0;
    for (const auto& z : l.zeilen()) n += z.level == "debug" && z.text.find("<Testfall") != std::string::npos;
    return n;
  };
  EXPECT_EQ(testfaelle(logger), 1);

  // The test case is written even when the run ends with an exception, so it must be logged on
  // that path as well.
  FakeLogger wirft(level(false, true, true));
  RecordingErgebnis ergebnis;
  EXPECT_THROW(validator().checkAll(block(), {}, ergebnis, modus(3), wirft), std::runtime_error);
  EXPECT_EQ(testfaelle(wirft), 1);

  // The partial check records its test case in the same way.
  const RtExternalIdentifier f = feld(kSteuer19);
  FakeLogger teil(level(false, true, true));
  EXPECT_THROW(validator().check(block(), {&f}, {}, ergebnis, modus(5), teil), std::runtime_error);
  EXPECT_EQ(testfaelle(teil), 1);
}

// Runs `pruefe` in a process of its own, in which nothing has built the meta
// data yet, whatever this binary ran before: the child runs the binary again
// for this one test only.
template <class F>
void imFrischenProzess(F pruefe) {
  // In this style the child starts the binary anew instead of only forking. A plain fork would
  // copy the memory of the parent, including metadata that an earlier test had already built.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Failed checks inside the child do not reach the parent by themselves, so they are turned into
  // exit code 1, which does not match the expected 0. An ASSERT in pruefe leaves only pruefe; the
  // exit line after it still runs.
  EXPECT_EXIT(
      {
        pruefe();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(QOValidator_tavo_50_2015, ApplicationPropertiesWithoutSetUp) {
  imFrischenProzess([] {
    // Proves that the process is really cold; without this the zero at the end would say little.
    ASSERT_EQ(Meta_tavo_50_2015::anzahlAufbauten(), 0);
    const QOValidator_tavo_50_2015 frisch;
    EXPECT_EQ(boost::any_cast<std::string>(frisch.getWert("Datenart")), "50");
    EXPECT_EQ(boost::any_cast<std::string>(frisch.getWert("VZ")), "2015");
    EXPECT_TRUE(frisch.getWert("AppVersion").empty());
    // An unknown key throws, whereas AppVersion, known but without a value, gives an empty any.
    EXPECT_THROW(frisch.getWert("datenart"), std::runtime_error);
    // The answers are dropped: the loop shows that each of these keys is known and that asking for
    // it does not build the metadata.
    for (const char* schluessel :
         {"Datenart", "LangName", "AppVersion", "Version", "Anwendung", "BranchUrsprung", "QOVersion",
          "Dezimaltrenner", "VZbasiert", "MaxAnzahlUSB", "QOServletname", "QOHostname", "Feldnamen_Eindeutig",
          "MitOberflaeche", "Teilgenerierung", "Jahressteuer", "VZ"}) {
      frisch.getWert(schluessel);
    }
    // Registration asks only getWert: the meta data stays unbuilt.
    EXPECT_EQ(Meta_tavo_50_2015::anzahlAufbauten(), 0);
  });
}

TEST(QOValidator_tavo_50_2015, SetUpOnTheFirstMetaQueryOnce) {
  imFrischenProzess([] {
    ASSERT_EQ(Meta_tavo_50_2015::anzahlAufbauten(), 0);
    QOValidator_tavo_50_2015 erster;
    // This first query triggers the build; creating the validator alone is not what the counter is
    // meant to show.
    const IMetaDatenartVZApp* meta = erster.getMetaDaten();
    EXPECT_EQ(meta, Meta_tavo_50_2015::getInstance());
    EXPECT_EQ(Meta_tavo_50_2015::anzahlAufbauten(), 1);
    EXPECT_EQ(erster.getMetaDaten(), meta);
    // A second validator must reuse the same metadata object, even through a complete run, so the
    // counter stays at 1.
    QOValidator_tavo_50_2015 zweiter;
    RecordingErgebnis ergebnis;
    zweiter.checkAll(block(), {}, ergebnis, modus(0), FakeLogger());
    EXPECT_EQ(zweiter.getMetaDaten(), meta);
    EXPECT_EQ(Meta_tavo_50_2015::anzahlAufbauten(), 1);
  });
  // The second child also runs this test from its start but skips the first block, so its counter
  // begins at 0 again. Here a partial check is the first to need the metadata.
  imFrischenProzess([] {
    ASSERT_EQ(Meta_tavo_50_2015::anzahlAufbauten(), 0);
    QOValidator_tavo_50_2015 frisch;
    RecordingErgebnis ergebnis;
    const RtExternalIdentifier f = feld(kSteuer19);
    frisch.check(block(), {&f}, {}, ergebnis, modus(0), FakeLogger());
    EXPECT_EQ(Meta_tavo_50_2015::anzahlAufbauten(), 1);
  });
}

TEST(QOValidator_tavo_50_2015, ConcurrentRunsFromAColdStartMatchTheSequentialOnes) {
  imFrischenProzess([] {
    ASSERT_EQ(Meta_tavo_50_2015::anzahlAufbauten(), 0);
    // Eight different cases (the 19 percent tax from 186 to 193 euros, every
    // second one without UR), first validated on eight threads at once.
    std::vector<DatenImpl> faelle;
    // Case 0 has a tax of 186,00 and a UR part, case 7 has 193,00 and none. Against the due
    // 190,00, only cases 3 to 5 (189, 190 and 191) stay within the accepted 1,00, so the threads
    // have different findings and a mix-up would show.
    for (int i = 0; i < 8; ++i) {
      faelle.push_back(block(i % 2 ? std::set<std::string>{"UR"} : std::set<std::string>{},
                             std::to_string(186 + i) + ",00"));
    }
    // One sink per thread, created up front, so that no two threads write to the same one and none
    // is moved.
    std::vector<RecordingErgebnis> parallel(faelle.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < faelle.size(); ++i) {
      // Only i is copied, as it changes with the loop. Everything else is captured by reference
      // and outlives the threads because they are joined below. The shared validator itself is
      // first created in here, by whichever thread comes first.
      threads.emplace_back(
          [&, i] { validator().checkAll(faelle[i], {}, parallel[i], modus(2), FakeLogger()); });
    }
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < faelle.size(); ++i) {
      // The sequential run of the same case serves as the reference, so any state shared between
      // parallel runs would show as a difference.
      RecordingErgebnis nacheinander;
      validator().checkAll(faelle[i], {}, nacheinander, modus(2), FakeLogger());
      ASSERT_EQ(parallel[i].aufrufe.size(), nacheinander.aufrufe.size()) << i;
      for (std::size_t j = 0; j < nacheinander.aufrufe.size(); ++j) {
        EXPECT_EQ(parallel[i].aufrufe[j].regelName, nacheinander.aufrufe[j].regelName);
        EXPECT_EQ(parallel[i].aufrufe[j].identifier.getName(), nacheinander.aufrufe[j].identifier.getName());
        EXPECT_EQ(parallel[i].aufrufe[j].text, nacheinander.aufrufe[j].text);
      }
    }
    // Eight simultaneous first uses must still lead to a single build.
    EXPECT_EQ(Meta_tavo_50_2015::anzahlAufbauten(), 1);
  });
}

}  // namespace
}  // namespace tavo_50_2015
