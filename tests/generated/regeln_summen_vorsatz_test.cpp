// The fixtures of data/regeln_summen_vorsatz.txt through the real facade: the
// rules of the main form from USt_30649 on, the attachment rules UR/UN of that
// range, the sums without their entries and the header data.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/any.hpp>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/IMetaEntity.h"
#include "rules/engine/IUsbNummerierung.h"
#include "rules/engine/MainValidatorController.h"
#include "rules/engine/MetaWerte.h"
#include "rules/engine/ValidationLogger.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/engine/ValidierungsZustand.h"
#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"
#include "rules/generated/tavo_50_2015/QOValidator_tavo_50_2015.h"
#include "rules/generated/tavo_50_2015/R_tavo_50_2015.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/RecordingErgebnis.h"

// The facade links only when every rule of the definition is generated.
static_assert(TAVO_50_2015_ALLE_REGELN, "the module lacks rules of its definition");

namespace tavo_50_2015 {
namespace {

using namespace briselrules_35_0;
using ust_test::ErgebnisAufruf;
using ust_test::FakeLogger;
using ust_test::RecordingErgebnis;

using Werte = std::vector<std::pair<std::string, std::string>>;

// Prefix of the entry text that replaces a rule's message when its evaluation ends in an
// exception. The table test demands that no entry starts with it, and the exception test that one
// does.
const char* const kAusnahme = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";

// One case line of a rule's table. zeile is its line in the data file and was its description, and
// both go into the trace of a failing check.
struct Fall {
  int zeile = 0;
  bool meldet = false;
  bool teil = false;
  bool nurBerichtsfeld = false;  // the partial check asks for the reported field alone
  std::string formal;            // field the formal check must report, or empty
  std::string was;
  Werte werte;
};

// One block of the data file. pfad is matched against the regelName of an entry and id against its
// fehlerId; meldung still holds the unresolved placeholders. The values in grund are added to
// those of each case.
struct Regel {
  std::string name, pfad, id, feld, meldung;
  Werte grund;
  std::vector<Fall> faelle;
  std::string lesefehler;  // set when the block could not be read
};

// Strips blanks and tabs only, so a carriage return at the end of a line would stay. Text with
// nothing but blanks gives the empty string.
std::string ohneRand(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// "F=v F=\"a b\"" -> {(F, v), (F, a b)}.
Werte werteAus(const std::string& text) {
  Werte werte;
  // Each round reads one pair starting at i. For A=1 B="x y" the first round finds the equals sign
  // at 1 and the end at 3, and stores (A, 1); the blank is skipped, and the second round stores
  // (B, x y).
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t gleich = text.find('=', i);
    if (gleich == std::string::npos) throw std::runtime_error("Feld=Wert erwartet: " + text.substr(i));
    const std::string feld = text.substr(i, gleich - i);
    std::size_t ende;
    std::string wert;
    // The size check keeps an equals sign at the very end from being read past. A quoted value
    // runs to the next quote, with no escape for a quote inside it.
    if (gleich + 1 < text.size() && text[gleich + 1] == '"') {
      ende = text.find('"', gleich + 2);
      if (ende == std::string::npos) throw std::runtime_error("Text nicht geschlossen: " + text.substr(i));
      wert = text.substr(gleich + 2, ende - gleich - 2);
      ++ende;
    } else {
      // The search starts at the equals sign, so F= followed by a blank or the end gives the pair
      // (F, empty). The table test uses such a pair to ask for a field without storing it.
      ende = text.find(' ', gleich);
      if (ende == std::string::npos) ende = text.size();
      wert = text.substr(gleich + 1, ende - gleich - 1);
    }
    werte.emplace_back(feld, wert);
    // ende lies past the equals sign, so i grows each round and the loop ends.
    i = ende;
  }
  return werte;
}

// Runs while the suite is being instantiated, before any test. An exception here would hit no
// test, so errors are kept in lesefehler, where the test of the rule concerned reports them.
std::vector<Regel> lies() {
  std::vector<Regel> regeln;
  std::ifstream in(std::string(UST_TEST_DATA_DIR) + "/regeln_summen_vorsatz.txt");
  if (!in) {
    // A missing file still yields one rule, so the suite has a test that fails with this text
    // instead of having no tests at all.
    regeln.push_back({"Datei", "", "", "", "", {}, {}, "regeln_summen_vorsatz.txt nicht lesbar"});
    return regeln;
  }
  std::string zeile;
  int nr = 0;
  while (std::getline(in, zeile)) {
    ++nr;
    // Only a # in the first column marks a comment. The test for an empty line comes first, so
    // zeile[0] exists when it is read.
    if (ohneRand(zeile).empty() || zeile[0] == '#') continue;
    try {
      // A bar anywhere makes the line a case, so a meldung or grund line must not contain one.
      if (zeile.find('|') != std::string::npos) {
        if (regeln.empty()) throw std::runtime_error("Fall vor der ersten Regel");
        std::vector<std::string> spalten;
        std::stringstream s(zeile);
        for (std::string teil; std::getline(s, teil, '|');) spalten.push_back(ohneRand(teil));
        // getline yields no column after a final bar: "still | x |" splits into two. The third
        // column is added empty, which stands for a case without values of its own.
        if (spalten.size() == 2) spalten.emplace_back();
        if (spalten.size() != 3) throw std::runtime_error("drei Spalten erwartet");
        Fall fall;
        fall.zeile = nr;
        std::stringstream erwartung(spalten[0]);
        std::string art;
        erwartung >> art;
        // The two prefixes exclude each other, as the fifth character is a hyphen in one and an f
        // in the other. From teilfeld-meldet both flags are set and meldet remains.
        if (art.rfind("teil-", 0) == 0) {
          fall.teil = true;
          art = art.substr(5);
        } else if (art.rfind("teilfeld-", 0) == 0) {
          fall.teil = fall.nurBerichtsfeld = true;
          art = art.substr(9);
        }
        if (art != "meldet" && art != "still") throw std::runtime_error("meldet oder still erwartet: " + art);
        fall.meldet = art == "meldet";
        // Further words in the first column must have the form formal=F. If there are several, the
        // last one counts.
        for (std::string zusatz; erwartung >> zusatz;) {
          if (zusatz.rfind("formal=", 0) != 0) throw std::runtime_error("unbekannter Zusatz " + zusatz);
          fall.formal = zusatz.substr(7);
        }
        fall.was = spalten[1];
        fall.werte = werteAus(spalten[2]);
        // A case belongs to the nearest rule line above it.
        regeln.back().faelle.push_back(fall);
        continue;
      }
      // The key ends at the first blank, not at a tab, and must start in the first column. A line
      // without a blank is all key and has an empty rest.
      const std::size_t trenner = zeile.find(' ');
      const std::string schluessel = zeile.substr(0, trenner);
      const std::string rest = trenner == std::string::npos ? "" : ohneRand(zeile.substr(trenner));
      if (schluessel == "regel") {
        regeln.emplace_back();
        regeln.back().name = rest;
      } else if (regeln.empty()) {
        throw std::runtime_error("Zeile vor der ersten Regel");
      } else if (schluessel == "pfad") {
        regeln.back().pfad = rest;
      } else if (schluessel == "id") {
        regeln.back().id = rest;
      } else if (schluessel == "feld") {
        regeln.back().feld = rest;
      } else if (schluessel == "meldung") {
        regeln.back().meldung = rest;
      } else if (schluessel == "grund") {
        // A second grund line in a block replaces the first instead of adding to it.
        regeln.back().grund = werteAus(rest);
      } else {
        throw std::runtime_error("unbekannte Zeile " + schluessel);
      }
    } catch (const std::exception& e) {
      // An error before the first rule gets a nameless rule to carry it. Reading goes on after an
      // error, and a later one in the same block overwrites the text.
      if (regeln.empty()) regeln.emplace_back();
      regeln.back().lesefehler = "Zeile " + std::to_string(nr) + ": " + e.what();
    }
  }
  return regeln;
}

// Built on first use and shared by all tests that go through the facade, so what differs between
// runs has to come in through the arguments.
QOValidator_tavo_50_2015& validator() {
  static QOValidator_tavo_50_2015 v;
  return v;
}

// The path of a field from the module's meta data.
std::string pfadVon(const std::string& feld) {
  // An any holding another type makes any_cast throw, so only the null pointer for an unknown
  // field needs a check of its own. In lies() no field is looked up, hence a misspelt name shows
  // up when the rule's test runs.
  const auto* f = boost::any_cast<MetaFeldZeiger>(
      Meta_tavo_50_2015::getInstance()->getWertParams("MetaFeld", {boost::any(feld)}));
  if (f == nullptr) throw std::runtime_error("unbekanntes Feld " + feld);
  return boost::any_cast<MetaText>(f->getWert("PfadName"));
}

// Names the first instance of a field. The numbers must match the suffix @-2@1@1 that aufgeloest
// cuts from the placeholders.
RtExternalIdentifier instanz(const std::string& feld) {
  return RtExternalIdentifier(pfadVon(feld), {1, 1}, -2);
}

// The message as the sink receives it: "$F@-2@1@1$" becomes "$" + the data's
// display path of F in form 1, row 1 + "$".
std::string aufgeloest(const std::string& meldung, const IDaten& daten) {
  // In "Feld $F@-2@1@1$ fehlt" the dollar signs are at 5 and 14. "Feld " is copied, the path of F
  // is put between two new dollar signs, and i moves to 15, so " fehlt" is added at the end. A
  // dollar sign without a partner is copied unchanged.
  std::string aus;
  std::size_t i = 0;
  while (true) {
    const std::size_t a = meldung.find('$', i);
    if (a == std::string::npos) break;
    const std::size_t b = meldung.find('$', a + 1);
    if (b == std::string::npos) break;
    const std::string platzhalter = meldung.substr(a + 1, b - a - 1);
    const std::string suffix = "@-2@1@1";
    // Asking for more than the suffix rejects an empty field name, and it keeps the subtraction in
    // the comparison from wrapping below zero.
    if (platzhalter.size() <= suffix.size() ||
        platzhalter.compare(platzhalter.size() - suffix.size(), suffix.size(), suffix) != 0) {
      throw std::runtime_error("Platzhalter unbekannter Form: " + platzhalter);
    }
    aus += meldung.substr(i, a - i);
    aus += "$" +
           daten.getFeldBezeichnung(instanz(platzhalter.substr(0, platzhalter.size() - suffix.size()))) + "$";
    i = b + 1;
  }
  return aus + meldung.substr(i);
}

// Every run through the facade here uses this mode; the rule-level tests take a default-built one
// instead.
ValidierungsModus fehlerModus() {
  ValidierungsModus m;
  m.regelart = 0;
  return m;
}

class RegelnSummenVorsatz : public ::testing::TestWithParam<Regel> {};

// Runs once per rule of the table. Each case gets fresh data and a fresh recorder, runs the full
// or the partial check, and is judged by the entries bearing the rule's path. Entries of other
// rules are tolerated unless they tell of an exception.
TEST_P(RegelnSummenVorsatz, ReportsAsItsTableSays) {
  const Regel& regel = GetParam();
  ASSERT_EQ(regel.lesefehler, "");
  // With an empty pfad no entry would match, and the cases expected to be silent would pass
  // without having tested the rule.
  ASSERT_FALSE(regel.pfad.empty() || regel.id.empty() || regel.feld.empty() || regel.meldung.empty());
  int melden = 0, still = 0;
  for (const Fall& fall : regel.faelle) {
    SCOPED_TRACE("line " + std::to_string(fall.zeile) + ": " + fall.was);
    (fall.meldet ? melden : still)++;
    DatenImpl daten;
    // The case's own values first: the first value stored for a field stays.
    for (const auto& [feld, wert] : fall.werte) {
      // An empty value is not stored, so a value in grund for the same field still takes effect.
      if (!wert.empty()) daten.setWert(instanz(feld), wert);
    }
    for (const auto& [feld, wert] : regel.grund) daten.setWert(instanz(feld), wert);
    RecordingErgebnis ergebnis;
    if (fall.teil) {
      // The set holds pointers into this vector, so it is filled only once the vector is complete:
      // a later push_back could move the elements and leave the pointers dangling.
      std::vector<RtExternalIdentifier> gefragt{instanz(regel.feld)};
      if (!fall.nurBerichtsfeld) {
        // Fields given an empty value are asked for too, which lets a case cover a partial check
        // on a missing field.
        for (const auto& wert : fall.werte) gefragt.push_back(instanz(wert.first));
      }
      std::set<const IIdentifier*> felder;
      for (const auto& g : gefragt) felder.insert(&g);
      validator().check(daten, felder, {}, ergebnis, fehlerModus(), FakeLogger());
    } else {
      validator().checkAll(daten, {}, ergebnis, fehlerModus(), FakeLogger());
    }
    std::vector<ErgebnisAufruf> eigene;
    bool formalGemeldet = false;
    for (const ErgebnisAufruf& a : ergebnis.aufrufe) {
      // rfind with position 0 gives 0 only if the text starts with the prefix. This holds for the
      // entries of all rules, not just the one under test.
      EXPECT_NE(a.text.rfind(kAusnahme, 0), 0u) << a.regelName << ": " << a.text;
      if (a.regelName == regel.pfad) eigene.push_back(a);
      if (a.regelName == "formalePruefung" && !fall.formal.empty() &&
          a.identifier.getName() == pfadVon(fall.formal)) {
        formalGemeldet = true;
      }
    }
    if (!fall.formal.empty()) {
      EXPECT_TRUE(formalGemeldet) << "no formal error on " << fall.formal;
    }
    if (!fall.meldet) {
      // The streamed front() is evaluated only when the expectation fails, and then eigene has an
      // element.
      EXPECT_TRUE(eigene.empty()) << eigene.front().text;
      continue;
    }
    // Two entries are as wrong as none. The assertion stops the test here because the next line
    // needs an element.
    ASSERT_EQ(eigene.size(), 1u);
    const ErgebnisAufruf& e = eigene.front();
    EXPECT_TRUE(e.istFehler);
    EXPECT_EQ(e.fehlerId, regel.id);
    EXPECT_EQ(e.identifier.getName(), pfadVon(regel.feld));
    EXPECT_EQ(e.identifier.getIndizes(), (std::vector<int>{1, 1}));
    EXPECT_EQ(e.kategorie, 1);
    // The expected text takes its display paths from the same data as the run, so the table can
    // hold the message with its raw placeholders.
    EXPECT_EQ(e.text, aufgeloest(regel.meldung, daten));
  }
  // Every rule has a case that fires and one that does not.
  EXPECT_GT(melden, 0);
  EXPECT_GT(still, 0);
}

// Test names may not hold characters such as blanks or slashes, so all but letters and digits
// become underscores; USt_30649 stays as it is. The cast is needed because isalnum is undefined
// for negative values, which the bytes of an umlaut can be. A nameless rule at index 3 becomes
// Regel3.
std::string regelname(const ::testing::TestParamInfo<Regel>& info) {
  std::string n;
  for (char c : info.param.name) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n.empty() ? "Regel" + std::to_string(info.index) : n;
}

INSTANTIATE_TEST_SUITE_P(Tabelle, RegelnSummenVorsatz, ::testing::ValuesIn(lies()), regelname);

// The rule of UN in the sequence over all Datenteile reports before the UR
// rules, and they before the rules of the UN instance.
TEST(RegelnSummenVorsatzFolge, GlobalRuleOfUNBeforeURBeforeTheUNInstance) {
  DatenImpl daten;
  daten.setWert(instanz("3100903"), "234,46");  // USt_30669_UR
  daten.setWert(instanz("3201301"), "X");       // USt_30674_UN, and USt_30673_UN without 3201101
  RecordingErgebnis ergebnis;
  validator().checkAll(daten, {}, ergebnis, fehlerModus(), FakeLogger());
  std::vector<std::string> ids;
  for (const ErgebnisAufruf& a : ergebnis.aufrufe) {
    // Such sparse data can set off other rules as well, so only the three ids are kept. Comparing
    // the whole vector then checks their order and that each comes once.
    if (a.fehlerId == "30673" || a.fehlerId == "30669" || a.fehlerId == "30674") ids.push_back(a.fehlerId);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"30673", "30669", "30674"}));
}

