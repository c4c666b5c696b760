/*
 * Runs the processing chain, and some of its steps alone, on hand-built declarations. The chain
 * refuses several blocks first, then checks tickets and the header data, lets the validator apply
 * its rules, and finally enriches the declaration and sets the recipient. A found error is
 * remembered and the chain goes on, while a stop code skips the steps that follow. Recording fakes
 * for host services, validator and file system show how far a run came. The print check is also
 * run on real files in a temporary directory.
 */
#include "ust/UStProcessingSteps.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "rules/generated/tavo_50_2015/Meta_tavo_50_2015.h"
#include "tests/support/RecordingFileSystem.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingHostServices.h"

namespace {

namespace rt = briselrules_35_0;
using namespace tavo::qor2;
using tavo::ust::CheckNutzdatenTickets;
using tavo::ust::CheckPrintWriteAccess;
using tavo::ust::NoSammeldatenAllowed;
using tavo::ust::UStProcessingSteps;
using ust_test::FakeCase;
using ust_test::HostFixture;
using ust_test::LogLine;
using ust_test::RecordingFileSystem;

// Records which entry point was called and reports no errors, so an error code in these tests
// comes from another step. It still returns the real meta data, which the steps need to find their
// fields.
class Validator : public rt::IQOValidator {
 public:
  void checkAll(const rt::IDaten&, const rt::ApplikationsBedingungen&, rt::IErgebnis&,
                const rt::ValidierungsModus&, const rt::ILogger&) override {
    calls.push_back("checkAll");
  }
  void check(const rt::IDaten&, const std::set<const rt::IIdentifier*>&, const rt::ApplikationsBedingungen&,
             rt::IErgebnis&, const rt::ValidierungsModus&, const rt::ILogger&) override {
    calls.push_back("check");
  }
  const rt::IMetaDatenartVZApp* getMetaDaten() override {
    return tavo_50_2015::Meta_tavo_50_2015::getInstance();
  }
  boost::any getWert(const std::string&) const override { return boost::any(); }
  std::vector<std::string> calls;
};

class Texte : public tavo::plugin2::iface::IMessageTexts {
 public:
  std::string getText(int regelNummer) override { return "Text " + std::to_string(regelNummer); }
};

// A declaration that passes all checks; tests spoil one value at a time. The kind S keeps the
// given 13-character tax number, since a new one is built only for the kind O.
std::shared_ptr<QORErklDaten> guterBlock(const std::string& ticket = "T1") {
  auto d = std::make_shared<QORErklDaten>();
  d->setNutzdatenTicket(ticket);
  d->setVersionsnummerDatensatz("2");
  d->setCopyright("(C) Hersteller 2015");
  d->setBescheid("nein");
  d->setEmpfaengerId("F");
  d->setEmpfaenger("9198");
  d->setOrdNrArt("S");
  d->setStNr("9198012345678");
  return d;
}

struct Umgebung {
  // An empty list and no list at all are different states with different codes: pass no blocks for
  // the first, and mitListe = false for the second.
  explicit Umgebung(std::vector<std::shared_ptr<QORErklDaten>> bloecke, bool mitListe = true) {
    if (mitListe) {
      auto* liste = new QORNutzdatenListe;
      for (auto& b : bloecke) liste->add(b);
      tavoCase.setNutzdaten(liste);
    }
  }
  HostFixture host;
  ust_test::RecordingHostServices dienste;
  Texte texte;
  ProcessingContext context{nullptr, &dienste, &texte};
  FakeCase tavoCase;
  BearbeiteVorgangErgebnis ergebnis;
  Validator validator;
  RecordingFileSystem fs;
};

// These texts hold for a chain built with the name USt; the name given to the constructor is part
// of the message.
const char* const kBeginn = "Beginne Verarbeitung von USt-Verarbeitung";
const char* const kEnde = "Beende Verarbeitung von USt-Verarbeitung";

TEST(UStProcessingSteps, TwoBlocksStopBeforeAnyOtherStep) {
  // Both blocks carry the same ticket and a PDF is wanted, so later steps would have something to
  // report too. The block count must win, before a file or the validator is touched. The closing
  // line is logged all the same.
  Umgebung u({guterBlock("A"), guterBlock("A")});
  u.fs.biete();
  u.tavoCase.request.pdf = true;
  UStProcessingSteps chain(&u.validator, "USt");
  EXPECT_EQ(chain.process(u.tavoCase, u.context, u.ergebnis), kMehrereNutzdatenbloecke);
  EXPECT_EQ(
      u.host.logger.lines(),
      (std::vector<LogLine>{
          {1, kBeginn},
          {4, "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt."},
          {1, kEnde}}));
  EXPECT_TRUE(u.fs.calls.empty());
  EXPECT_TRUE(u.validator.calls.empty());
  EXPECT_TRUE(u.tavoCase.request.calls.empty());
}

TEST(UStProcessingSteps, NoBlockOrNoListIsRefused) {
  {
    Umgebung u({});
    EXPECT_EQ(UStProcessingSteps(&u.validator, "USt").process(u.tavoCase, u.context, u.ergebnis),
              kInternerFehler);
    EXPECT_EQ(u.host.logger.texts(4),
              std::vector<std::string>{"Interner Fehler: Es liegen keine Nutzdaten vor"});
  }
  {
    // Without a list the data counts as badly formed, whereas the empty list above is an internal
    // error.
    Umgebung u({}, false);
    EXPECT_EQ(UStProcessingSteps(&u.validator, "USt").process(u.tavoCase, u.context, u.ergebnis),
              kDatenNichtImErwartetenFormat);
    EXPECT_EQ(
        u.host.logger.texts(4),
        std::vector<std::string>{"Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor"});
  }
}

// Compares the debug lines as one sequence, so adding, dropping or moving a step that logs changes
// this list. The file system is on offer, but without a PDF wish it must not be used.
TEST(UStProcessingSteps, OneGoodBlockRunsEveryStepInOrder) {
  Umgebung u({guterBlock()});
  u.fs.biete();
  UStProcessingSteps chain(&u.validator, "USt");
  EXPECT_EQ(chain.countStepsOfType("QorValidator"), 1);
  EXPECT_EQ(chain.countStepsOfType("CheckVorsatz"), 1);
  EXPECT_EQ(chain.countStepsOfType("CheckSteuerungszeichen"), 2);
  EXPECT_EQ(chain.countStepsOfType("AnreichernEmpfaenger"), 1);
  EXPECT_EQ(chain.countStepsOfType("AnreichernControlData"), 0);
  EXPECT_EQ(chain.process(u.tavoCase, u.context, u.ergebnis), kOk);
  EXPECT_EQ(u.validator.calls, std::vector<std::string>{"checkAll"});
  EXPECT_EQ(u.host.logger.texts(1),
            (std::vector<std::string>{
                kBeginn, "NutzdatenTickets-Checks", "Beginne Verarbeitung von Allgemeiner Vorsatz-Check",
                "Beende Verarbeitung von Allgemeiner Vorsatz-Check",
                "Beginne Verarbeitung von Spezielle Vorsatz-Checks für die USt",
                "Beende Verarbeitung von Spezielle Vorsatz-Checks für die USt",
                "Beende Validierung: Keine Fehler gefunden",
                "Beginne Verarbeitung von Anreicherungen für die USt", "Telenummer wird generiert",
                "Anreichern der Telenummer und der Rueckuebermittlungsdaten bei einer Erklaerungssteuer",
                "Beende Verarbeitung von Anreicherungen für die USt", kEnde}));
  // No PDF wish: the file system is never asked.
  EXPECT_TRUE(u.fs.calls.empty());
  auto* block = dynamic_cast<QORNutzdatenListe*>(u.tavoCase.getNutzdaten())->at(0);
  auto* erkl = dynamic_cast<QORErklDaten*>(block);
  // The header field is filled from the recipient 9198 by the chain; the test block did not set
  // it.
  EXPECT_EQ(erkl->getWert(QORIdentifier("/Vorsatzdat/Vorsatzdaten/Bundesfinanzamtsnummer")), "9198");
  EXPECT_EQ(erkl->getTeleNummer().size(), 3u);
  EXPECT_EQ(erkl->getWert(QORIdentifier("/ESt1A/Nicht_zugeordnet/0100070")), erkl->getTeleNummer());
  EXPECT_EQ(u.ergebnis.getTelenummer(), erkl->getTeleNummer());
  // The tax office is checked before a tele number is generated. The state is asked for as 91, the
  // first two digits of 9198, and reappears as L91 in the request.
  EXPECT_EQ(u.dienste.calls, (std::vector<std::string>{"istFinanzamtBekannt 9198", "getTelenummerSperrliste",
                                                       "getLandId 91"}));
  EXPECT_EQ(u.tavoCase.request.calls,
            (std::vector<std::string>{"setEmpfaengerNummer L91", "setEmpfaengerArt L"}));
}

// Enrichment changes the case itself. A second run therefore meets the fields the first one filled
// and treats them as supplied by the sender. It stops before the rules, which is why the validator
// still shows a single call; a case is to be processed once per read.
TEST(UStProcessingSteps, ReprocessingAnEnrichedCaseFindsTheSelfFilledFields) {
  Umgebung u({guterBlock()});
  UStProcessingSteps chain(&u.validator, "USt");
  EXPECT_EQ(chain.process(u.tavoCase, u.context, u.ergebnis), kOk);
  u.host.logger.clear();
  EXPECT_EQ(chain.process(u.tavoCase, u.context, u.ergebnis), kSelbstGefuelltesFeldGeliefert);
  EXPECT_TRUE(u.host.logger.contains(
      "Nutzdaten enthalten das Feld \"/Vorsatzdat/Vorsatzdaten/Bundesfinanzamtsnummer\" mit dem "
      "Eingefuegt-Kennzeichen \"J\" oder \"P\""));
  EXPECT_EQ(u.validator.calls, std::vector<std::string>{"checkAll"});
}

TEST(UStProcessingSteps, DueOxuSetsTheControlDataInsteadOfTheRecipient) {
  Umgebung u({guterBlock()});
  UStProcessingSteps chain(&u.validator, "UStDueOxu");
  // This kind replaces the one recipient step by two control data steps, one for each call
  // recorded on the request.
  EXPECT_EQ(chain.countStepsOfType("AnreichernEmpfaenger"), 0);
  EXPECT_EQ(chain.countStepsOfType("AnreichernControlData"), 2);
  EXPECT_EQ(chain.process(u.tavoCase, u.context, u.ergebnis), kOk);
  EXPECT_EQ(u.tavoCase.request.calls,
            (std::vector<std::string>{"setEmpfaengerArt L", "setEmpfaengerNummer OP"}));
  EXPECT_TRUE(u.host.logger.contains("Beginne Verarbeitung von UStDueOxu-Verarbeitung"));
}

TEST(UStProcessingSteps, ABlockErrorStillRunsTheRulesAndAStopSkipsTheRest) {
  {
    auto b = guterBlock();
    b->setCopyright("");
    Umgebung u({b});
    EXPECT_EQ(UStProcessingSteps(&u.validator, "USt").process(u.tavoCase, u.context, u.ergebnis),
              kFehlerGefunden);
    EXPECT_EQ(u.validator.calls, std::vector<std::string>{"checkAll"});
    EXPECT_EQ(u.tavoCase.request.calls.size(), 2u);
  }
  {
    Umgebung u({guterBlock()});
    u.dienste.antwortet = false;  // unknown tax office: 610001038 stops the chain
    EXPECT_EQ(UStProcessingSteps(&u.validator, "USt").process(u.tavoCase, u.context, u.ergebnis),
              kUngueltigerEmpfaenger);
    EXPECT_TRUE(u.validator.calls.empty());
    EXPECT_TRUE(u.tavoCase.request.calls.empty());
  }
}

TEST(CheckNutzdatenTickets, ARepeatedTicketIsRefused) {
  struct Fall {
    std::vector<std::string> tickets;
    std::int32_t code;
    std::vector<std::string> zeilen;
  };
  // The comparison is exact, so a and A differ and two empty tickets are equal. With A, B, A, B
  // the step stops at the first repeat and names A alone. Several blocks are allowed here because
  // refusing them is the task of another step.
  const std::vector<Fall> faelle = {
      {{"A", "B"}, kOk, {}},
      {{"A", "B", "A", "B"}, kNutzdatenTicketMehrfach, {"Nutzdatenticket A kommt mehrfach vor"}},
      {{"", ""}, kNutzdatenTicketMehrfach, {"Nutzdatenticket  kommt mehrfach vor"}},
      {{"a", "A"}, kOk, {}},
  };
  for (const auto& f : faelle) {
    std::vector<std::shared_ptr<QORErklDaten>> bloecke;
    for (const auto& t : f.tickets) bloecke.push_back(guterBlock(t));
    Umgebung u(bloecke);
    EXPECT_EQ(CheckNutzdatenTickets().process(u.tavoCase, u.context, u.ergebnis), f.code);
    EXPECT_EQ(u.host.logger.texts(1), std::vector<std::string>{"NutzdatenTickets-Checks"});
    EXPECT_EQ(u.host.logger.texts(4), f.zeilen);
  }
  // An empty list is refused by each of the two steps on its own, so neither relies on the other
  // having run first.
  Umgebung leer({});
  EXPECT_EQ(CheckNutzdatenTickets().process(leer.tavoCase, leer.context, leer.ergebnis), kInternerFehler);
  EXPECT_EQ(NoSammeldatenAllowed().process(leer.tavoCase, leer.context, leer.ergebnis), kInternerFehler);
}

// Owns a temporary directory and the names registered in it. If the directory cannot be made, pfad
// stays empty, and the tests assert on that before they build paths from it.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X in place, so this must be a writable array and not a pointer to a
    // literal.
    char muster[] = "/tmp/ust_pdf_XXXXXX";
    const char* p = ::mkdtemp(muster);
    if (p != nullptr) pfad = p;
  }
  ~TempDir() {
    // Each name may be a file, a directory or missing, so both ways of removal are tried and the
    // failing one has no effect. A file that was not registered through datei would keep the
    // directory from being removed at the end.
    for (const auto& f : dateien) {
      ::chmod(f.c_str(), 0644);
      ::rmdir(f.c_str());
      std::remove(f.c_str());
    }
    ::rmdir(pfad.c_str());
  }
  // Registers the path for removal but creates nothing, which lets a test begin with a file that
  // does not exist yet.
  std::string datei(const std::string& name) {
    dateien.insert(dateien.begin(), pfad + "/" + name);
    return pfad + "/" + name;
  }
  std::string pfad;
  std::vector<std::string> dateien;
};

