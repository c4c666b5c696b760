// The validator step with a fake facade: codes and log lines, the rule kind
// of the request, the first-page check, the tax-office definitions and the
// logger handed to the run, and the failures of the facade.
#include "comp/tavoqor2/QorValidator.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/tavoqor2/QORErklDaten.h"
#include "rules/engine/BriselRulesException.h"
#include "rules/engine/IDefdatenSteuernummer.h"
#include "rules/engine/ValidierungsModus.h"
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

// F is expected as soon as one counted error is found, H when there are hints but no such error.
constexpr std::int32_t F = 610001002, H = 610001003;

// Reports the scripted entries into the sink it is given and records what
// the run received.
class FakeValidator : public rt::IQOValidator {
 public:
  // One scripted message: fehler chooses between error and hint, and kategorie is passed on
  // unchanged as its class.
  struct Eintrag {
    bool fehler;
    std::string id;
    int kategorie;
  };
  // Tells how the run ends once its entries are reported: normally, with the engine's own
  // exception or with an unrelated one.
  enum class Wurf { keiner, validator, andere };

  explicit FakeValidator(const rt::IMetaDatenartVZApp* meta) : meta_(meta) {}

  void checkAll(const rt::IDaten& daten, const rt::ApplikationsBedingungen& bedingungen,
                rt::IErgebnis& ergebnis, const rt::ValidierungsModus& modus,
                const rt::ILogger& logger) override {
    calls.push_back("checkAll");
    lauf(daten, bedingungen, ergebnis, modus, logger);
  }
  void check(const rt::IDaten& daten, const std::set<const rt::IIdentifier*>& felder,
             const rt::ApplikationsBedingungen& bedingungen, rt::IErgebnis& ergebnis,
             const rt::ValidierungsModus& modus, const rt::ILogger& logger) override {
    calls.push_back("check");
    // Kept as text because the identifiers do not outlive the run. Each must have at least two
    // indices, or at throws.
    for (const rt::IIdentifier* id : felder)
      geprueft.insert(id->getName() + " " + std::to_string(id->getIndizes().at(0)) + "," +
                      std::to_string(id->getIndizes().at(1)));
    lauf(daten, bedingungen, ergebnis, modus, logger);
  }
  const rt::IMetaDatenartVZApp* getMetaDaten() override {
    calls.push_back("getMetaDaten");
    return meta_;
  }
  boost::any getWert(const std::string&) const override { return boost::any(); }

  std::vector<Eintrag> eintraege;
  Wurf wurf = Wurf::keiner;
  std::vector<std::string> calls;
  std::set<std::string> geprueft;
  // Starts outside the values the tests expect, so a run that never took place is not mistaken for
  // a result.
  int regelart = -1;
  bool bedingungenLeer = false;
  bool finanzamtBekannt = false;
  bool debug = false;

 private:
  void lauf(const rt::IDaten&, const rt::ApplikationsBedingungen& bedingungen, rt::IErgebnis& ergebnis,
            const rt::ValidierungsModus& modus, const rt::ILogger& logger) {
    regelart = modus.regelart;
    bedingungenLeer = bedingungen.empty();
    // Asked during the run, while the definitions are certain to exist. The null test comes first,
    // so a run without them counts as an unknown tax office.
    finanzamtBekannt =
        modus.defdatenSteuernummer != nullptr && modus.defdatenSteuernummer->istFinanzamtBekannt(2166);
    debug = logger.isDebugEnabled();
    // Comes out as "QOR  Lauf" at level 3, which shows that the engine's logger leads to the
    // host's.
    logger.warn("Lauf");
    const rt::IIdentifierSet leer;
    const QORIdentifier id("/USt2A/Allgemeine_Angaben/3000601", {1, 2}, kGelieferteUsbMinus2);
    for (const Eintrag& e : eintraege) {
      if (e.fehler)
        ergebnis.addFehler("/USt2A/A/USt_1", e.id, id, "T", e.kategorie, leer, leer, leer);
      else
        ergebnis.addHinweis("/USt2A/A/USt_1", e.id, id, "T", e.kategorie, leer, leer, leer);
    }
    // Thrown after the entries are reported, so the step has already received messages when the
    // failure reaches it.
    if (wurf == Wurf::validator) throw rt::ValidatorException("App", "2015", "50", "kaputt");
    if (wurf == Wurf::andere) throw std::logic_error("anders");
  }

