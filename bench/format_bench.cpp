// Formal checks of 10,000 typical field values (money amounts, dates, short
// texts) through their field formats, against a plain copy of the same texts.
// Both report items per second, so the ratio is the cost of one check in
// copies of one value.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "rules/engine/IErgebnis.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/FormatDefinitionZahl.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/FormatKontext.h"

namespace {

using namespace briselrules_35_0;

class Ergebnis : public IErgebnis {
 public:
  using IErgebnis::addFehler;
  using IErgebnis::addHinweis;
  void addHinweis(const std::string&, const std::string&, const IIdentifier&, const std::string&, int,
                  const IIdentifierSet&, const IIdentifierSet&, const IIdentifierSet&) override {}
  void addFehler(const std::string&, const std::string&, const IIdentifier&, const std::string&, int,
                 const IIdentifierSet&, const IIdentifierSet&, const IIdentifierSet&) override {
    ++fehler;
  }
  int getAnzahlFehler(int) const override { return fehler; }
  int fehler = 0;
};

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
  }
  FormatDefinitionZahl betrag, ganz;
  FormatDefinitionDatum datum;
  FormatDefinitionString text;
  DarstellungsKonfiguration konfiguration;
  std::vector<Wert> werte;
};

const Daten10000& werte() {
  static const Daten10000 d;
  return d;
}

void copyBaseline(benchmark::State& state) {
  const Daten10000& d = werte();
  std::vector<std::string> kopie(d.werte.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < d.werte.size(); ++i) kopie[i] = d.werte[i].text;
    benchmark::DoNotOptimize(kopie.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * d.werte.size()));
}
BENCHMARK(copyBaseline)->Name("check:baseline");

// Checks the values whose format is selected (all when null).
void checkWerte(benchmark::State& state, const IFormatDefinition* nur) {
  const Daten10000& d = werte();
  const ust_test::FakeMetaDataValidierung meta;
  const ust_test::PfadDaten daten;
  Ergebnis ergebnis;
  const RtExternalIdentifier id("3003304", 1, 1, -2);
  FeldWertKontext k;
  k.identifier = &id;
  k.ergebnis = &ergebnis;
  k.konfiguration = &d.konfiguration;
  k.daten = &daten;
  std::vector<const Wert*> auswahl;
  for (const Wert& w : d.werte)
    if (nur == nullptr || w.format == nur) auswahl.push_back(&w);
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

void checkFormats(benchmark::State& state) { checkWerte(state, nullptr); }
BENCHMARK(checkFormats)->Name("check:formats");
void checkBetraege(benchmark::State& state) { checkWerte(state, &werte().betrag); }
BENCHMARK(checkBetraege)->Name("check:amounts");
void checkDaten(benchmark::State& state) { checkWerte(state, &werte().datum); }
BENCHMARK(checkDaten)->Name("check:dates");
void checkTexte(benchmark::State& state) { checkWerte(state, &werte().text); }
BENCHMARK(checkTexte)->Name("check:texts");

}  // namespace
