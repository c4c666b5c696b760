// A field check's pattern match: compiling the pattern for every value against
// taking it from the process-wide cache.
#include <string>

#include <benchmark/benchmark.h>

#include "rules/values/Pattern.h"

namespace {

using briselrules_35_0::getCachedPattern;
using briselrules_35_0::Matcher;
using briselrules_35_0::Pattern;

const char* const kIbanLayout = "DE[0-9]{2}([0-9]{8})([0-9]{10})";
const std::string kValue = "DE89370400440532013000";

void matchCompilePerCall(benchmark::State& state) {
  for (auto _ : state) {
    const Pattern pattern(kIbanLayout, true);
    Matcher matcher(kValue, pattern);
    benchmark::DoNotOptimize(matcher.matches());
  }
}
BENCHMARK(matchCompilePerCall)->Name("match:baseline");

void matchCached(benchmark::State& state) {
  const std::string text = kIbanLayout;
  for (auto _ : state) {
    Matcher matcher(kValue, getCachedPattern(text, true));
    benchmark::DoNotOptimize(matcher.matches());
  }
}
BENCHMARK(matchCached)->Name("match:cached");

}  // namespace
