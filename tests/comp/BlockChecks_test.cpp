/*
 * Tests the checks on a declaration block, from the header fields and the return key to the
 * recipient, unreadable sub-areas and fields the sender must not fill. Findings can show in three
 * places: the return code, the error records in the result and the log lines by level. The checks
 * use these differently, so the tests often also assert that a place stays empty. Most tests are
 * tables whose cases start from guterBlock(), change a little and run in an environment of their
 * own.
 */
#include "comp/tavoqor2/BlockChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/tavoqor2/ResultCodes.h"
#include "tests/support/FakeMetaModell.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingHostServices.h"

namespace {

using namespace tavo::qor2;
using ust_test::FakeRequest;
using ust_test::HostFixture;
using ust_test::LogLine;

// Builds the text from the number asked for, so the text in a record shows which rule was looked
// up: rule 10432 gives "Text 10432".
class Texte : public tavo::plugin2::iface::IMessageTexts {
 public:
  std::string getText(int regelNummer) override { return "Text " + std::to_string(regelNummer); }
};

// A declaration that passes every header check.
QORErklDaten guterBlock() {
  QORErklDaten d;
  d.setNutzdatenTicket("T1");
  d.setVersionsnummerDatensatz("2");
  d.setCopyright("(C) Hersteller 2015");
  // With "nein" the kind of return, the key and the address have to stay empty. Cases that fill
  // them in without wanting that error set "ja" and "INTERNET" first.
  d.setBescheid("nein");
  d.setEmpfaengerId("F");
  d.setEmpfaenger("9198");
  return d;
}

// Keeps the order and the duplicates of the records, so comparing the list also checks how often
// and in which order the rules reported.
std::vector<std::string> fehlerIds(const BearbeiteVorgangErgebnis& e) {
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < e.getAnzahlFehler(); ++i) ids.push_back(e.getFehler(i).getFachlicheFehlerId());
  return ids;
}

// context points at dienste and texte of the same object. The tables build a new Umgebung for each
// case, because records, host calls and log lines pile up in it.
struct Umgebung {
  HostFixture host;
  ust_test::RecordingHostServices dienste;
  Texte texte;
  ProcessingContext context{nullptr, &dienste, &texte};
  FakeRequest request;
  BearbeiteVorgangErgebnis ergebnis;
};

struct VorsatzFall {
  const char* name;
  // Changes the good block or the request for one case. A std::function rather than a function
  // pointer, because the umlaut cases capture local texts.
  std::function<void(QORErklDaten&, FakeRequest&)> aendere;
  std::int32_t code;
  // Expected rule ids in the order in which the records are written.
  std::vector<std::string> regeln;
  std::vector<std::string> zeilen;  // level 4
};

