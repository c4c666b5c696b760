// The step framework with fake steps: combined codes, which steps run, the
// begin and end lines, the adapter's type test, the loop's progress reports
// and the deleted reporter, and the count of steps by name.
#include "comp/tavoqor2/ProcessingSteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "tests/support/RecordingHost.h"

namespace {

using namespace tavo::qor2;
using ust_test::FakeCase;
using ust_test::HostFixture;
using ust_test::LogLine;
using ust_test::ProgressCall;
namespace iface = tavo::plugin2::iface;

// Results the cases combine with 0: F wins over H in either order, H wins over 0, and D ends a
// chain at once.
constexpr std::int32_t F = 610001002, H = 610001003, D = 610001017;

using Protokoll = std::vector<std::string>;

// Records "<name> <ticket>" and returns the next code of its list (the last
// one again when the list is used up); a code of -1 throws.
template <typename Interface>
class FakeStep : public Interface {
 public:
  // The protocol is held by reference, so steps that share one show their common order, and it
  // must outlive them. The list of codes needs at least one entry; with none, the first answer
  // ends in std::out_of_range.
  FakeStep(std::string name, Protokoll& protokoll, std::vector<std::int32_t> codes)
      : name_(std::move(name)), protokoll_(protokoll), codes_(std::move(codes)) {}
  std::string getStepName() const override { return "FakeStep"; }

 protected:
  std::int32_t antwort(const std::string& wo) {
    // Written before the code is looked up, so a call that throws leaves its entry too.
    protokoll_.push_back(name_ + wo);
    // The index stops at the last entry: with {F, 0} the first call gives F and all later ones
    // give 0.
    const std::int32_t code = codes_.at(std::min(aufrufe_++, codes_.size() - 1));
    if (code == -1) throw std::runtime_error("Schritt " + name_);
    return code;
  }

 private:
  std::string name_;
  Protokoll& protokoll_;
  std::vector<std::int32_t> codes_;
  std::size_t aufrufe_ = 0;
};

// Works on the whole case and has no block at hand, so its entry is the bare name.
class FakeFallStep : public FakeStep<IProcessingStep> {
 public:
  using FakeStep::FakeStep;
  std::int32_t process(iface::ICase&, ProcessingContext&, BearbeiteVorgangErgebnis&) override {
    return antwort("");
  }
};

// Adds the ticket of the block, as in "S B1", which shows which blocks were visited and in which
// order.
class FakeBlockStep : public FakeStep<INutzdatenProcessingStep> {
 public:
  using FakeStep::FakeStep;
  std::int32_t process(iface::IRequest&, QORDaten& daten, ProcessingContext&,
                       BearbeiteVorgangErgebnis&) override {
    return antwort(" " + daten.getNutzdatenTicket());
  }
};

// The word "erkl" in the entry proves that the block arrived as a declaration block and not as a
// plain one.
class FakeErklStep : public FakeStep<IErklProcessingStep> {
 public:
  using FakeStep::FakeStep;
  std::int32_t process(iface::IRequest&, QORErklDaten& daten, ProcessingContext&,
                       BearbeiteVorgangErgebnis&) override {
    return antwort(" erkl " + daten.getNutzdatenTicket());
  }
};

// Everything one run needs. The host comes first, so it is in place before the other members are
// built and is destroyed after them.
struct Umgebung {
  HostFixture host;
  FakeCase tavoCase;
  ProcessingContext context{nullptr, nullptr, nullptr};
  BearbeiteVorgangErgebnis ergebnis;
  Protokoll protokoll;

  // A list of declaration blocks with the tickets B1, B2, ...
  void bloecke(int anzahl) {
    // The unique_ptr frees the list if adding a block throws. At the end release gives it up, and
    // the case holds it from then on.
    auto liste = std::make_unique<QORNutzdatenListe>();
    for (int i = 1; i <= anzahl; ++i) {
      auto block = std::make_shared<QORErklDaten>();
      block->setNutzdatenTicket("B" + std::to_string(i));
      liste->add(block);
    }
    tavoCase.setNutzdaten(liste.release());
  }
};

TEST(ProcessingSteps, CompositeCombinesAndStops) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> codes;
    std::int32_t code;
    std::size_t laufen;  // how many steps run
  };
  // In {F, D, H} the first step gives F, the second gives D, which replaces F and stops the chain,
  // and the third is not called: code D after 2 steps. The code 610301106 stops it in the same
  // way, so D is not the only failure.
  const Case cases[] = {
      {"errors, ok, hints", {F, 0, H}, F, 3},
      {"hints, then errors", {H, 0, F}, F, 3},
      {"a failure stops", {0, D, 0}, D, 2},
      {"failure after errors", {F, D, H}, D, 2},
      {"failure first", {610301106, 0}, 610301106, 1},
      {"all ok", {0, 0}, 0, 2},
      {"no steps", {}, 0, 0},
  };
  for (const Case& c : cases) {
    Umgebung u;
    ProcessingSteps kette("USt-Kette");
    // Each step gets a single code and its position as name, so the protocol reads S0, S1 and so
    // on for as far as the chain came.
    for (std::size_t i = 0; i < c.codes.size(); ++i)
      kette.addStep(std::make_shared<FakeFallStep>("S" + std::to_string(i), u.protokoll,
                                                   std::vector<std::int32_t>{c.codes[i]}));
    EXPECT_EQ(kette.process(u.tavoCase, u.context, u.ergebnis), c.code) << c.name;
    Protokoll erwartet;
    for (std::size_t i = 0; i < c.laufen; ++i) erwartet.push_back("S" + std::to_string(i));
    EXPECT_EQ(u.protokoll, erwartet) << c.name;
    // Both lines are expected in every case, also when a step stops the chain or when there are no
    // steps.
    EXPECT_EQ(u.host.logger.lines(), (std::vector<LogLine>{{1, "Beginne Verarbeitung von USt-Kette"},
                                                           {1, "Beende Verarbeitung von USt-Kette"}}))
        << c.name;
  }
}

