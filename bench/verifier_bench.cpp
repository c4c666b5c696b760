// Verifying 10,000 IBANs and 10,000 VAT ids, against a plain copy of the same
// texts. Items are values, so the report also gives the rate per value, and
// "allocs_per_item" the heap allocations per check.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "rules/values/FeldtypVerifier.h"

namespace {

using briselrules_35_0::IBANVerifier;
using briselrules_35_0::UStIdNrVerifier;

// Compares checking 10,000 IBANs or VAT ids with copying the same strings. Both text lists are
// static and built on first use, while the arguments of kopiere or verifiziere are evaluated, so
// their construction falls outside the timed loops and the allocation counts. The verifier class
// is a template parameter, which lets one function serve both kinds of value.
constexpr std::size_t kAnzahl = 10000;

// Synthetic values with correct check digits, repeated to kAnzahl.
std::vector<std::string> wiederhole(const std::vector<std::string>& muster) {
  std::vector<std::string> werte;
  werte.reserve(kAnzahl);
  // The samples repeat in order, and a remainder goes to the first ones. With 17 IBANs, 10,000 =
  // 588 x 17 + 4, so the first four occur 589 times and the others 588 times.
  for (std::size_t i = 0; i < kAnzahl; ++i) werte.push_back(muster[i % muster.size()]);
  return werte;
}

// The last two samples differ only in their check digits, 89 against 88. The failing one sits at
// index 16 and therefore makes up 588 of the 10,000 values.
const std::vector<std::string>& ibans() {
  static const std::vector<std::string> werte =
      wiederhole({"AT123982597919074833", "BE92788762328601", "BG88FYSB404796RPS8N628",
                  "CH9373464QWOMYQEL1HAK", "CY898991394474UU5M4Q91IRQ722", "CZ6369584830401198036494",
                  "DE18205552667869819846", "DK3334648485069506", "EE569920575594709005",
                  "ES5247499525255944610924", "FI7283435261195537", "FR972153974310XCKBHL5M8QI84",
                  "GB23OLUN46960623079868", "NL83IFBK2611114405", "PL93397628514161784185574415",
                  "DE89370400440532013000", "DE88370400440532013000"});  // the last one fails
  return werte;
}

// With 29 samples, 10,000 = 344 x 29 + 24, so the failing id at index 28 occurs 344 times.
const std::vector<std::string>& ustIdNrn() {
  static const std::vector<std::string> werte =
      wiederhole({"ATU12345675",    "BE0403123486",   "BG175105831",  "CY10259033P",   "CZ25123891",
                  "DE123456788",    "DK13585628",     "EE101234568",  "EL123456783",   "ESA1234567D",
                  "FI12345671",     "FR11123456782",  "GB234567847",  "HR12345678903", "HU12345676",
                  "IE1234567T",     "IT12345670058",  "LT123456715",  "LU12345613",    "LV40003123453",
                  "MT12345634",     "NL123456782B01", "PL1234567883", "PT123456789",   "RO12340",
                  "SE556123456701", "SI12345679",     "SK2021234567", "DE123456789"});  // the last one fails
  return werte;
}

void kopiere(benchmark::State& state, const std::vector<std::string>& werte) {
  // Created before the allocation counter, so the vector's own buffer is not counted. The target
  // strings live across iterations and can reuse the memory they got in the first pass.
  std::vector<std::string> ziel(werte.size());
  ustbench::AllocationCount allocs(state);
  // One iteration handles the whole list, so the counter needs the list's size to report
  // allocations per value.
  allocs.itemsPerIteration = static_cast<std::int64_t>(werte.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < werte.size(); ++i) ziel[i] = werte[i];
    benchmark::DoNotOptimize(ziel.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * werte.size()));
}

// Verifier must offer a static getInstance() and a verifiziere() that takes a text and a null
// second argument and returns something that can be added to an int.
template <typename Verifier>
void verifiziere(benchmark::State& state, const std::vector<std::string>& werte) {
  const Verifier& v = Verifier::getInstance();
  // This pass has to stay above the allocation counter, or the one-time tables would be charged to
  // the checks.
  for (const std::string& w : werte) v.verifiziere(w, nullptr);  // warm-up: first use builds the tables
  ustbench::AllocationCount allocs(state);
  allocs.itemsPerIteration = static_cast<std::int64_t>(werte.size());
  for (auto _ : state) {
    int summe = 0;
    // The sum uses every return code, so no check can be optimized away.
    for (const std::string& w : werte) summe += v.verifiziere(w, nullptr);
    benchmark::DoNotOptimize(summe);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * werte.size()));
}

void ibanKopie(benchmark::State& state) { kopiere(state, ibans()); }
void ibanPruefung(benchmark::State& state) { verifiziere<IBANVerifier>(state, ibans()); }
void ustIdNrKopie(benchmark::State& state) { kopiere(state, ustIdNrn()); }
void ustIdNrPruefung(benchmark::State& state) { verifiziere<UStIdNrVerifier>(state, ustIdNrn()); }

BENCHMARK(ibanKopie)->Name("iban10000:baseline");
BENCHMARK(ibanPruefung)->Name("iban10000:verifiziere");
BENCHMARK(ustIdNrKopie)->Name("ustidnr10000:baseline");
BENCHMARK(ustIdNrPruefung)->Name("ustidnr10000:verifiziere");

}  // namespace