TEST(CheckVorsatz, EveryRuleOfTheHeaderChecksWithItsLogLine) {
  std::string umlaute50, umlaute51;
  // In UTF-8 an ä takes two bytes, so umlaute50 is 100 bytes long. It passes the limit of 50 only
  // if the check counts characters, and umlaute51 fails by exactly one.
  for (int i = 0; i < 50; ++i) umlaute50 += "ä";
  umlaute51 = umlaute50 + "ä";
  const std::string leerText =
      "Falls eine Bescheidabholung gewünscht ist, darf das Element <ArtRueckuebermittlung> "
      "nur den Wert \"INTERNET\" enthalten, andernfalls muss es leer sein";
  const std::vector<VorsatzFall> faelle = {
      {"alles gut", [](QORErklDaten&, FakeRequest&) {}, kOk, {}, {}},
      {"Version leer",
       [](QORErklDaten& d, FakeRequest&) { d.setVersionsnummerDatensatz(""); },
       kFehlerGefunden,
       {"10421", "10432"},
       {"\"VersionsnummerDatensatz\" ist leer", "\"VersionsnummerDatensatz\" ist nicht 2"}},
      {"Version mit Blanks",
       [](QORErklDaten& d, FakeRequest&) { d.setVersionsnummerDatensatz(" 2 "); },
       kOk,
       {},
       {}},
      {"Version 3",
       [](QORErklDaten& d, FakeRequest&) { d.setVersionsnummerDatensatz("3"); },
       kFehlerGefunden,
       {"10432"},
       {"\"VersionsnummerDatensatz\" ist nicht 2"}},
      {"Copyright leer",
       [](QORErklDaten& d, FakeRequest&) { d.setCopyright("  "); },
       kFehlerGefunden,
       {"6"},
       {"\"Copyright\" ist leer"}},
      {"Copyright 50 Umlaute",
       [&](QORErklDaten& d, FakeRequest&) { d.setCopyright(umlaute50); },
       kOk,
       {},
       {}},
      {"Copyright 51 Umlaute",
       [&](QORErklDaten& d, FakeRequest&) { d.setCopyright(umlaute51); },
       kFehlerGefunden,
       {"10411"},
       {"Die Laenge von \"Copyright\" ist nicht kleiner als oder gleich 50"}},
      {"Copyright mit Tab",
       [](QORErklDaten& d, FakeRequest&) { d.setCopyright("a\tb"); },
       kFehlerGefunden,
       {"ZeichenNichtImZeichensatz"},
       {"\"Copyright\" enthaelt ungueltige Zeichen"}},
      {"Art 11 Zeichen",
       [](QORErklDaten& d, FakeRequest&) { d.setArtRueckuebermittlung("ABCDEFGHIJK"); },
       kFehlerGefunden,
       {"10412", "10150"},
       {"Element <ArtRueckuebermittlung> ist laenger als 10 Zeichen", leerText}},
      {"Bescheid leer",
       [](QORErklDaten& d, FakeRequest&) { d.setBescheid(""); },
       kFehlerGefunden,
       {"10151", "10152"},
       {"Das Attribut bescheid des Elements <Rueckuebermittlung> ist leer",
        "Das Attribut bescheid des Elements <Rueckuebermittlung> weder \"ja\" noch \"nein\""}},
      {"Bescheid leer bei Version 1",
       [](QORErklDaten& d, FakeRequest&) {
         // The same empty attribute as in the case before, but under version 1 only the version is
         // reported: rules 10151 and 10152 do not apply there.
         d.setBescheid("");
         d.setVersionsnummerDatensatz("1");
       },
       kFehlerGefunden,
       {"10432"},
       {"\"VersionsnummerDatensatz\" ist nicht 2"}},
      {"Bescheid vielleicht",
       [](QORErklDaten& d, FakeRequest&) { d.setBescheid("vielleicht"); },
       kFehlerGefunden,
       {"10152"},
       {"Das Attribut bescheid des Elements <Rueckuebermittlung> weder \"ja\" noch \"nein\""}},
      {"ja mit INTERNET zwischen Blanks",
       [](QORErklDaten& d, FakeRequest&) {
         d.setBescheid("ja");
         // The blanks around the value must not count, otherwise this would be error 10150.
         d.setArtRueckuebermittlung(" INTERNET ");
       },
       kOk,
       {},
       {}},
      {"ja ohne Art",
       [](QORErklDaten& d, FakeRequest&) { d.setBescheid("ja"); },
       kFehlerGefunden,
       {"10150"},
       {leerText}},
      {"Kennung 200 mit PK",
       [](QORErklDaten& d, FakeRequest& r) {
         // bescheid is still "nein", where a filled kind normally gives 10150. The Kennung "200"
         // makes "PK" an exception.
         d.setArtRueckuebermittlung("PK");
         r.kennung = "200";
       },
       kOk,
       {},
       {}},
      {"Kennung mit Blank zaehlt als -1",
       [](QORErklDaten& d, FakeRequest& r) {
         d.setArtRueckuebermittlung("PK");
         // The leading blank keeps this from being read as 200, so the exception of the case
         // before does not apply and 10150 comes back.
         r.kennung = " 200";
       },
       kFehlerGefunden,
       {"10150"},
       {leerText}},
      {"Schluessel 2998 Zeichen",
       [](QORErklDaten& d, FakeRequest&) {
         d.setBescheid("ja");
         d.setArtRueckuebermittlung("INTERNET");
         // One character above the limit of 2997.
         d.setSchluesselRueckuebermittlung(std::string(2998, 'A'));
       },
       kFehlerGefunden,
       {"10413"},
       {"Das Element <SchluesselRueckuebermittlung> ist laenger als 2997 Zeichen"}},
      {"send-NoSig ohne Schluessel",
       [](QORErklDaten& d, FakeRequest& r) {
         d.setBescheid("ja");
         d.setArtRueckuebermittlung("INTERNET");
         // The key is left empty, which is otherwise allowed with "ja"; this Vorgang makes it
         // mandatory.
         r.vorgang = "send-NoSig";
       },
       kFehlerGefunden,
       {"10153"},
       {"Das Element <SchluesselRueckuebermittlung> ist leer obwohl der Vorgang send-NoSig ist"}},
      {"nein mit Schluessel",
       [](QORErklDaten& d, FakeRequest&) { d.setSchluesselRueckuebermittlung("ABCDEFGH"); },
       kFehlerGefunden,
       {"10155"},
       {"Das Element <SchluesselRueckuebermittlung> ist nicht leer obwohl das Attribut bescheid des Elements "
        "<Rueckuebermittlung> den Wert \"nein\" hat"}},
      {"Adresse 290 Umlaute",
       [](QORErklDaten& d, FakeRequest&) {
         d.setBescheid("ja");
         d.setArtRueckuebermittlung("INTERNET");
         std::string adresse;
         for (int i = 0; i < 290; ++i) adresse += "ä";
         d.setAdresseRueckuebermittlung(adresse);
       },
       kOk,
       {},
       {}},
      {"Adresse 291 Zeichen",
       [](QORErklDaten& d, FakeRequest&) {
         d.setBescheid("ja");
         d.setArtRueckuebermittlung("INTERNET");
         d.setAdresseRueckuebermittlung(std::string(291, 'a'));
       },
       kFehlerGefunden,
       {"10414"},
       {"Das Element <AdresseRueckuebermittlung> ist laenger als 290 Zeichen"}},
      {"nein mit Adresse",
       [](QORErklDaten& d, FakeRequest&) { d.setAdresseRueckuebermittlung("x"); },
       kFehlerGefunden,
       {"10158"},
       {"Das Element <AdresseRueckuebermittlung> ist nicht leer, obwohl das Attribut bescheid des Elements "
        "<Rueckuebermittlung> den Wert \"nein\" hat"}},
      {"Adresse mit Tab",
       [](QORErklDaten& d, FakeRequest&) {
         d.setBescheid("ja");
         d.setArtRueckuebermittlung("INTERNET");
         d.setAdresseRueckuebermittlung("a\tb");
       },
       kFehlerGefunden,
       {"ZeichenNichtImZeichensatz"},
       {"\"AdresseRueckuebermittlung\" enthaelt ungueltige Zeichen"}},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Umgebung u;
    QORErklDaten d = guterBlock();
    fall.aendere(d, u.request);
    CheckVorsatz check;
    EXPECT_EQ(check.process(u.request, d, u.context, u.ergebnis), fall.code);
    EXPECT_EQ(fehlerIds(u.ergebnis), fall.regeln);
    EXPECT_EQ(u.host.logger.texts(4), fall.zeilen);
    for (std::size_t i = 0; i < u.ergebnis.getAnzahlFehler(); ++i) {
      const RegelpruefungsMeldung& m = u.ergebnis.getFehler(i);
      // The character set record fills further fields and has its own test below, so the common
      // form does not fit it.
      if (m.getFachlicheFehlerId() == "ZeichenNichtImZeichensatz") continue;
      // Rule records carry only the ticket, the rule id and its text; the fields between them stay
      // empty because no single form field is meant.
      EXPECT_EQ(m, RegelpruefungsMeldung("T1", "", "", "", "", "", "", m.getFachlicheFehlerId(),
                                         "Text " + m.getFachlicheFehlerId()));
    }
  }
}

