// A whole case through the data-processing service, as the host calls it
// (with a settings object as the driver offers it: transfer format 11 and the
// rules' debug switch off):
// readJeb, then bearbeiteVorgang (case checks, formal checks of every value,
// the 153 rules, enrichment, the result document), against a bare SAX2 parse
// of the same bytes with the reader's parser features, in the same run. Two
// cases: the realistic return of ErklaerungJeb.h ("service") and the same
// with its table of input-tax corrections in all 99 rows ("service_large").
// "read" is readJeb alone, "write" is writeNds alone of the processed case.
// Every row reports its heap allocations per case ("allocs_per_item"), the
// baseline those of the bare parse.
//
// Thread scaling: 1, 2, 4 and 8 threads each take whole cases of the small
// return through one shared service (it keeps no state between calls), each
// thread with its own case objects. "cases" reports every thread count as a
// ratio to the one-thread time per case, so a ratio of 1/n is perfect
// scaling; "control" does the same for a pure-compute loop (a hash of the
// document's bytes), which shows what the machine itself allows. Items are
// cases (items_per_second is cases per second). Wall-clock time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "bench/BenchSupport.h"
#include "bench/ErklaerungJeb.h"
#include "comp/tavoqor2/BearbeiteVorgangErgebnis.h"
#include "host/IMessageTexts.h"
#include "host/MapSettings.h"
#include "host/SubstituteHost.h"
#include "host/TabellenHostServices.h"
#include "tests/support/RecordingHost.h"
#include "ust/PluginRegistrierung.h"
#include "ust/UStDataProcessingService.h"
#include "ust/print/Druckvorlage_2015_50.h"

namespace {

namespace iface = tavo::plugin2::iface;

class Texte : public iface::IMessageTexts {
 public:
  std::string getText(int regelNummer) override { return "Regel " + std::to_string(regelNummer); }
};

// What a host holds once: the service, its tax-office data and the texts;
// all of them may serve several threads at once.
struct Host {
  Host()
      : service(nullptr, &tavo::ust::getValidator(), tavo::ust::druckvorlage2015_50(),
                static_cast<std::int32_t>(tavo::ust::druckvorlage2015_50Laenge()),
                &tavo::ust::kDruckvorlageInformationUSt2015) {
    settings.setInt("ust2015.transfer.xmlVersion", 11);
    settings.setIntOption("ust2015.qor.debug", 0);
    iface::SubstituteHost::setSettings([this](iface::IHostContext*) { return &settings; });
    // The validator's one-time set-up is not part of a case.
    std::string ergebnis;
    fall(klein, ergebnis);
  }

  int fall(const std::string& doc, std::string& ergebnis) {
    ust_test::FakeCase c(doc);
    return fall(c, ergebnis);
  }

  int fall(ust_test::FakeCase& c, std::string& ergebnis) {
    c.request.telenummer = true;
    if (const int code = service.readJeb(&c, nullptr); code != 0) return code;
    ergebnis.clear();
    return service.bearbeiteVorgang(&c, &dienste, &texte, ergebnis);
  }