  const rt::IMetaDatenartVZApp* meta_;
};

// Built on first use and then shared by all tests in this process, so a test that changes it must
// put the old value back.
ust_test::FakeMetaModell& meta() {
  static ust_test::FakeMetaModell m = [] {
    ust_test::FakeMetaModell f;
    auto& est = f.container("ESt1A");
    // Two of the three fields are marked for the first page, one of them in a nested container.
    // The unmarked one shows that the others are really selected.
    f.feld("/ESt1A/A/0100001", &est).setze("ErsteSeiteFeld", true);
    f.feld("/ESt1A/A/0100002", &est).setze("ErsteSeiteFeld", false);
    auto& unter = f.unterContainer(est, "/ESt1A/U");
    f.feld("/ESt1A/U/0100009", &unter).setze("ErsteSeiteFeld", true);
    return f;
  }();
  return m;
}

// One complete run with its own host and result. The context takes the address of services, so
// services has to be declared before it.
struct Lauf {
  HostFixture host;
  ust_test::RecordingHostServices services;
  ProcessingContext context{nullptr, &services, nullptr};
  FakeRequest request;
  QORErklDaten daten;
  BearbeiteVorgangErgebnis ergebnis;
  FakeValidator validator{&meta()};

  std::int32_t run() {
    QorValidator step(&validator);
    return step.process(request, daten, context, ergebnis);
  }
};

TEST(QorValidator, CodesAndLines) {
  struct Case {
    const char* name;
    std::vector<FakeValidator::Eintrag> eintraege;
    bool testmodus;
    std::int32_t code;
    LogLine zeile;
  };
  // Errors of class 0 and class 1 are added up, so 1, 0, 1 gives 3, while one of class 4 is not
  // counted and leaves the result at 0. Errors outrank hints, and then the line names only the
  // errors. In test mode an error with the id testIDNummer is dropped, but a hint with that id
  // still counts.
  const Case cases[] = {
      {"two hints", {{false, "1", 1}, {false, "2", 1}}, false, H, {2, "Es wurden 2 Hinweise gefunden"}},
      {"one class-0 error and hints",
       {{false, "1", 1}, {true, "2", 0}, {false, "3", 1}},
       false,
       F,
       {2, "Es wurden 1 Plausibilisierungsfehler gefunden"}},
      {"errors of both classes",
       {{true, "1", 1}, {true, "2", 0}, {true, "3", 1}},
       false,
       F,
       {2, "Es wurden 3 Plausibilisierungsfehler gefunden"}},
      {"an error of another class counts not",
       {{true, "1", 4}},
       false,
       0,
       {1, "Beende Validierung: Keine Fehler gefunden"}},
      {"nothing", {}, false, 0, {1, "Beende Validierung: Keine Fehler gefunden"}},
      {"test-mode id dropped",
       {{true, "testIDNummer", 1}},
       true,
       0,
       {1, "Beende Validierung: Keine Fehler gefunden"}},
      {"test-mode id as hint", {{false, "testIDNummer", 1}}, true, H, {2, "Es wurden 1 Hinweise gefunden"}},
      {"test-mode id outside test mode",
       {{true, "testIDNummer", 1}},
       false,
       F,
       {2, "Es wurden 1 Plausibilisierungsfehler gefunden"}},
  };
  for (const Case& c : cases) {
    Lauf l;
    l.request.testmodus = c.testmodus;
    l.validator.eintraege = c.eintraege;
    EXPECT_EQ(l.run(), c.code) << c.name;
    // The exact order is part of the check: the meta data is fetched first, then everything is
    // checked in one call.
    EXPECT_EQ(l.validator.calls, (std::vector<std::string>{"getMetaDaten", "checkAll"})) << c.name;
    EXPECT_TRUE(l.validator.bedingungenLeer) << c.name;
    EXPECT_EQ(l.host.logger.lines(), (std::vector<LogLine>{{3, "QOR  Lauf"}, c.zeile})) << c.name;
  }
}

TEST(QorValidator, RegelartFollowsTheRequest) {
  struct Case {
    bool hinweise, fehler;
    int regelart;
  };
  // When neither kind is requested the run still looks for errors, so the last two rows expect the
  // same value.
  const Case cases[] = {{true, true, rt::Regelart::ALLE},
                        {true, false, rt::Regelart::HINWEIS},
                        {false, true, rt::Regelart::FEHLER},
                        {false, false, rt::Regelart::FEHLER}};
  for (const Case& c : cases) {
    Lauf l;
    l.request.hinweise = c.hinweise;
    l.request.fehler = c.fehler;
    l.run();
    EXPECT_EQ(l.validator.regelart, c.regelart) << c.hinweise << c.fehler;
  }
}