// Data that names a field by its path and indices, to see which instance a
// placeholder names.
class BenennendeDaten : public DatenImpl {
 public:
  // The indices {1, 1} come out as [1;1;], with a semicolon after each one.
  std::string getFeldBezeichnung(const IIdentifier& identifier) const override {
    std::string text = "Feld " + identifier.getName() + " [";
    for (int i : identifier.getIndizes()) text += std::to_string(i) + ";";
    return text + "]";
  }
};

TEST(RegelnSummenVorsatzMeldung, PlaceholdersBecomeTheDisplayPathsOfTheirFields) {
  BenennendeDaten daten;
  // The year 2014 sets off 109000005, and the kind O together with a tax number sets off 10434.
  // The second message has two placeholders, so it also shows that each gets the path of its own
  // field.
  daten.setWert(instanz("Zeitraum"), "2014");
  daten.setWert(instanz("ordNrArt"), "O");
  daten.setWert(instanz("StNr"), "9198011310010");
  RecordingErgebnis ergebnis;
  validator().checkAll(daten, {}, ergebnis, fehlerModus(), FakeLogger());
  std::vector<std::string> texte;
  for (const ErgebnisAufruf& a : ergebnis.aufrufe) {
    if (a.fehlerId == "109000005" || a.fehlerId == "10434") texte.push_back(a.text);
  }
  EXPECT_EQ(
      texte,
      (std::vector<std::string>{
          "Der Zeitraum im Feld $Feld /Vorsatzdat/Vorsatzdaten/Zeitraum [1;1;]$ muss dem Veranlagungsjahr "
          "entsprechen.",
          "Es wurde im Feld $Feld /Vorsatzdat/Vorsatzdaten/ordNrArt [1;1;]$ angegeben, dass bei der "
          "Steuererklärung eine sogenannte Neuaufnahme vorgenommen werden soll, da keine Steuernummer "
          "vorhanden ist. Im Feld $Feld /Vorsatzdat/Vorsatzdaten/StNr [1;1;]$ wurde jedoch eine "
          "Steuernummer erklärt."}));
}

