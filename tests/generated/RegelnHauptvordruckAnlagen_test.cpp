// The rules of the main form and of the attachments UR and UN through the
// module's facade, case by case from data/regeln_hauptvordruck_anlagen.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/IUsbNummerierung.h"
#include "rules/engine/MainValidatorController.h"
#include "rules/engine/ValidationLogger.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/engine/ValidierungsZustand.h"
#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"
#include "rules/generated/tavo_50_2015/QOValidator_tavo_50_2015.h"
#include "rules/generated/tavo_50_2015/R_tavo_50_2015.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/RtInternalIdentifier.h"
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

struct Fall {
  std::string art;   // meldet, still, formal, teil
  std::string feld;  // formal, teil: the field refused or checked
  // Pairs of bare field name and value text, in the order of the row.
  std::vector<std::pair<std::string, std::string>> werte;
  // Line number in the data file, used to point a failure at its row.
  int zeile;
};

// Collects the rows that follow one "regel" line. The test requires pfad, fehlerId and meldung to
// be filled, and hinweis tells whether the report must come as a hint or as an error.
struct Regel {
  std::string name, pfad, fehlerId, feld, meldung;
  bool hinweis = false;
  std::vector<Fall> faelle;
};

// Splits at '|' and trims blanks, but not tabs, from both ends: "meldet | 3003303=1000" gives
// "meldet" and "3003303=1000".
std::vector<std::string> spalten(const std::string& zeile) {
  std::vector<std::string> teile;
  std::stringstream s(zeile);
  std::string teil;
  while (std::getline(s, teil, '|')) {
    const auto a = teil.find_first_not_of(' ');
    const auto e = teil.find_last_not_of(' ');
    // A column of blanks becomes an empty text and is not dropped, so later columns keep their
    // position.
    teile.push_back(a == std::string::npos ? "" : teil.substr(a, e - a + 1));
  }
  return teile;
}

// Pairs are separated by white space, so a value cannot contain a blank. Only the first '='
// splits, so "x=" gives an empty value and "x=a=b" the value "a=b".
std::vector<std::pair<std::string, std::string>> werte(const std::string& text, int nr) {
  std::vector<std::pair<std::string, std::string>> liste;
  std::stringstream s(text);
  std::string paar;
  while (s >> paar) {
    const auto gleich = paar.find('=');
    if (gleich == std::string::npos)
      throw std::runtime_error("Zeile " + std::to_string(nr) + ": feld=wert erwartet");
    liste.emplace_back(paar.substr(0, gleich), paar.substr(gleich + 1));
  }
  return liste;
}

// Reads the file from top to bottom, each row adding to the last "regel" opened. It is called
// while the parameterised tests are being set up, before any of them runs, so an exception here is
// not the failure of a single test.
std::vector<Regel> ladeRegeln() {
  std::ifstream datei(std::string(UST_TEST_DATA_DIR) + "/regeln_hauptvordruck_anlagen.txt");
  if (!datei) throw std::runtime_error("regeln_hauptvordruck_anlagen.txt fehlt");
  std::vector<Regel> regeln;
  std::string zeile;
  // Counting in the loop header includes the skipped comment and blank lines, so the number
  // matches the line in the file.
  for (int nr = 1; std::getline(datei, zeile); ++nr) {
    if (zeile.empty() || zeile[0] == '#') continue;
    const std::vector<std::string> s = spalten(zeile);
    const std::string& schluessel = s.at(0);
    if (schluessel == "regel") {
      regeln.emplace_back();
      regeln.back().name = s.at(1);
      continue;
    }
    if (regeln.empty()) throw std::runtime_error("Zeile " + std::to_string(nr) + " vor der ersten Regel");
    // Fetched anew for each row, because adding a rule may move the earlier ones and make an old
    // reference invalid.
    Regel& r = regeln.back();
    if (schluessel == "pfad") {
      r.pfad = s.at(1);
    } else if (schluessel == "fehler" || schluessel == "hinweis") {
      r.hinweis = schluessel == "hinweis";
      r.fehlerId = s.at(1);
      r.feld = s.at(2);
    } else if (schluessel == "meldung") {
      r.meldung = s.at(1);
    } else if (schluessel == "meldet" || schluessel == "still") {
      // These rows have their values in the second column; the "formal" and "teil" rows name a
      // field there and have the values in the third. A missing column makes at() throw.
      r.faelle.push_back({schluessel, "", werte(s.at(1), nr), nr});
    } else if (schluessel == "formal" || schluessel == "teil") {
      r.faelle.push_back({schluessel, s.at(1), werte(s.at(2), nr), nr});
    } else {
      throw std::runtime_error("Zeile " + std::to_string(nr) + ": unbekannte Zeile " + schluessel);
    }
  }
  return regeln;
}