TEST(CheckVorsatz, RunsItsEightStepsBetweenBeginAndEndLines) {
  Umgebung u;
  QORErklDaten d = guterBlock();
  CheckVorsatz check;
  EXPECT_EQ(check.getSteps().getSteps().size(), 8u);
  EXPECT_EQ(check.countStepsOfType("CheckSteuerungszeichen"), 2);
  // The composite counts itself as one step of its own type.
  EXPECT_EQ(check.countStepsOfType("CheckVorsatz"), 1);
  EXPECT_EQ(check.process(u.request, d, u.context, u.ergebnis), kOk);
  EXPECT_EQ(u.host.logger.texts(1),
            (std::vector<std::string>{"Beginne Verarbeitung von Allgemeiner Vorsatz-Check",
                                      "Beende Verarbeitung von Allgemeiner Vorsatz-Check"}));
}

TEST(CheckVorsatz, ABlockThatIsNoDeclarationIsAnInternalErrorWithoutLogLine) {
  Umgebung u;
  // A plain QORDaten lacks the declaration values these checks read. They have to answer with the
  // internal error instead of treating it as a QORErklDaten.
  QORDaten d;
  EXPECT_EQ(CheckVorsatz().process(u.request, d, u.context, u.ergebnis), kInternerFehler);
  EXPECT_EQ(CheckNotParsableUntersachbereiche().process(u.request, d, u.context, u.ergebnis),
            kInternerFehler);
  EXPECT_TRUE(u.host.logger.lines().empty());
}

TEST(CheckSteuerungszeichen, WritesTheWholeFormalRecord) {
  Umgebung u;
  QORErklDaten d = guterBlock();
  // The exemption given by the last constructor argument covers the tab but not this control
  // character.
  d.setCopyright("a\x01");
  CheckSteuerungszeichen check(&QORErklDaten::getCopyright, "Copyright", true);
  EXPECT_EQ(check.process(u.request, d, u.context, u.ergebnis), kFehlerGefunden);
  ASSERT_EQ(u.ergebnis.getAnzahlFehler(), 1u);
  EXPECT_EQ(
      u.ergebnis.getFehler(0),
      RegelpruefungsMeldung("T1", "name", "", "", "", "", "formalePruefung", "ZeichenNichtImZeichensatz",
                            "Das Feld '$Copyright$' enthält ein oder mehrere ungültige Zeichen."));
  // With the exemption a tab passes.
  d.setCopyright("a\tb");
  // ergebnis still holds the record of the first run, so kOk shows that the code describes this
  // run only.
  EXPECT_EQ(check.process(u.request, d, u.context, u.ergebnis), kOk);
}