// Data whose display path of one field throws: the placeholder of a header
// message cannot be resolved while the rule reports.
template <typename Fehler>
class WerfendeBezeichnung : public DatenImpl {
 public:
  // Only names ending in /AbsName throw, and the others keep their normal path. The length check
  // comes first because size() - 8 would wrap for a shorter name.
  std::string getFeldBezeichnung(const IIdentifier& identifier) const override {
    const std::string name = identifier.getName();
    if (name.size() >= 8 && name.compare(name.size() - 8, 8, "/AbsName") == 0) {
      throw Fehler("Bezeichnung nicht lesbar");
    }
    return DatenImpl::getFeldBezeichnung(identifier);
  }
};

// AbsName and AbsStr are both left out, so both mandatory-field rules report. The first fails
// while its message is built and must still leave one entry under its own id and field, with the
// exception's text after the prefix.
TEST(RegelnSummenVorsatzAusnahme, RuntimeErrorWhileReportingBecomesTheRulesExceptionEntry) {
  WerfendeBezeichnung<std::runtime_error> daten;
  daten.setWert(instanz("Zeitraum"), "2015");
  RecordingErgebnis ergebnis;
  validator().checkAll(daten, {}, ergebnis, fehlerModus(), FakeLogger());
  std::vector<ErgebnisAufruf> absName, absStr;
  for (const ErgebnisAufruf& a : ergebnis.aufrufe) {
    if (a.regelName == "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_AbsName_Pflichtfeld_tavo") absName.push_back(a);
    if (a.regelName == "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_AbsStr_Pflichtfeld_tavo") absStr.push_back(a);
  }
  ASSERT_EQ(absName.size(), 1u);
  EXPECT_TRUE(absName[0].istFehler);
  EXPECT_EQ(absName[0].fehlerId, "10100");
  EXPECT_EQ(absName[0].identifier.getName(), "/Vorsatzdat/Vorsatzdaten/AbsName");
  EXPECT_EQ(absName[0].text, std::string(kAusnahme) + "Bezeichnung nicht lesbar");
  // The next rule of the sequence still runs.
  ASSERT_EQ(absStr.size(), 1u);
  EXPECT_EQ(absStr[0].fehlerId, "10110");
}

