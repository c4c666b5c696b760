// Shared pieces of the benchmark programs: the heap-allocation count of the
// calling thread (a counting operator new lives in bench_main.cpp) and a
// result sink that only counts errors.
#pragma once

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "rules/engine/IErgebnis.h"

namespace ustbench {

// Calls of operator new (every form) made by the calling thread so far.
std::uint64_t allocationsOfThisThread();

// Measures the allocations of the loop of one benchmark thread and reports
// them per item ("allocs_per_item") when it goes out of scope.
class AllocationCount {
 public:
  explicit AllocationCount(benchmark::State& state) : state_(state), start_(allocationsOfThisThread()) {}
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  ~AllocationCount() {
    const double items = static_cast<double>(state_.iterations()) * static_cast<double>(itemsPerIteration);
    const double count = static_cast<double>(allocationsOfThisThread() - start_);
    state_.counters["allocs_per_item"] = benchmark::Counter(items > 0 ? count / items : 0.0);
  }
  std::int64_t itemsPerIteration = 1;

 private:
  benchmark::State& state_;
  std::uint64_t start_;
};

class ZaehlendesErgebnis : public briselrules_35_0::IErgebnis {
 public:
  using IErgebnis::addFehler;
  using IErgebnis::addHinweis;
  void addHinweis(const std::string&, const std::string&, const briselrules_35_0::IIdentifier&,
                  const std::string&, int, const briselrules_35_0::IIdentifierSet&,
                  const briselrules_35_0::IIdentifierSet&, const briselrules_35_0::IIdentifierSet&) override {
  }
  void addFehler(const std::string&, const std::string&, const briselrules_35_0::IIdentifier&,
                 const std::string&, int, const briselrules_35_0::IIdentifierSet&,
                 const briselrules_35_0::IIdentifierSet&, const briselrules_35_0::IIdentifierSet&) override {
    ++fehler;
  }
  int getAnzahlFehler(int) const override { return fehler; }
  int fehler = 0;
};

}  // namespace ustbench
