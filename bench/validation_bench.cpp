// A full validation run over one block of 200 number values (formal check
// of every value, then a toy rule set of 100 rate rules over pairs of
// them) against only walking the same values through IDaten. Items are
// values, so the figures also read per value.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "rules/engine/CheckCommand.h"
#include "rules/engine/DatenImpl.h"
#include "rules/engine/LoggerImpl.h"
#include "rules/engine/MainValidatorController.h"
#include "rules/values/FormatDefinitionZahl.h"
#include "tests/support/RecordingErgebnis.h"
#include "tests/support/ToyMeta.h"

namespace {

using namespace briselrules_35_0;

constexpr int kWerte = 200;

const FormatParameterZahl kBetrag = {true, true, false, 12, 0, 2, -1, 1, -1, 16, false, "", ""};

std::string feldName(int i) { return "F" + std::to_string(1000 + i); }

struct Block {
  Block() {
    for (int i = 0; i < kWerte; ++i) {
      meta.feld(feldName(i), "/UR/Abschnitt/" + feldName(i), {1, 1}, new FormatDefinitionZahl(kBetrag));
      // Every second pair breaks its rule, so half of the rules report.
      const int basis = 1000 + i;
      daten.setWert(
          RtExternalIdentifier(feldName(i), {1, 1}, kNichtAngegeben),
          i % 2 == 0 ? std::to_string(basis) + ",50" : std::to_string(i % 4 == 1 ? basis : basis / 5));
    }
  }
  ust_test::ToyMeta meta;
  DatenImpl daten;
};

// Rule i: the odd field must be 19 percent of the even one, within 1.
class Satzregeln : public ValidatorInternDummy {
 public:
  Satzregeln() {
    for (int i = 0; i < kWerte; i += 2) {
      vorlagen.push_back(baue(feldName(i)));
      vorlagen.push_back(baue(feldName(i + 1)));
    }
  }
  void checkAll(MainValidatorController& ctx, const ValidierungsModus&) override {
    const IterationInterval bereich({-2, 1, 1}, {-2, 1, 1});
    const QORRationalNumber satz("0.19");
    for (std::size_t r = 0; r + 1 < vorlagen.size(); r += 2) {
      const RtIdentifierTemplate& basis = vorlagen[r];
      const RtIdentifierTemplate& steuer = vorlagen[r + 1];
      ctx.beginneRegel("/UR/Abschnitt/Regel", 0, 0);
      for (IterationCursor c = IterationCursor::create(bereich); c.hasNext();) {
        const IterationState s = c.next();
        try {
          if (ctx.alleGefuellt(s, {steuer}) != 2 && ctx.alleGefuellt(s, {basis}) != 2 &&
              ctx.vergleicheZahl(11, ctx.getZahl(s, steuer), satz * ctx.getZahl(s, basis)) != 2) {
            ctx.fuegeMeldungEin(steuer.getName(), s, "1", "Die Steuer entspricht nicht 19 Prozent.");
          }
        } catch (const std::runtime_error& e) {
          ctx.fuegeAusnahmeEin(steuer.getName(), bereich.firstState(), "1", e);
        }
      }
    }
  }

 private:
  static RtIdentifierTemplate baue(const std::string& name) {
    return RtIdentifierTemplateBuilder().name(name).flag(1).usb(-2).index(1).index(1).baue();
  }
  std::vector<RtIdentifierTemplate> vorlagen;
};

void laufBaseline(benchmark::State& state) {
  const Block block;
  for (auto _ : state) {
    std::size_t laenge = 0;
    std::unique_ptr<IDatenIterator> it(block.daten.createIterator());
    for (; it->hasNext(); it->next()) {
      laenge += it->getIdentifier()->getIndizes().size();
      laenge += block.daten.getWert(*it->getIdentifier()).size();
    }
    benchmark::DoNotOptimize(laenge);
  }
  state.SetItemsProcessed(state.iterations() * kWerte);
}
BENCHMARK(laufBaseline)->Name("lauf:baseline");

void laufCheckAll(benchmark::State& state) {
  const Block block;
  Satzregeln regeln;
  const LoggerImpl still;
  const ValidierungsModus modus;
  for (auto _ : state) {
    ust_test::RecordingErgebnis ergebnis;
    ValidationCommand kommando(&regeln, modus, &block.meta, &still);
    kommando.checkAll(&block.daten, {}, &ergebnis);
    benchmark::DoNotOptimize(ergebnis.aufrufe.size());
  }
  state.SetItemsProcessed(state.iterations() * kWerte);
}
BENCHMARK(laufCheckAll)->Name("lauf:checkAll");

}  // namespace