// A missing file reads as empty, so comparing with "alt" catches a deleted file as well as a
// truncated one.
std::string inhalt(const std::string& pfad) {
  std::ifstream in(pfad);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CheckPrintWriteAccess, RealFilesMissingWritableReadOnlyAndNoFile) {
  TempDir tmp;
  ASSERT_FALSE(tmp.pfad.empty());
  const std::string neu = tmp.datei("neu.pdf");
  const std::string schreibbar = tmp.datei("da.pdf");
  const std::string nurLesen = tmp.datei("nurlesen.pdf");
  const std::string verzeichnis = tmp.datei("ordner.pdf");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // check runs.
  std::ofstream(schreibbar) << "alt";
  std::ofstream(nurLesen) << "alt";
  // The mode denies writing to ordinary users; root is not bound by it.
  ASSERT_EQ(::chmod(nurLesen.c_str(), 0444), 0);
  ASSERT_EQ(::mkdir(verzeichnis.c_str(), 0755), 0);
  const bool ja = true;
  struct Fall {
    std::string name;
    const bool* schreibbarLaut;
    std::int32_t code;
    std::vector<std::string> calls;
    std::vector<std::string> zeilen;
  };
  // The recorded calls show the path taken: access 0 asks whether the file exists, access 2
  // whether it can be written. A missing file is created instead, and if that fails there is
  // nothing to close. The directory row overrides the host's answer with yes, so the refusal must
  // come from really opening the path.
  const std::vector<Fall> faelle = {
      {neu, nullptr, kOk, {"setPath " + neu, "access 0", "create", "close null"}, {}},
      {schreibbar, nullptr, kOk, {"setPath " + schreibbar, "access 0", "access 2"}, {}},
      {nurLesen,
       nullptr,
       kPdfNichtSchreibbar,
       {"setPath " + nurLesen, "access 0", "access 2"},
       {"PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + nurLesen}},
      // The host says writable, but the file does not open for writing.
      {verzeichnis,
       &ja,
       kPdfNichtSchreibbar,
       {"setPath " + verzeichnis, "access 0", "access 2"},
       {"PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + verzeichnis}},
      {tmp.pfad + "/fehlt/x.pdf",
       nullptr,
       kPdfNichtSchreibbar,
       {"setPath " + tmp.pfad + "/fehlt/x.pdf", "access 0", "create"},
       {"PDF-Datei fuer Ausdruck kann nicht angelegt werden: " + tmp.pfad + "/fehlt/x.pdf"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Umgebung u({guterBlock()});
    u.fs.biete();
    u.fs.schreibbarLaut = f.schreibbarLaut;
    u.tavoCase.request.pdf = true;
    u.tavoCase.request.pdfDateiname = f.name;
    EXPECT_EQ(CheckPrintWriteAccess().process(u.tavoCase, u.context, u.ergebnis), f.code);
    EXPECT_EQ(u.fs.calls, f.calls);
    EXPECT_EQ(u.host.logger.texts(4), f.zeilen);
    // The count must be one on the refused paths as well as on the accepted ones.
    EXPECT_EQ(u.fs.dateienGeloescht, 1);
  }
  // The trial opening must not truncate a file, and a file created by the check stays on disk
  // afterwards.
  EXPECT_EQ(inhalt(schreibbar), "alt");
  EXPECT_EQ(inhalt(nurLesen), "alt");
  EXPECT_EQ(::access(neu.c_str(), F_OK), 0);
}

TEST(CheckPrintWriteAccess, MissingHostObjectsAndNames) {
  struct Fall {
    const char* name;
    bool pfad, datei, mitObjekt, pdf;
    std::int32_t code;
    std::vector<std::string> zeilen;
  };
  // The first three flags go to biete, the fourth is the PDF wish. Without the wish, missing
  // factories do not matter. With it, each gap has its own message, and a missing path factory
  // gives two: the cause, then the file name that could not be built. In no row is a call on the
  // file system recorded.
  const std::vector<Fall> faelle = {
      {"kein PDF-Wunsch", false, false, true, false, kOk, {}},
      {"ohne Factory 3",
       true,
       false,
       true,
       true,
       kInternerFehler,
       {"Factory fuer Dateisystemobjekt kann nicht instanziiert werden"}},
      {"Factory 3 ohne Objekt",
       true,
       true,
       false,
       true,
       kInternerFehler,
       {"Dateisystemobjekt kann nicht instanziiert werden"}},
      {"ohne Dateipfad",
       false,
       true,
       true,
       true,
       kInternerFehler,
       {"Factory fuer Dateipfad-Klasse konnte nicht instanziiert werden",
        "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Umgebung u({guterBlock()});
    u.fs.biete(f.pfad, f.datei, f.mitObjekt);
    u.tavoCase.request.pdf = f.pdf;
    u.tavoCase.request.pdfDateiname = "/nirgends/a.pdf";
    EXPECT_EQ(CheckPrintWriteAccess().process(u.tavoCase, u.context, u.ergebnis), f.code);
    EXPECT_EQ(u.host.logger.texts(4), f.zeilen);
    EXPECT_TRUE(u.fs.calls.empty());
  }
}

// %t in the file name is replaced by the ticket, so blocks A and B lead to p_A.pdf and p_B.pdf,
// checked one after the other in list order.
TEST(CheckPrintWriteAccess, SeveralBlocksNameTheirFilesByTicketAndRefuseAPathInATicket) {
  TempDir tmp;
  ASSERT_FALSE(tmp.pfad.empty());
  const std::string a = tmp.datei("p_A.pdf");
  const std::string b = tmp.datei("p_B.pdf");
  {
    Umgebung u({guterBlock("A"), guterBlock("B")});
    u.fs.biete();
    u.tavoCase.request.pdf = true;
    u.tavoCase.request.pdfDateiname = tmp.pfad + "/p_%t.pdf";
    EXPECT_EQ(CheckPrintWriteAccess().process(u.tavoCase, u.context, u.ergebnis), kOk);
    EXPECT_EQ(u.fs.calls, (std::vector<std::string>{"setPath " + a, "access 0", "create", "close null",
                                                    "setPath " + b, "access 0", "create", "close null"}));
  }
  {
    // The ticket would carry a path into the file name and is refused before the file system sees
    // it. Block A has already been checked by then. Its file exists from the run above, so access
    // 2 is recorded this time and not create.
    Umgebung u({guterBlock("A"), guterBlock("../../x")});
    u.fs.biete();
    u.tavoCase.request.pdf = true;
    u.tavoCase.request.pdfDateiname = tmp.pfad + "/p_%t.pdf";
    EXPECT_EQ(CheckPrintWriteAccess().process(u.tavoCase, u.context, u.ergebnis), kInternerFehler);
    EXPECT_EQ(u.host.logger.texts(4),
              std::vector<std::string>{"Vollstaendiger PDF-Dateiname kann nicht bestimmt werden"});
    EXPECT_EQ(u.fs.calls, (std::vector<std::string>{"setPath " + a, "access 0", "access 2"}));
  }
}

}  // namespace
