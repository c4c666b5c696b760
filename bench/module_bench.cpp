// The module's full check (Regelart 2, all 153 rules) over one realistic
// return against a bare SAX2 parse of the same return as a JEB document, in
// the same run. The return fills every Datenteil with about 150 values in
// their stored form; it passes most rules and fires a few (the count per
// case is reported as "fehler"). Items are cases.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/ErklaerungJeb.h"
#include "rules/engine/DatenImpl.h"
#include "rules/engine/LoggerImpl.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/generated/tavo_50_2015/QOValidator_tavo_50_2015.h"
#include "rules/values/RtExternalIdentifier.h"

namespace {

using namespace briselrules_35_0;
using ustbench::kErklaerung;

DatenImpl inMemory() {
  DatenImpl d;
  for (const ustbench::Wert& w : kErklaerung)
    d.setWert(RtExternalIdentifier(w.pfad, {1, 1}, kNichtAngegeben), w.wert);
  return d;
}

void erklaerungBaseline(benchmark::State& state) {
  const std::string doc = ustbench::jebDokument();
  for (auto _ : state) ustbench::parseSax2(doc);
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes"] = static_cast<double>(doc.size());
}

tavo_50_2015::QOValidator_tavo_50_2015& validator() {
  static tavo_50_2015::QOValidator_tavo_50_2015 v;
  return v;
}

void erklaerungCheckAll(benchmark::State& state) {
  const DatenImpl daten = inMemory();
  const LoggerImpl still;
  ValidierungsModus modus;
  modus.regelart = Regelart::ALLE;
  // The one-time set-up is not part of a case.
  validator().getMetaDaten();
  int fehler = 0;
  for (auto _ : state) {
    ustbench::ZaehlendesErgebnis ergebnis;
    validator().checkAll(daten, {}, ergebnis, modus, still);
    fehler = ergebnis.fehler;
    benchmark::DoNotOptimize(fehler);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["werte"] = static_cast<double>(std::size(kErklaerung));
  state.counters["fehler"] = fehler;
}

}  // namespace

BENCHMARK(erklaerungBaseline)->Name("erklaerung:baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(erklaerungCheckAll)->Name("erklaerung:checkAll")->Unit(benchmark::kMicrosecond);