// logic_error does not derive from runtime_error, so this pins down that the run turns only the
// narrower kind into an entry and lets this one reach the caller.
TEST(RegelnSummenVorsatzAusnahme, OtherExceptionsLeaveTheRun) {
  WerfendeBezeichnung<std::logic_error> daten;
  daten.setWert(instanz("Zeitraum"), "2015");
  RecordingErgebnis ergebnis;
  EXPECT_THROW(validator().checkAll(daten, {}, ergebnis, fehlerModus(), FakeLogger()), std::logic_error);
}

// The rules over values that the formal check would not let through: a rule
// context over a validation state loaded by hand with the module's meta data.
struct Regelebene {
  // The members point at one another, so an object of this type must not be copied or moved.
  Regelebene()
      : meta(dynamic_cast<const Meta_tavo_50_2015*>(Meta_tavo_50_2015::getInstance())),
        darstellung(',', modus.darstellungsInformation, 2015),
        zustand(meta->getMetaDataValidierung(), &modus, &darstellung),
        vlogger(&logger),
        ctx(&ergebnis, &zustand, &vlogger, &modus, meta->getMetaDataValidierung(), nullptr),
        regeln(meta) {
    zustand.setDaten(&daten, nullptr);
    zustand.setUsbNummerierung(&usb);
  }
  // Takes the bare field key, where instanz needs the full path, and writes into the validation
  // state directly instead of into daten.
  void lade(const std::string& feld, const std::string& wert) {
    zustand.speichereWert(RtInternalIdentifier(feld, {1, 1}, -2), wert, wert);
  }
  std::vector<std::string> ids() const {
    std::vector<std::string> v;
    for (const ErgebnisAufruf& a : ergebnis.aufrufe) v.push_back(a.fehlerId);
    return v;
  }