TEST(QorValidator, RecordsWithTheMetaModelsNameRule) {
  for (bool eindeutig : {true, false}) {
    Lauf l;
    meta().setze("Feldnamen_Eindeutig", eindeutig);
    l.daten.setNutzdatenTicket("NT");
    l.validator.eintraege = {{true, "30649", 1}};
    EXPECT_EQ(l.run(), F);
    // Stops the test here if the message is missing, since getFehler(0) needs an entry to read.
    ASSERT_EQ(l.ergebnis.getAnzahlFehler(), 1u);
    // The field is named by the last part of its path if names are unique, else by the whole path.
    // The indices {1, 2} of the identifier arrive in reverse, as "2" and "1", followed by "-2"
    // from the third argument.
    EXPECT_EQ(l.ergebnis.getFehler(0),
              RegelpruefungsMeldung("NT", eindeutig ? "3000601" : "/USt2A/Allgemeine_Angaben/3000601", "2",
                                    "1", "-2", "", "/USt2A/A/USt_1", "30649", "T"));
  }
  // Restores the shared model for the tests that run after this one.
  meta().setze("Feldnamen_Eindeutig", true);
}

TEST(QorValidator, TaxOfficeDataAndDebugSwitchReachTheRun) {
  Lauf l;
  l.host.offerSettings();
  // Set as an option, which the host keeps apart from a plain value of the same name.
  l.host.settings.setIntOption("ust2015.qor.debug", 1);
  l.run();
  EXPECT_TRUE(l.validator.finanzamtBekannt);
  // The question asked inside the run must reach the host's services once and with the number
  // unchanged.
  EXPECT_EQ(l.services.calls, std::vector<std::string>{"istFinanzamtBekannt 2166"});
  EXPECT_TRUE(l.validator.debug);

  Lauf ohne;
  ohne.run();
  EXPECT_FALSE(ohne.validator.debug);
}

TEST(QorValidator, FirstPageChecksOnlyItsFields) {
  Lauf l;
  l.request.ersteSeite = true;
  l.validator.eintraege = {{false, "1", 1}};
  EXPECT_EQ(l.run(), H);
  EXPECT_EQ(l.validator.calls, (std::vector<std::string>{"getMetaDaten", "check"}));
  // Only the marked fields are handed over, including the nested one. With no data row to point
  // to, both indices are 0.
  EXPECT_EQ(l.validator.geprueft, (std::set<std::string>{"/ESt1A/A/0100001 0,0", "/ESt1A/U/0100009 0,0"}));
}

TEST(QorValidator, FacadeFailures) {
  for (bool ersteSeite : {false, true}) {
    Lauf l;
    l.request.ersteSeite = ersteSeite;
    l.validator.eintraege = {{true, "1", 1}};
    l.validator.wurf = FakeValidator::Wurf::validator;
    // The failure outranks the error already reported: the result is 610001032 and not F, and the
    // log has no line with a count.
    EXPECT_EQ(l.run(), 610001032);
    EXPECT_EQ(l.host.logger.lines(),
              (std::vector<LogLine>{{3, "QOR  Lauf"}, {4, "Aufruf des Validators scheiterte: kaputt"}}));

    // Any other exception passes; the collected identifiers are deleted
    // (the leak check of the sanitizer run shows it).
    Lauf anders;
    anders.request.ersteSeite = ersteSeite;
    anders.validator.wurf = FakeValidator::Wurf::andere;
    // The step turns only the engine's exception into a code, so the caller has to be ready for
    // others.
    EXPECT_THROW(anders.run(), std::logic_error);
  }
}

TEST(QorValidator, CountsAsOneStep) {
  FakeValidator validator(&meta());
  auto bloecke = std::make_shared<NutzdatenProcessingSteps>();
  bloecke->addStep(std::make_shared<QorValidator>(&validator));
  ProcessingSteps kette("Kette");
  // The validator sits two levels down, behind the loop and a composite without a name, and still
  // has to be found once.
  kette.addStep(std::make_shared<LoopNutzdaten>(bloecke));
  EXPECT_EQ(kette.countStepsOfType("QorValidator"), 1);
}

}  // namespace