TEST(ProcessingSteps, BlockAndDeclarationComposites) {
  Umgebung u;
  QORErklDaten block;
  block.setNutzdatenTicket("T");
  ust_test::FakeRequest request;

  NutzdatenProcessingSteps ohneName;
  ohneName.addStep(std::make_shared<FakeBlockStep>("A", u.protokoll, std::vector<std::int32_t>{H}));
  ohneName.addStep(std::make_shared<FakeBlockStep>("B", u.protokoll, std::vector<std::int32_t>{0}));
  EXPECT_EQ(ohneName.process(request, block, u.context, u.ergebnis), H);
  // Without a name neither line is written.
  EXPECT_TRUE(u.host.logger.lines().empty());

  ErklProcessingSteps erkl("Erkl");
  // Steps have to be added before the adapter is made below, because the adapter is given a copy
  // of this composite.
  erkl.addStep(std::make_shared<FakeErklStep>("E", u.protokoll, std::vector<std::int32_t>{F}));
  NutzdatenProcessingSteps mitName("Block");
  mitName.addStep(std::make_shared<ErklProcessingStepAdapter>(std::make_shared<ErklProcessingSteps>(erkl)));
  EXPECT_EQ(mitName.process(request, block, u.context, u.ergebnis), F);
  // The protocol covers both calls: A and B come from the composite without a name, E from the one
  // that reaches the declaration step through the adapter.
  EXPECT_EQ(u.protokoll, (Protokoll{"A T", "B T", "E erkl T"}));
  EXPECT_EQ(u.host.logger.lines(), (std::vector<LogLine>{{1, "Beginne Verarbeitung von Block"},
                                                         {1, "Beginne Verarbeitung von Erkl"},
                                                         {1, "Beende Verarbeitung von Erkl"},
                                                         {1, "Beende Verarbeitung von Block"}}));
}

TEST(ProcessingSteps, AdapterRefusesAPlainBlock) {
  Umgebung u;
  // QORDaten is not a QORErklDaten, so the adapter has nothing it could pass on. It must answer
  // with D without calling the inner step.
  QORDaten block;
  ust_test::FakeRequest request;
  ErklProcessingStepAdapter adapter(
      std::make_shared<FakeErklStep>("E", u.protokoll, std::vector<std::int32_t>{0}));
  EXPECT_EQ(adapter.process(request, block, u.context, u.ergebnis), D);
  EXPECT_TRUE(u.protokoll.empty());
  EXPECT_EQ(u.host.logger.lines(),
            (std::vector<LogLine>{
                {4, "Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten zur Validierung vor"}}));
}

TEST(LoopNutzdaten, RunsEveryBlockAndReportsProgress) {
  struct Case {
    const char* name;
    int bloecke;
    std::vector<std::int32_t> codes;  // one per call of the block step
    std::int32_t code;
    Protokoll laeufe;
    std::vector<ProgressCall> progress;
  };
  // Each progress entry ends with the blocks done and the total. In the last case B1 gives H and
  // the loop goes on, then B2 gives D and ends it: after 1 of 3 the report jumps to 3 of 3,
  // although B3 never ran. An empty list gives the single report 0 of 0.
  const Case cases[] = {
      {"empty list", 0, {0}, 0, {}, {{30, 0, 0}}},
      {"errors go on", 2, {F, 0}, F, {"S B1", "S B2"}, {{30, 0, 2}, {30, 1, 2}, {30, 2, 2}}},
      {"second block fails", 3, {H, D, 0}, D, {"S B1", "S B2"}, {{30, 0, 3}, {30, 1, 3}, {30, 3, 3}}},
  };
  for (const Case& c : cases) {
    Umgebung u;
    u.bloecke(c.bloecke);
    LoopNutzdaten loop(std::make_shared<FakeBlockStep>("S", u.protokoll, c.codes));
    EXPECT_EQ(loop.process(u.tavoCase, u.context, u.ergebnis), c.code) << c.name;
    EXPECT_EQ(u.protokoll, c.laeufe) << c.name;
    EXPECT_EQ(u.host.progress, c.progress) << c.name;
    // The reporter has to be freed exactly once per run, whether the loop gets to its end or stops
    // early.
    EXPECT_EQ(u.host.progressDeleted, 1) << c.name;
    EXPECT_TRUE(u.host.logger.lines().empty()) << c.name;
  }
}