  iface::MapSettings settings;
  const std::string klein = ustbench::jebDokument();
  const std::string gross = ustbench::jebDokument(98);
  tavo::ust::UStDataProcessingService service;
  iface::TabellenHostServices dienste;
  Texte texte;
};

Host& host() {
  static Host h;
  return h;
}

// The reader's parser set-up (ErklaerungssteuerReader) with a handler that
// does nothing: no validation, namespaces, source offsets, no schema, no
// external DTD or entity, a lexical handler.
void parseWieLeser(const std::string& doc) {
  namespace X = xercesc;
  std::unique_ptr<X::SAX2XMLReader> parser(X::XMLReaderFactory::createXMLReader());
  ustbench::setFeatures(*parser);
  parser->setFeature(X::XMLUni::fgXercesCalculateSrcOfs, true);
  X::DefaultHandler handler;
  parser->setContentHandler(&handler);
  parser->setErrorHandler(&handler);
  parser->setEntityResolver(&handler);
  parser->setLexicalHandler(&handler);
  X::MemBufInputSource source(reinterpret_cast<const XMLByte*>(doc.data()), doc.size(), "Erklaerung", false);
  parser->parse(source);
}

void sax(benchmark::State& state, const std::string& doc) {
  ustbench::AllocationCount allocs(state);
  for (auto _ : state) parseWieLeser(doc);
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes"] = static_cast<double>(doc.size());
}

void lesen(benchmark::State& state, const std::string& doc) {
  ustbench::AllocationCount allocs(state);
  for (auto _ : state) {
    ust_test::FakeCase c(doc);
    benchmark::DoNotOptimize(host().service.readJeb(&c, nullptr));
  }
  state.SetItemsProcessed(state.iterations());
}

// The NDS of a case read and processed once before the loop.
void schreiben(benchmark::State& state, const std::string& doc) {
  ust_test::FakeCase c(doc);
  std::string ergebnis;
  if (!tavo::qor2::isContinuable(host().fall(c, ergebnis))) {
    state.SkipWithError("case not processed");
    return;
  }
  int code = 0;
  ustbench::AllocationCount allocs(state);
  for (auto _ : state) {
    code = host().service.writeNds(&c, nullptr, nullptr);
    benchmark::DoNotOptimize(code);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["code"] = code;
  state.counters["nds_bytes"] = static_cast<double>(c.ndsXml.size());
}

void ganzerFall(benchmark::State& state, const std::string& doc) {
  std::string ergebnis;
  int code = 0;
  ustbench::AllocationCount allocs(state);
  for (auto _ : state) {
    code = host().fall(doc, ergebnis);
    benchmark::DoNotOptimize(code);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["code"] = code;
  state.counters["result_bytes"] = static_cast<double>(ergebnis.size());
}

void kleinSax(benchmark::State& state) { sax(state, host().klein); }
void kleinLesen(benchmark::State& state) { lesen(state, host().klein); }
void kleinSchreiben(benchmark::State& state) { schreiben(state, host().klein); }
void kleinFall(benchmark::State& state) { ganzerFall(state, host().klein); }
void grossSax(benchmark::State& state) { sax(state, host().gross); }
void grossLesen(benchmark::State& state) { lesen(state, host().gross); }
void grossSchreiben(benchmark::State& state) { schreiben(state, host().gross); }
void grossFall(benchmark::State& state) { ganzerFall(state, host().gross); }

// A case costs far more than one pass of the hash; a run of passes keeps the
// control's iterations in the same range of length.
void kontrolle(benchmark::State& state) {
  const std::string doc = host().klein;  // per thread
  for (auto _ : state) {
    std::uint64_t h = 1469598103934665603ull;
    for (int pass = 0; pass < 100; ++pass)
      for (char c : doc) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    benchmark::DoNotOptimize(h);
  }
  state.SetItemsProcessed(state.iterations());
}

void faelle(benchmark::State& state) {
  Host& h = host();
  std::string ergebnis;  // per thread
  ustbench::AllocationCount allocs(state);
  for (auto _ : state) benchmark::DoNotOptimize(h.fall(h.klein, ergebnis));
  state.SetItemsProcessed(state.iterations());
}

const bool registriert = [] {
  const struct {
    const char* name;
    void (*funktion)(benchmark::State&);
  } einzeln[] = {{"service:baseline", kleinSax},          {"service:read", kleinLesen},
                 {"service:write", kleinSchreiben},       {"service:case", kleinFall},
                 {"service_large:baseline", grossSax},    {"service_large:read", grossLesen},
                 {"service_large:write", grossSchreiben}, {"service_large:case", grossFall}};
  for (const auto& b : einzeln)
    benchmark::RegisterBenchmark(b.name, b.funktion)->Unit(benchmark::kMicrosecond);
  for (const auto& [gruppe, funktion] : {std::pair{"cases", faelle}, std::pair{"control", kontrolle}})
    for (int threads : {1, 2, 4, 8})
      benchmark::RegisterBenchmark(
          (std::string(gruppe) + ":" + (threads == 1 ? "baseline" : "threads" + std::to_string(threads)))
              .c_str(),
          funktion)
          ->Threads(threads)
          ->UseRealTime()
          ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