QOValidator_tavo_50_2015& validator() {
  static QOValidator_tavo_50_2015 v;
  return v;
}

// The display path of a field, the name its values and reports carry.
std::string pfadVon(const std::string& feld) {
  const auto& meta = dynamic_cast<const Meta_tavo_50_2015&>(*Meta_tavo_50_2015::getInstance());
  return meta.getMetaDataValidierung()->getPfad(feld);
}

RtExternalIdentifier identifier(const std::string& feld) {
  return RtExternalIdentifier(pfadVon(feld), {1, 1}, -2);
}

// Runs one case with fresh data and a fresh sink. Only "teil" uses the partial check for its
// field; every other kind goes through a full run.
std::vector<ErgebnisAufruf> lauf(const Fall& fall) {
  DatenImpl daten;
  for (const auto& [feld, wert] : fall.werte) daten.setWert(identifier(feld), wert);
  FakeLogger logger;
  RecordingErgebnis ergebnis;
  ValidierungsModus modus;
  // One setting serves the whole file, which holds error rules as well as hints.
  modus.regelart = Regelart::ALLE;
  if (fall.art == "teil") {
    // Needs a name because the set passed to check() holds its address.
    const RtExternalIdentifier f = identifier(fall.feld);
    validator().check(daten, {&f}, {}, ergebnis, modus, logger);
  } else {
    validator().checkAll(daten, {}, ergebnis, modus, logger);
  }
  return ergebnis.aufrufe;
}

// gtest names a failing rule by its name, not by its bytes.
void PrintTo(const Regel& r, std::ostream* os) { *os << r.name; }

class RegelnHauptvordruckAnlagen : public ::testing::TestWithParam<Regel> {};

TEST_P(RegelnHauptvordruckAnlagen, ReportsExactlyAsItsRowSays) {
  const Regel& r = GetParam();
  ASSERT_FALSE(r.pfad.empty() || r.fehlerId.empty() || r.meldung.empty());
  bool meldet = false, still = false;
  for (const Fall& fall : r.faelle) {
    SCOPED_TRACE("Zeile " + std::to_string(fall.zeile));
    const std::vector<ErgebnisAufruf> aufrufe = lauf(fall);
    // The pointers lead into aufrufe, which stays unchanged until the end of this pass.
    std::vector<const ErgebnisAufruf*> eigene, formal;
    for (const ErgebnisAufruf& a : aufrufe) {
      if (a.regelName == r.pfad) eigene.push_back(&a);
      if (a.regelName == "formalePruefung") formal.push_back(&a);
    }
    if (fall.art == "formal") {
      ASSERT_EQ(formal.size(), 1u);
      EXPECT_EQ(formal[0]->identifier.getName(), pfadVon(fall.feld));
    } else {
      // A value refused by its format never reaches the rule, so a silent case could pass for the
      // wrong reason. Any formal finding therefore fails a case that does not expect one.
      for (const ErgebnisAufruf* a : formal) ADD_FAILURE() << a->identifier.getName() << ": " << a->text;
    }
    if (fall.art != "meldet") {
      // Only "still" rows count as the silent case; "formal" and "teil" rows must be silent too
      // but do not replace one.
      still = still || fall.art == "still";
      // The text after << is evaluated only if the check fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(eigene.empty()) << eigene.front()->text;
      continue;
    }
    meldet = true;
    ASSERT_EQ(eigene.size(), 1u);
    const ErgebnisAufruf& a = *eigene[0];
    EXPECT_EQ(a.istFehler, !r.hinweis);
    EXPECT_EQ(a.fehlerId, r.fehlerId);
    EXPECT_EQ(a.identifier.getName(), pfadVon(r.feld));
    EXPECT_EQ(a.text, r.meldung);
  }
  // A rule that is only ever seen reporting, or only ever silent, would pass even if it ignored
  // its input.
  EXPECT_TRUE(meldet && still) << "a rule needs a reporting and a silent case";
}