TEST(CheckTemplates, RelationsAndTheirTexts) {
  struct Fall {
    Relation relation;
    const char* text;
    // Three lengths around the limit are enough to tell the six relations apart: no two rows have
    // the same pattern of answers.
    bool bei4, bei5, bei6;  // length 4, 5, 6 against the limit 5
  };
  const Fall faelle[] = {
      {0, "kleiner als", true, false, false},  {1, "kleiner als oder gleich", true, true, false},
      {2, "gleich", false, true, false},       {3, "groesser als oder gleich", false, true, true},
      {4, "groesser als", false, false, true}, {5, "ungleich", true, false, true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(relationText(f.relation), f.text);
    EXPECT_EQ(relationErfuellt(4, f.relation, 5), f.bei4);
    EXPECT_EQ(relationErfuellt(5, f.relation, 5), f.bei5);
    EXPECT_EQ(relationErfuellt(6, f.relation, 5), f.bei6);
  }
  // The direct neighbours of the valid range 0 to 5.
  for (Relation ungueltig : {-1, 6}) {
    try {
      relationText(ungueltig);
      // Reached only when nothing was thrown. EXPECT_THROW would not do here, because the message
      // is compared as well.
      ADD_FAILURE();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Ungueltige Relation");
    }
    EXPECT_THROW(relationErfuellt(1, ungueltig, 1), std::runtime_error);
  }
}

TEST(CheckTemplates, ContentSplitsItsAlternativesAndOtherCodesWriteNoRecord) {
  Umgebung u;
  QORErklDaten d = guterBlock();
  d.setVersionsnummerDatensatz("4");
  // Comma and semicolon both separate alternatives. The last argument is the code returned on a
  // mismatch; since it is not kFehlerGefunden, the check logs the mismatch but writes no record.
  CheckErklContent<ErklTextZugriff> inhalt("V", &QORErklDaten::getVersionsnummerDatensatz, "1,2;3", 99,
                                           kInternerFehler);
  EXPECT_EQ(inhalt.getErlaubt(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(inhalt.process(u.request, d, u.context, u.ergebnis), kInternerFehler);
  EXPECT_EQ(u.ergebnis.getAnzahlFehler(), 0u);
  EXPECT_EQ(u.host.logger.texts(4), std::vector<std::string>{"\"V\" ist nicht 1, 2 oder 3"});
  // The leading blank is ignored before the comparison with the alternatives.
  d.setVersionsnummerDatensatz(" 3");
  EXPECT_EQ(inhalt.process(u.request, d, u.context, u.ergebnis), kOk);
}

// Recording fakes of the host's key checks.
struct SchluesselHost {
  // One list for both kinds of fake objects, in call order. Their destructors write "delete" into
  // it, so a test also sees that the check releases the object and when.
  std::vector<std::string> calls;
  int rc = 0;
  // Answers to the first and to the later property queries.
  bool eigenschaft1 = true, eigenschaft2 = true;
  int geloescht = 0;

  class Pruefer : public tavo::plugin2::iface::IPublicKeyCheck {
   public:
    explicit Pruefer(SchluesselHost& h) : h_(h) {}
    ~Pruefer() override { h_.calls.push_back("delete"); }
    int check(const std::string& bytes) override {
      h_.calls.push_back("check " + bytes);
      return h_.rc;
    }

   private:
    SchluesselHost& h_;
  };
  class Hersteller : public tavo::plugin2::iface::IHersteller {
   public:
    explicit Hersteller(SchluesselHost& h) : h_(h) {}
    ~Hersteller() override { h_.calls.push_back("delete"); }
    void setzeKennung(const std::string& k) override { h_.calls.push_back("setzeKennung " + k); }
    bool hatEigenschaft(int e) const override {
      h_.calls.push_back("hatEigenschaft " + std::to_string(e));
      // The counter lives in the SchluesselHost, not in the object, so it runs on across several
      // objects; a case needs a fresh host to get eigenschaft1 first. Writing through the
      // reference h_ is possible although this method is const.
      return ++h_.abfragen == 1 ? h_.eigenschaft1 : h_.eigenschaft2;
    }

   private:
    SchluesselHost& h_;
  };
  int abfragen = 0;

  // Installs only the factories asked for. They capture this, so they must not be called after
  // this SchluesselHost is gone.
  void biete(bool pruefer, bool hersteller, bool mitObjekt = true) {
    namespace iface = tavo::plugin2::iface;
    if (pruefer)
      iface::SubstituteHost::setPublicKeyCheck([this, mitObjekt](iface::IHostContext*) {
        // With mitObjekt false the factory exists but delivers null, which the check has to handle
        // like a missing factory. A delivered object belongs to the check, as the recorded
        // "delete" shows.
        return mitObjekt ? static_cast<iface::IPublicKeyCheck*>(new Pruefer(*this)) : nullptr;
      });
    if (hersteller)
      iface::SubstituteHost::setHersteller([this, mitObjekt](iface::IHostContext*) {
        return mitObjekt ? static_cast<iface::IHersteller*>(new Hersteller(*this)) : nullptr;
      });
  }
};

TEST(CheckSchluesselRueckuebermittlung, PublicKeyAndManufacturerPaths) {
  const std::string ungueltig =
      "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen oeffentlichen Schluessel";
  const std::string nichtPruefbar =
      "Das Element <SchluesselRueckuebermittlung> kann mit der vorliegenden Version des Tavo-Kerns nicht "
      "geprueft "
      "werden";
  const std::string keinHersteller =
      "Das Interface 'IHersteller' wird vom vorliegenden Tavo-Kern nicht angeboten";
  struct Fall {
    const char* name;
    std::string bescheid, schluessel;
    bool pruefer, hersteller, mitObjekt;
    int rc;
    // Answers of the manufacturer fake for the key and then for the Kennung of the request.
    bool e1, e2;
    std::int32_t code;
    std::vector<std::string> calls;
    std::vector<LogLine> zeilen;
  };
  // "QUJDREVG" is Base64 for "ABCDEF", the bytes the key check receives. Seven characters still
  // count as Base64 and fail on their length, while "ABCDE" and "AB" go to the manufacturer
  // interface. There the key is tested first and the Kennung of the request second; a refused key
  // ends the check before the second query. With "nein" or a blank key neither object is created.
  const std::vector<Fall> faelle = {
      {"nein", "nein", "QUJDREVG", true, true, true, 0, true, true, kOk, {}, {}},
      {"leer", "ja", "   ", true, true, true, 0, true, true, kOk, {}, {}},
      {"gueltiger Schluessel",
       "ja",
       " QUJDREVG ",
       true,
       false,
       true,
       0,
       true,
       true,
       kOk,
       {"check ABCDEF", "delete"},
       {}},
      {"Host lehnt ab",
       "ja",
       "QUJDREVG",
       true,
       false,
       true,
       7,
       true,
       true,
       7,
       {"check ABCDEF", "delete"},
       {{4, ungueltig}}},
      {"kein Base64",
       "ja",
       "QUJDREV",
       true,
       false,
       true,
       0,
       true,
       true,
       kUngueltigerRueckuebermittlungsSchluessel,
       {"delete"},
       {{4,
         "Die Daten im Element <SchluesselRueckuebermittlung> liegen nicht in einer gueltigen "
         "Base64-Kodierung "
         "vor: Invalid source, size is not a multiple of 4"}}},
      {"ohne Pruefer-Factory",
       "ja",
       "QUJDREVG",
       false,
       true,
       true,
       0,
       true,
       true,
       kOk,
       {},
       {{3, nichtPruefbar}}},
      {"Pruefer-Factory ohne Objekt",
       "ja",
       "QUJDREVG",
       true,
       false,
       false,
       0,
       true,
       true,
       kOk,
       {},
       {{3, nichtPruefbar}}},
      {"kurzer Schluessel gueltig",
       "ja",
       "ABCDE",
       true,
       true,
       true,
       0,
       true,
       true,
       kOk,
       {"setzeKennung ABCDE", "hatEigenschaft 4", "setzeKennung 4711", "hatEigenschaft 4", "delete"},
       {}},
      {"kurzer Schluessel, Kennung ungueltig",
       "ja",
       "ABCDE",
       false,
       true,
       true,
       0,
       true,
       false,
       kUngueltigerRueckuebermittlungsSchluessel,
       {"setzeKennung ABCDE", "hatEigenschaft 4", "setzeKennung 4711", "hatEigenschaft 4", "delete"},
       {{4, ungueltig}}},
      {"kurzer Schluessel ungueltig",
       "ja",
       "AB",
       false,
       true,
       true,
       0,
       false,
       true,
       kUngueltigerRueckuebermittlungsSchluessel,
       {"setzeKennung AB", "hatEigenschaft 4", "delete"},
       {{4, ungueltig}}},
      {"ohne Hersteller",
       "ja",
       "ABCDE",
       true,
       false,
       true,
       0,
       true,
       true,
       kUngueltigerRueckuebermittlungsSchluessel,
       {},
       {{2, keinHersteller}, {4, ungueltig}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Umgebung u;
    SchluesselHost host;
    host.rc = f.rc;
    host.eigenschaft1 = f.e1;
    host.eigenschaft2 = f.e2;
    host.biete(f.pruefer, f.hersteller, f.mitObjekt);
    // The recognisable value that has to appear in the second setzeKennung call.
    u.request.kennung = "4711";
    QORErklDaten d = guterBlock();
    d.setBescheid(f.bescheid);
    d.setSchluesselRueckuebermittlung(f.schluessel);
    EXPECT_EQ(CheckSchluesselRueckuebermittlung().process(u.request, d, u.context, u.ergebnis), f.code);
    EXPECT_EQ(host.calls, f.calls);
    // Compares levels as well. A host without a key check gives only a level 3 line and kOk,
    // whereas a missing manufacturer interface gives level 2, then level 4, and refuses the key.
    EXPECT_EQ(u.host.logger.lines(), f.zeilen);
    // Key errors are told by return code and log line alone, never by a record, in all cases of
    // the table.
    EXPECT_EQ(u.ergebnis.getAnzahlFehler(), 0u);
  }
}

TEST(CheckVorsatz, AStopOfTheKeyCheckLeavesTheAddressUnchecked) {
  Umgebung u;
  SchluesselHost host;
  // The answer of the host's key check; CheckVorsatz must return it unchanged.
  host.rc = 7;
  host.biete(true, false);
  QORErklDaten d = guterBlock();
  d.setBescheid("ja");
  d.setArtRueckuebermittlung("INTERNET");
  d.setSchluesselRueckuebermittlung("QUJDREVG");
  // On its own this tab would give a character set record. That none is written proves the address
  // check did not run after the stop.
  d.setAdresseRueckuebermittlung("a\tb");
  EXPECT_EQ(CheckVorsatz().process(u.request, d, u.context, u.ergebnis), 7);
  EXPECT_EQ(u.ergebnis.getAnzahlFehler(), 0u);
}

TEST(CheckAuthentification, SignatureBoxAgainstTheWayOfSending) {
  struct Fall {
    bool authentifiziert;
    const char* wert;
    std::int32_t code;
    std::vector<std::string> regeln;
  };
  // The box must be filled for an authenticated request and blank for one without authentication.
  // Three blanks count as not filled.
  const Fall faelle[] = {{true, "   ", kFehlerGefunden, {"10442"}},
                         {false, "   ", kOk, {}},
                         {false, "X", kFehlerGefunden, {"10441"}},
                         {true, "X", kOk, {}}};
  const QORIdentifier feld("/USt2A/Nicht_zugeordnet/3000013", {1, 1});
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wert);
    Umgebung u;
    u.request.authentifiziert = f.authentifiziert;
    QORErklDaten d = guterBlock();
    d.setWert(feld, f.wert);
    EXPECT_EQ(CheckAuthentification(feld).process(u.request, d, u.context, u.ergebnis), f.code);
    EXPECT_EQ(fehlerIds(u.ergebnis), f.regeln);
    EXPECT_TRUE(u.host.logger.lines().empty());
  }
}

TEST(CheckErklEmpfaenger, RecipientKindNumberAndTaxOffice) {
  struct Fall {
    const char* name;
    const char* art;
    const char* nummer;
    const char* ordNrArt;
    const char* stNr;
    bool bekannt;
    std::int32_t code;
    std::vector<std::string> regeln;
    std::vector<std::string> calls;
  };
  // For kind "F" the number must be numeric before the host is asked, and for ordNrArt "S" the tax
  // number must begin with it: "9199..." against 9198 gives 10010. Kind and numbers are compared
  // without their outer blanks. An unknown tax office gives a code and a log line but no record,
  // and "91A8" gives both a record and the stronger code. Kind "L" and an empty number share rule
  // 10422 but differ in their code, and a kind such as "X" is not checked further.
  const std::vector<Fall> faelle = {
      {"bekanntes Finanzamt",
       " F ",
       " 9198 ",
       "S",
       " 9198012345678",
       true,
       kOk,
       {},
       {"istFinanzamtBekannt 9198"}},
      {"unbekanntes Finanzamt",
       "F",
       "9198",
       "S",
       "9198012345678",
       false,
       kUngueltigerEmpfaenger,
       {},
       {"istFinanzamtBekannt 9198"}},
      {"StNr eines anderen Finanzamts",
       "F",
       "9198",
       "S",
       "9199012345678",
       true,
       kFehlerGefunden,
       {"10010"},
       {"istFinanzamtBekannt 9198"}},
      {"Buchstabe in der Nummer",
       "F",
       "91A8",
       "S",
       "9198012345678",
       true,
       kUngueltigerEmpfaenger,
       {"10010"},
       {}},
      {"ordNrArt O prueft die StNr nicht",
       "F",
       "9198",
       "O",
       "1",
       true,
       kOk,
       {},
       {"istFinanzamtBekannt 9198"}},
      {"Art L", "L", "9198", "S", "9198", true, kFehlerGefunden, {"10422"}, {}},
      {"Nummer leer", "F", "  ", "O", "", true, kUngueltigerEmpfaenger, {"10422"}, {}},
      {"andere Art", "X", "1", "S", "", true, kOk, {}, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Umgebung u;
    // What the host fake answers when it is asked whether the tax office is known.
    u.dienste.antwortet = f.bekannt;
    QORErklDaten d = guterBlock();
    d.setEmpfaengerId(f.art);
    d.setEmpfaenger(f.nummer);
    d.setOrdNrArt(f.ordNrArt);
    d.setStNr(f.stNr);
    EXPECT_EQ(CheckErklEmpfaenger().process(u.request, d, u.context, u.ergebnis), f.code);
    EXPECT_EQ(fehlerIds(u.ergebnis), f.regeln);
    EXPECT_EQ(u.dienste.calls, f.calls);
    // The log line goes with the code kUngueltigerEmpfaenger, not with the records: 10010 or 10422
    // under kFehlerGefunden is not logged.
    EXPECT_EQ(u.host.logger.texts(4),
              f.code == kUngueltigerEmpfaenger
                  ? std::vector<std::string>{"Ungueltiger Eintrag im Empfaenger im NutzdatenHeader"}
                  : std::vector<std::string>{});
  }
}

TEST(CheckNotParsableUntersachbereiche, OneRecordPerUnreadableUsb) {
  Umgebung u;
  QORErklDaten d = guterBlock();
  // Without unreadable entries the check passes; the same block fails below once two have been
  // added.
  EXPECT_EQ(CheckNotParsableUntersachbereiche().process(u.request, d, u.context, u.ergebnis), kOk);
  // Two different index values, so that a swap would show: the record holds 3 before 2, while its
  // text names them as 2.3.
  const QORIdentifier feld("/USt2A/Abschnitt/3003303", {2, 3});
  // Stored for the field, not for the unreadable entry; the check has to look it up for the
  // record.
  d.setPrivateKennnummer(feld, "PK7");
  d.addNotParsableUntersachbereich(feld, "abc");
  // A second entry on the same field must give a record of its own, not replace the first.
  d.addNotParsableUntersachbereich(feld, "x1");
  EXPECT_EQ(CheckNotParsableUntersachbereiche().process(u.request, d, u.context, u.ergebnis),
            kFehlerGefunden);
  ASSERT_EQ(u.ergebnis.getAnzahlFehler(), 2u);
  EXPECT_EQ(u.ergebnis.getFehler(0),
            RegelpruefungsMeldung(
                "T1", "3003303", "3", "2", "abc", "PK7", "formalePruefung", "keinUsbAngegeben",
                "Für das Feld '$3003303/2.3@abc$' wurde kein oder ein ungültiger USB angegeben."));
  EXPECT_EQ(u.ergebnis.getFehler(1).getText(),
            "Für das Feld '$3003303/2.3@x1$' wurde kein oder ein ungültiger USB angegeben.");
  EXPECT_TRUE(u.host.logger.lines().empty());
}

// Fails for one path and otherwise behaves like the fake model, which simulates broken meta data
// for a single field.
class WerfendesModell : public ust_test::FakeMetaModell {
 public:
  boost::any getWertParams(const std::string& k, const std::vector<boost::any>& p) const override {
    // The first parameter has to hold the path as a std::string; with another type the any_cast
    // itself would throw.
    if (boost::any_cast<std::string>(p.at(0)) == "/A/B/kaputt") throw std::runtime_error("Tabelle fehlt");
    return FakeMetaModell::getWertParams(k, p);
  }
};

TEST(CheckEingefuegtKennzeichen, DeliveredSelfFilledFieldsUnknownFieldsAndMetaErrors) {
  WerfendesModell meta;
  // "J" and "P" mark fields that must not be delivered, "N" one that may be.
  meta.feld("/ESt1A/Nicht_zugeordnet/0100070").setze("EingefuegtKennzeichen", std::string("J"));
  meta.feld("/A/B/p").setze("EingefuegtKennzeichen", std::string("P"));
  meta.feld("/A/B/n").setze("EingefuegtKennzeichen", std::string("N"));
  const std::string j =
      "Nutzdaten enthalten das Feld \"/ESt1A/Nicht_zugeordnet/0100070\" mit dem "
      "Eingefuegt-Kennzeichen \"J\" oder \"P\"";
  {
    Umgebung u;
    QORErklDaten d = guterBlock();
    d.setWert(QORIdentifier("/A/B/n"), "1");
    // A field the model does not know is only warned about at level 3 and does not change kOk.
    d.setWert(QORIdentifier("/A/B/unbekannt"), "1");
    EXPECT_EQ(CheckEingefuegtKennzeichen(&meta).process(u.request, d, u.context, u.ergebnis), kOk);
    EXPECT_EQ(
        u.host.logger.lines(),
        (std::vector<LogLine>{{3,
                               "Unbekanntes Feld \"/A/B/unbekannt\" - Meta-Informationen nicht gefunden, "
                               "evtl. ist der XML-Datensatz nicht korrekt aufgebaut."}}));
  }
  {
    Umgebung u;
    QORErklDaten d = guterBlock();
    d.setWert(QORIdentifier("/ESt1A/Nicht_zugeordnet/0100070", {1, 1}), "A");
    // The same field under another index is a second value, so its line is expected twice.
    d.setWert(QORIdentifier("/ESt1A/Nicht_zugeordnet/0100070", {1, 2}), "B");
    // Set last but expected first in the log: the values are visited in path order, not in the
    // order they were set.
    d.setWert(QORIdentifier("/A/B/p"), "x");
    EXPECT_EQ(CheckEingefuegtKennzeichen(&meta).process(u.request, d, u.context, u.ergebnis),
              kSelbstGefuelltesFeldGeliefert);
    EXPECT_EQ(u.host.logger.texts(4),
              (std::vector<std::string>{
                  "Nutzdaten enthalten das Feld \"/A/B/p\" mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\"",
                  j, j}));
    EXPECT_EQ(u.ergebnis.getAnzahlFehler(), 0u);
  }
  {
    Umgebung u;
    QORErklDaten d = guterBlock();
    d.setWert(QORIdentifier("/A/B/kaputt"), "x");
    // Would be reported as self-filled, but the failure at "/A/B/kaputt" comes first in path order
    // and ends the check, so no line for this field is expected.
    d.setWert(QORIdentifier("/ESt1A/Nicht_zugeordnet/0100070"), "A");
    EXPECT_EQ(CheckEingefuegtKennzeichen(&meta).process(u.request, d, u.context, u.ergebnis),
              kInternerFehler);
    EXPECT_EQ(u.host.logger.texts(4),
              (std::vector<std::string>{"Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu "
                                        "\"/A/B/kaputt\" : Tabelle fehlt"}));
  }
}

TEST(CheckEingefuegtKennzeichen, AsksTheMetaDataOncePerFieldAndLogsEveryValue) {
  ust_test::FakeMetaModell meta;
  meta.feld("/A/B/j").setze("EingefuegtKennzeichen", std::string("J"));
  meta.feld("/A/B/n").setze("EingefuegtKennzeichen", std::string("N"));
  Umgebung u;
  QORErklDaten d = guterBlock();
  // Three fields with three rows each give nine values, but the model may be asked for only three
  // fields.
  for (int zeile = 1; zeile <= 3; ++zeile) {
    d.setWert(QORIdentifier("/A/B/j", {1, zeile}), "x");
    d.setWert(QORIdentifier("/A/B/n", {1, zeile}), "x");
    d.setWert(QORIdentifier("/A/B/u", {1, zeile}), "x");
  }
  // Drops the requests recorded before the run, so that only those of process are compared.
  meta.anfragen.clear();
  EXPECT_EQ(CheckEingefuegtKennzeichen(&meta).process(u.request, d, u.context, u.ergebnis),
            kSelbstGefuelltesFeldGeliefert);
  std::vector<std::string> erwartet;
  // rfind from position 0 is a prefix test; it keeps the field lookups and leaves out other
  // requests the fake records.
  for (const auto& a : meta.anfragen)
    if (a.rfind("MetaFeld /A/B/", 0) == 0) erwartet.push_back(a);
  EXPECT_EQ(erwartet, (std::vector<std::string>{"MetaFeld /A/B/j", "MetaFeld /A/B/n", "MetaFeld /A/B/u"}));
  const std::string j =
      "Nutzdaten enthalten das Feld \"/A/B/j\" mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\"";
  const std::string unbekannt =
      "Unbekanntes Feld \"/A/B/u\" - Meta-Informationen nicht gefunden, evtl. ist der XML-Datensatz nicht "
      "korrekt aufgebaut.";
  // Asking once must not shorten the log: each of the three rows still gets its line, for the
  // marked field and for the unknown one.
  EXPECT_EQ(u.host.logger.texts(4), (std::vector<std::string>{j, j, j}));
  EXPECT_EQ(u.host.logger.texts(3), (std::vector<std::string>{unbekannt, unbekannt, unbekannt}));
}

}  // namespace