TEST(LoopNutzdaten, WithoutReporterAndOnException) {
  Umgebung u;
  u.bloecke(2);
  // Replaces the factory after the fixture is set up. The loop must do without a reporter and
  // still visit both blocks.
  iface::SubstituteHost::setProgress(
      [](iface::IHostContext*) { return static_cast<iface::IProgress*>(nullptr); });
  LoopNutzdaten ohne(std::make_shared<FakeBlockStep>("S", u.protokoll, std::vector<std::int32_t>{0}));
  EXPECT_EQ(ohne.process(u.tavoCase, u.context, u.ergebnis), 0);
  EXPECT_EQ(u.protokoll, (Protokoll{"S B1", "S B2"}));

  // A throwing step leaves the loop; the reporter is deleted all the same.
  HostFixture host;
  // This run reports to the second fixture, which is now the current host, so the checks below
  // read host and not u.host.
  LoopNutzdaten wirft(std::make_shared<FakeBlockStep>("S", u.protokoll, std::vector<std::int32_t>{-1}));
  EXPECT_THROW(wirft.process(u.tavoCase, u.context, u.ergebnis), std::runtime_error);
  // The exception comes with the first block, so only the opening report exists and no closing one
  // follows.
  EXPECT_EQ(host.progress, (std::vector<ProgressCall>{{30, 0, 2}}));
  EXPECT_EQ(host.progressDeleted, 1);
}

// A valid payload for the interface but not a QORNutzdatenListe, so the loop has to test the type
// before it uses the list.
class FremdeListe : public iface::INutzdaten {
 public:
  void dump() const override {}
};

TEST(LoopNutzdaten, RefusesAMissingOrForeignList) {
  for (bool fremd : {false, true}) {
    Umgebung u;
    if (fremd) u.tavoCase.setNutzdaten(new FremdeListe);
    LoopNutzdaten loop(std::make_shared<FakeBlockStep>("S", u.protokoll, std::vector<std::int32_t>{0}));
    EXPECT_EQ(loop.process(u.tavoCase, u.context, u.ergebnis), D);
    EXPECT_TRUE(u.protokoll.empty());
    // The list is checked before a reporter is obtained: no progress is recorded and there is
    // nothing to delete.
    EXPECT_TRUE(u.host.progress.empty());
    EXPECT_EQ(u.host.progressDeleted, 0);
    EXPECT_EQ(u.host.logger.lines(),
              (std::vector<LogLine>{
                  {4, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor"}}));
  }
}

TEST(ProcessingSteps, CountStepsOfType) {
  // Counting runs no step, so this stays empty; it is here because the fake steps need a protocol
  // to refer to.
  Protokoll p;
  auto erkl = std::make_shared<ErklProcessingSteps>("Erkl");
  erkl->addStep(std::make_shared<FakeErklStep>("E1", p, std::vector<std::int32_t>{0}));
  erkl->addStep(std::make_shared<FakeErklStep>("E2", p, std::vector<std::int32_t>{0}));
  auto bloecke = std::make_shared<NutzdatenProcessingSteps>();
  bloecke->addStep(std::make_shared<FakeBlockStep>("B", p, std::vector<std::int32_t>{0}));
  // The nesting is chain, loop, block composite, adapter, declaration composite, so the count has
  // to get through each of these layers to find E1 and E2.
  bloecke->addStep(std::make_shared<ErklProcessingStepAdapter>(erkl));
  ProcessingSteps kette("Kette");
  kette.addStep(std::make_shared<FakeFallStep>("F", p, std::vector<std::int32_t>{0}));
  kette.addStep(std::make_shared<LoopNutzdaten>(bloecke));

  // F in the chain, B in the block composite, E1 and E2 behind the adapter make 4.
  EXPECT_EQ(kette.countStepsOfType("FakeStep"), 4);
  // Unlike the composites, the loop and the adapter count themselves and also pass the question on
  // to what they hold.
  EXPECT_EQ(kette.countStepsOfType("LoopNutzdaten"), 1);
  EXPECT_EQ(kette.countStepsOfType("ErklProcessingStepAdapter"), 1);
  // Composites count what they hold, not themselves.
  EXPECT_EQ(kette.countStepsOfType("ProcessingSteps"), 0);
  EXPECT_EQ(kette.countStepsOfType("ErklProcessingSteps"), 0);
  EXPECT_EQ(kette.countStepsOfType("QorValidator"), 0);
  EXPECT_EQ(kette.countStepsOfType(""), 0);
}

}  // namespace
