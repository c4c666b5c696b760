// Thread scaling of the checks: 1, 2, 4 and 8 threads, each on its own copy
// of the values, sharing the formats and verifiers as the engine does. The
// baseline of every thread count is a pure-compute control (a hash of the
// same texts) run with the same number of threads, so a check that scales
// like the control keeps the same ratio at every thread count; a lock on the
// check path shows as a ratio that grows with the threads. Wall-clock time.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/FeldtypVerifier.h"
#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/FormatDefinitionZahl.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/FormatKontext.h"

namespace {

using namespace briselrules_35_0;

// Runs five checks and a hash loop at four thread counts, each pass covering 1,000 texts. The
// format objects and the display configuration live in one static object that all threads read,
// and the verifiers come from getInstance(). Texts, result sink and check context are locals of
// the benchmark function, which the library calls once in each thread, so the threads write to
// none of each other's locals. The table at the end pairs names with functions and registers every
// combination.
constexpr std::size_t kAnzahl = 1000;

struct Formate {
  // The pattern admits 2 letters, 2 digits and up to 16 further characters, so 20 at the longest.
  // The shortest sample, "NL91", uses none of the optional part.
  Formate()
      : betrag(FormatParameterZahl{true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""}),
        datum(FormatParameterDatum{"dd.MM.yyyy", true, kBekannt}),
        muster(FormatParameterString{-1, 20, -1, 20, "[A-Z]{2}[0-9]{2}[A-Z0-9 ]{0,16}", "Falsch: $Feld.Wert$",
                                     false, false}),
        konfiguration(',', DarstellungsInformation(), 2015) {}
  FormatDefinitionZahl betrag;
  FormatDefinitionDatum datum;
  FormatDefinitionString muster;
  DarstellungsKonfiguration konfiguration;
};

// The static local is built once even when several threads arrive together; the others wait until
// it is complete.
const Formate& formate() {
  static const Formate f;
  return f;
}

// Cycles through the samples until there are kAnzahl texts: with five samples, each appears 200
// times. The list must not be empty, because its size is the divisor of the modulo.
std::vector<std::string> wiederhole(std::initializer_list<const char*> muster) {
  std::vector<std::string> werte;
  const std::vector<const char*> m(muster);
  for (std::size_t i = 0; i < kAnzahl; ++i) werte.emplace_back(m[i % m.size()]);
  return werte;
}

std::vector<std::string> betraege() { return wiederhole({"1234,56", "0,00", "-17,50", "99999,99", "12,00"}); }
std::vector<std::string> daten() {
  return wiederhole({"05.07.2015", "31.12.2015", "29.02.2016", "01.01.1999", "15.03.2014"});
}
std::vector<std::string> musterTexte() {
  return wiederhole({"DE89 3704 0044", "AT12", "GB29NWBK60161331", "FR14 2004 1010", "NL91"});
}
std::vector<std::string> ibans() {
  return wiederhole({"DE89370400440532013000", "AT123982597919074833", "GB23OLUN46960623079868",
                     "NL83IFBK2611114405", "FR972153974310XCKBHL5M8QI84"});
}
std::vector<std::string> ustIdNrn() {
  return wiederhole({"DE123456788", "ATU12345675", "FR11123456782", "NL123456782B01", "IT12345670058"});
}

void kontrolle(benchmark::State& state) {
  const std::vector<std::string> werte = daten();  // per thread
  for (auto _ : state) {
    // Each step needs the hash of the step before, so the work is a serial chain of 10,000 steps
    // for 1,000 dates of 10 bytes. The loop body touches no shared data.
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& w : werte)
      for (char c : w) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    benchmark::DoNotOptimize(h);
  }
  // Counts this thread's items only; the library adds up the threads' figures.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kAnzahl));
}

void pruefeFormat(benchmark::State& state, const IFormatDefinition& format, std::vector<std::string> werte) {
  const ust_test::FakeMetaDataValidierung meta;
  const ust_test::PfadDaten pfade;
  ustbench::ZaehlendesErgebnis ergebnis;
  const RtExternalIdentifier id("3003304", 1, 1, -2);
  // The context keeps pointers to the locals above, so they must outlive the loop. Only the
  // configuration is shared between threads.
  FeldWertKontext k;
  k.identifier = &id;
  k.ergebnis = &ergebnis;
  k.konfiguration = &formate().konfiguration;
  k.daten = &pfade;
  for (auto _ : state) {
    int summe = 0;
    for (const std::string& w : werte) {
      // The value is the one field that changes from call to call; the rest of the context is set
      // once, outside the timed loop.
      k.wert = w;
      summe += format.validiere(k, meta);
    }
    benchmark::DoNotOptimize(summe);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kAnzahl));
}

void pruefeVerifier(benchmark::State& state, const IFeldtypVordefiniert& verifier,
                    const std::vector<std::string> werte) {
  for (auto _ : state) {
    // Summing the return codes and handing over the sum keeps the compiler from dropping the
    // calls.
    int summe = 0;
    for (const std::string& w : werte) summe += verifier.verifiziere(w, nullptr);
    benchmark::DoNotOptimize(summe);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kAnzahl));
}

void amounts(benchmark::State& state) { pruefeFormat(state, formate().betrag, betraege()); }
void dates(benchmark::State& state) { pruefeFormat(state, formate().datum, daten()); }
void textpattern(benchmark::State& state) { pruefeFormat(state, formate().muster, musterTexte()); }
void iban(benchmark::State& state) { pruefeVerifier(state, IBANVerifier::getInstance(), ibans()); }
void ustidnr(benchmark::State& state) { pruefeVerifier(state, UStIdNrVerifier::getInstance(), ustIdNrn()); }

// The initializer runs before main, so the benchmarks are registered by the time the library
// starts them.
const bool registriert = [] {
  const struct {
    const char* name;
    void (*funktion)(benchmark::State&);
  } varianten[] = {{"baseline", kontrolle},      {"amounts", amounts}, {"dates", dates},
                   {"textpattern", textpattern}, {"iban", iban},       {"ustidnr", ustidnr}};
  // Gives 4 x 6 = 24 benchmarks with names such as "threads4:iban". The part before the colon ties
  // each check to the control with the same thread count.
  for (int threads : {1, 2, 4, 8})
    for (const auto& v : varianten)
      benchmark::RegisterBenchmark(("threads" + std::to_string(threads) + ":" + v.name).c_str(), v.funktion)
          ->Threads(threads)
          ->UseRealTime();
  return true;
}();

}  // namespace
