// Walking a rule's iteration: three plain nested loops over the same index
// vectors against the cursor over an interval, and against the one-position
// interval every generated rule builds from its templates.
#include <vector>

#include <benchmark/benchmark.h>

#include "rules/engine/RtIdentifierTemplate.h"
#include "rules/values/IterationCursor.h"
#include "rules/values/IterationInterval.h"

namespace {

using namespace briselrules_35_0;

// Visits 4 * 10 * 25 = 1000 positions per iteration; the sum is 40 * 325 = 13000.
void walkLoops(benchmark::State& state) {
  for (auto _ : state) {
    long summe = 0;
    for (int u = 1; u <= 4; ++u) {
      for (int a = 1; a <= 10; ++a) {
        for (int b = 1; b <= 25; ++b) {
          // Built in the innermost loop on purpose of comparison: the baseline then pays for one
          // index vector per position.
          const std::vector<int> position{u, a, b};
          summe += position[2];
        }
      }
    }
    benchmark::DoNotOptimize(summe);
  }
}
BENCHMARK(walkLoops)->Name("walk:baseline");

void walkCursor(benchmark::State& state) {
  // Same ranges as in walkLoops; built ahead of the loop, so only the walk is timed.
  const IterationInterval interval({1, 1, 1}, {4, 10, 25});
  for (auto _ : state) {
    long summe = 0;
    // next() both returns a position and moves on, so the loop header has no step and each
    // iteration needs a new cursor.
    for (IterationCursor c(interval); c.hasNext();) summe += c.next().getIndizes()[2];
    benchmark::DoNotOptimize(summe);
  }
}
BENCHMARK(walkCursor)->Name("walk:cursor");

void resolveLoop(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<int> position{-2, 1, 1};
    benchmark::DoNotOptimize(position.data());
  }
}
BENCHMARK(resolveLoop)->Name("resolve:baseline");

void resolveTemplate(benchmark::State& state) {
  // Template and state are prepared once; deriving the interval and the identifier from them is
  // what gets timed.
  const RtIdentifierTemplate vorlage =
      RtIdentifierTemplateBuilder().name("3003304").flag(1).usb(-2).index(1).index(1).baue();
  const IterationState zustand({-2, 1, 1}, "");
  for (auto _ : state) {
    const auto interval = makeIterationInterval(vorlage, zustand);
    // The cursor walks the interval held by the line above. next() is called without hasNext()
    // because the interval has exactly one position.
    IterationCursor c(*interval);
    benchmark::DoNotOptimize(makeInternalIdentifier(vorlage, c.next()));
  }
}
BENCHMARK(resolveTemplate)->Name("resolve:template");

}  // namespace