// The rule name becomes part of the test name, so it must be unique in the file and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, RegelnHauptvordruckAnlagen, ::testing::ValuesIn(ladeRegeln()),
                         [](const ::testing::TestParamInfo<Regel>& info) { return info.param.name; });

// Values the field formats refuse never reach a rule in a run; the rule's own
// logic on them is checked here over a hand-loaded state.
struct RegelEbene {
  RegelEbene()
      : meta(dynamic_cast<const Meta_tavo_50_2015&>(*Meta_tavo_50_2015::getInstance())),
        abfragen(meta.getMetaDataValidierung()),
        darstellung(',', modus.darstellungsInformation, 2015),
        zustand(abfragen, &modus, &darstellung),
        vlogger(&logger),
        ctx(&ergebnis, &zustand, &vlogger, &modus, abfragen, nullptr),
        regeln(&meta) {
    // Done in the body and not in the initialiser list, because usb is declared after zustand and
    // does not exist yet when zustand is built.
    zustand.setDaten(&daten, nullptr);
    zustand.setUsbNummerierung(&usb);
  }
  // Writes straight into the state, past the format check of a run, and takes the bare field name
  // instead of the display path.
  void lade(const std::string& feld, const std::string& wert) {
    zustand.speichereWert(RtInternalIdentifier(feld, {1, 1}, -2), wert, wert);
  }

  const Meta_tavo_50_2015& meta;
  const IMetaDataValidierung* abfragen;
  // The order of these members matters, since they are built in the order of declaration: modus
  // must exist before darstellung reads from it, and meta before abfragen is fetched.
  ValidierungsModus modus;
  DarstellungsKonfiguration darstellung;
  DatenImpl daten;
  ValidierungsZustand zustand;
  FakeLogger logger;
  ValidationLogger vlogger;
  UsbIdentitaet usb;
  RecordingErgebnis ergebnis;
  MainValidatorController ctx;
  R_tavo_50_2015 regeln;
};

// "C" and "S" are shorter than a country code and must be passed over without a report; "CH" and
// "MC" are reported, "DE" is not.
TEST(RegelnHauptvordruckAnlagenRegelebene, IbanPrefixShorterThanACountryCode) {
  const struct {
    const char* iban;
    bool meldet;
  } faelle[] = {{"C", false}, {"CH", true}, {"MC", true}, {"S", false}, {"DE", false}};
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.iban);
    // A new state for each case, so that neither values nor findings carry over.
    RegelEbene r;
    r.lade("3201001", fall.iban);
    r.regeln.pruefeUSt_30612_UN(r.ctx, {1});
    // Must stop on a wrong count, because the first entry is read just below.
    ASSERT_EQ(r.ergebnis.aufrufe.size(), fall.meldet ? 1u : 0u);
    if (fall.meldet) {
      EXPECT_EQ(r.ergebnis.aufrufe[0].regelName, "/UN/Allgemeine_Angaben/USt_30612_UN");
      EXPECT_EQ(r.ergebnis.aufrufe[0].fehlerId, "30612");
    }
  }
}

}  // namespace
}  // namespace tavo_50_2015