  // Members are built in this order, whatever the initializer list says. modus has to precede
  // darstellung, which reads from it, and ctx has to follow the objects whose addresses it
  // receives.
  const Meta_tavo_50_2015* meta;
  ValidierungsModus modus;
  DarstellungsKonfiguration darstellung;
  DatenImpl daten;
  UsbIdentitaet usb;
  ValidierungsZustand zustand;
  FakeLogger logger;
  ValidationLogger vlogger;
  RecordingErgebnis ergebnis;
  MainValidatorController ctx;
  R_tavo_50_2015 regeln;
};

TEST(RegelnSummenVorsatzRegelebene, PeriodComparesItsFirstFourCharactersAsANumber) {
  // 20151 and 2015ab are cut to 2015 and stay silent. 201 is compared as it is and differs, and
  // abcd, which is no number, reports as well.
  const struct {
    const char* zeitraum;
    bool meldet;
  } faelle[] = {{"abcd", true}, {"20151", false},  {"2015", false},
                {"2014", true}, {"2015ab", false}, {"201", true}};
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.zeitraum);
    // A new context per case keeps the entries of one case out of the next.
    Regelebene r;
    r.lade("Zeitraum", fall.zeitraum);
    r.regeln.pruefeVorsatzdaten_Zeitraum_VZ(r.ctx, {1});
    EXPECT_EQ(r.ids(), fall.meldet ? std::vector<std::string>{"109000005"} : std::vector<std::string>{});
  }
}

