// Formal checks of typical field values (money amounts, integers, dates,
// short texts, texts with a pattern) through their field formats, against a
// plain copy of the same texts. Both report items per second, so the ratio is
// the cost of one check in copies of one value. "allocs_per_item" is the
// number of heap allocations per check.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/FormatDefinitionZahl.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/FormatKontext.h"

namespace {

using namespace briselrules_35_0;

struct Wert {
  const IFormatDefinition* format;
  std::string text;
};

struct Daten10000 {
  Daten10000()
      : betrag(FormatParameterZahl{true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""}),
        ganz(FormatParameterZahl{false, true, false, 12, 0, -1, -1, 1, -1, 12, true, "", "99999999"}),
        datum(FormatParameterDatum{"dd.MM.yyyy", true, kBekannt}),
        text(FormatParameterString{-1, 25, -1, 25, "", "", false, false}),
        muster(FormatParameterString{-1, 20, -1, 20, "[A-Z]{2}[0-9]{2}[A-Z0-9 ]{0,16}", "Falsch: $Feld.Wert$",
                                     false, false}),
        konfiguration(',', DarstellungsInformation(), 2015) {
    const char* const betraege[] = {"1234,56", "0,00", "-17,50", "99999,99", "5,5"};
    const char* const ganze[] = {"1234", "0", "17500", "007", "123456789"};
    const char* const daten[] = {"05.07.2015", "31.12.2015", "29.02.2016", "31.02.2015", "01.01.1899"};
    const char* const texte[] = {"Musterstraße 12", "Ärger GmbH", "Hauptstr. 1", "A",
                                 "Eine zu lange Bezeichnung x"};
    for (int i = 0; i < 2500; ++i) {
      werte.push_back({&betrag, betraege[i % 5]});
      werte.push_back({&ganz, ganze[i % 5]});
      werte.push_back({&datum, daten[i % 5]});
      werte.push_back({&text, texte[i % 5]});
    }
    // Valid values only, one row per kind of check.
    const char* const gueltigeBetraege[] = {"1234,56", "0,00", "-17,50", "99999,99", "12,00"};
    const char* const gueltigeGanze[] = {"1234", "0", "17500", "42", "123456"};
    const char* const gueltigeDaten[] = {"05.07.2015", "31.12.2015", "29.02.2016", "01.01.1999",
                                         "15.03.2014"};
    const char* const gueltigeMuster[] = {"DE89 3704 0044", "AT12", "GB29NWBK60161331", "FR14 2004 1010",
                                          "NL91"};
    for (int i = 0; i < 10000; ++i) {
      gueltig[0].push_back({&betrag, gueltigeBetraege[i % 5]});
      gueltig[1].push_back({&ganz, gueltigeGanze[i % 5]});
      gueltig[2].push_back({&datum, gueltigeDaten[i % 5]});
      gueltig[3].push_back({&muster, gueltigeMuster[i % 5]});
    }
  }
  FormatDefinitionZahl betrag, ganz;
  FormatDefinitionDatum datum;
  FormatDefinitionString text, muster;
  DarstellungsKonfiguration konfiguration;
  std::vector<Wert> werte;
  std::vector<Wert> gueltig[4];
};

const Daten10000& werte() {
  static const Daten10000 d;
  return d;
}

void kopiere(benchmark::State& state, const std::vector<Wert>& werte) {
  std::vector<std::string> kopie(werte.size());
  ustbench::AllocationCount allocs(state);
  allocs.itemsPerIteration = static_cast<std::int64_t>(werte.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < werte.size(); ++i) kopie[i] = werte[i].text;
    benchmark::DoNotOptimize(kopie.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * werte.size()));
}

// Checks the values whose format is selected (all when null).
void pruefe(benchmark::State& state, const std::vector<Wert>& werte, const IFormatDefinition* nur) {
  const Daten10000& d = ::werte();
  const ust_test::FakeMetaDataValidierung meta;
  const ust_test::PfadDaten daten;
  ustbench::ZaehlendesErgebnis ergebnis;
  const RtExternalIdentifier id("3003304", 1, 1, -2);
  FeldWertKontext k;
  k.identifier = &id;
  k.ergebnis = &ergebnis;
  k.konfiguration = &d.konfiguration;
  k.daten = &daten;
  std::vector<const Wert*> auswahl;
  // A selection is repeated up to the number of all values, so that every
  // benchmark of the group checks as many values as the baseline copies.
  while (auswahl.size() < werte.size())
    for (const Wert& w : werte)
      if ((nur == nullptr || w.format == nur) && auswahl.size() < werte.size()) auswahl.push_back(&w);
  // One warm-up pass: patterns and readers are built on first use.
  for (const Wert* w : auswahl) {
    k.wert = w->text;
    w->format->validiere(k, meta);
  }
  // The value is copied into the context as the engine does; the copy is
  // what the baseline measures.
  ustbench::AllocationCount allocs(state);
  allocs.itemsPerIteration = static_cast<std::int64_t>(auswahl.size());
  for (auto _ : state) {
    int summe = 0;
    for (const Wert* w : auswahl) {
      k.wert = w->text;
      summe += w->format->validiere(k, meta);
    }
    benchmark::DoNotOptimize(summe);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * auswahl.size()));
}

void checkBaseline(benchmark::State& state) { kopiere(state, werte().werte); }
BENCHMARK(checkBaseline)->Name("check:baseline");
void checkFormats(benchmark::State& state) { pruefe(state, werte().werte, nullptr); }
BENCHMARK(checkFormats)->Name("check:formats");
void checkBetraege(benchmark::State& state) { pruefe(state, werte().werte, &werte().betrag); }
BENCHMARK(checkBetraege)->Name("check:amounts");
void checkDaten(benchmark::State& state) { pruefe(state, werte().werte, &werte().datum); }
BENCHMARK(checkDaten)->Name("check:dates");
void checkTexte(benchmark::State& state) { pruefe(state, werte().werte, &werte().text); }
BENCHMARK(checkTexte)->Name("check:texts");

// One group per kind of check, valid values only.
void amountBaseline(benchmark::State& state) { kopiere(state, werte().gueltig[0]); }
void amountCheck(benchmark::State& state) { pruefe(state, werte().gueltig[0], nullptr); }
void integerBaseline(benchmark::State& state) { kopiere(state, werte().gueltig[1]); }
void integerCheck(benchmark::State& state) { pruefe(state, werte().gueltig[1], nullptr); }
void dateBaseline(benchmark::State& state) { kopiere(state, werte().gueltig[2]); }
void dateCheck(benchmark::State& state) { pruefe(state, werte().gueltig[2], nullptr); }
void patternBaseline(benchmark::State& state) { kopiere(state, werte().gueltig[3]); }
void patternCheck(benchmark::State& state) { pruefe(state, werte().gueltig[3], nullptr); }
BENCHMARK(amountBaseline)->Name("amount:baseline");
BENCHMARK(amountCheck)->Name("amount:check");
BENCHMARK(integerBaseline)->Name("integer:baseline");
BENCHMARK(integerCheck)->Name("integer:check");
BENCHMARK(dateBaseline)->Name("date:baseline");
BENCHMARK(dateCheck)->Name("date:check");
BENCHMARK(patternBaseline)->Name("textpattern:baseline");
BENCHMARK(patternCheck)->Name("textpattern:check");

}  // namespace