TEST(RegelnSummenVorsatzRegelebene, KindOfOrderNumberIsCaseSensitive) {
  const struct {
    const char* ordNrArt;
    const char* stNr;  // nullptr: no tax number
    std::vector<std::string> erwartet;
  } faelle[] = {
      {"o", "9198011310010", {}}, {"s", nullptr, {}}, {"O", "9198011310010", {"10434"}},
      {"S", nullptr, {"10433"}},  {"X", nullptr, {}},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.ordNrArt);
    Regelebene r;
    r.lade("ordNrArt", fall.ordNrArt);
    if (fall.stNr != nullptr) r.lade("StNr", fall.stNr);
    // Both rules run on every case, so each row also shows that the other rule keeps quiet: O with
    // a number gives 10434 alone, S without one gives 10433 alone.
    r.regeln.pruefeVorsatzdaten_ordNrArt_Steuernummer(r.ctx, {1});
    r.regeln.pruefeVorsatzdaten_ordNrArt_NeuaufnahmeStNr(r.ctx, {1});
    EXPECT_EQ(r.ids(), fall.erwartet);
  }
}

TEST(RegelnSummenVorsatzRegelebene, AnyIdentificationNumberIsReported) {
  Regelebene r;
  // One value is far too short and the other no number, yet both are reported: the rules ask
  // whether a value is there, not whether it is valid.
  r.lade("ID", "1");
  r.lade("IDEhefrau", "abc");
  r.regeln.pruefeVorsatzdaten_ID_nicht_erlaubt_tavo(r.ctx, {1});
  r.regeln.pruefeVorsatzdaten_IDEhefrau_nicht_erlaubt_tavo(r.ctx, {1});
  EXPECT_EQ(r.ids(), (std::vector<std::string>{"10079", "10080"}));
}

}  // namespace
}  // namespace tavo_50_2015
