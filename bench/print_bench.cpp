// The print of a return as the host asks for it: the service's print road
// with the embedded template and the plug-in's print classes, rendered by
// the trace print job of our host stand-in. The return carries one repeated
// field (the first column of the table of input-tax corrections) in 1,000
// rows ("rows:baseline") and in 16,000 rows ("rows:16000"): a rendering
// linear in the rows gives a ratio of about 16, a quadratic one about 256.
// The case is read once; each iteration prints it. The trace goes to a sink
// that only counts its bytes ("trace_bytes").
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>

#include "bench/ErklaerungJeb.h"
#include "host/SpurDruckauftrag.h"
#include "tests/support/FakePrintDaten.h"
#include "tests/support/RecordingHost.h"
#include "ust/PluginRegistrierung.h"
#include "ust/UStDataProcessingService.h"
#include "ust/print/Druckvorlage_2015_50.h"

namespace {

namespace iface = tavo::plugin2::iface;

// Counts what is written and keeps nothing.
class ZaehlenderPuffer : public std::streambuf {
 public:
  std::uint64_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::uint64_t>(n);
    return n;
  }
};

// The benchmarks' return with `zeilen` rows of one field of the table.
std::string dokumentMitZeilen(int zeilen) {
  ust_test::JebFall fall = ustbench::jebFall();
  for (int i = 2; i <= zeilen; ++i) fall.felder.push_back({"3007401", std::to_string(i), "Text"});
  return ust_test::jebText(fall);
}

void drucke(benchmark::State& state) {
  const int zeilen = static_cast<int>(state.range(0));
  tavo::ust::UStDataProcessingService service(
      nullptr, &tavo::ust::getValidator(), tavo::ust::druckvorlage2015_50(),
      static_cast<std::int32_t>(tavo::ust::druckvorlage2015_50Laenge()),
      &tavo::ust::kDruckvorlageInformationUSt2015);
  ust_test::FakePrintParameter parameter;
  parameter.steuernummern["9198012345678"] = "198/123/45678";
  ust_test::FakeCase fall(dokumentMitZeilen(zeilen));
  if (service.readJeb(&fall, nullptr) != 0) {
    state.SkipWithError("the case cannot be read");
    return;
  }
  ZaehlenderPuffer puffer;
  std::ostream senke(&puffer);
  int code = 0;
  for (auto _ : state) {
    puffer.bytes = 0;
    iface::SpurDruckauftrag auftrag(senke);
    code = service.print(&fall, &parameter, &auftrag);
    benchmark::DoNotOptimize(code);
  }
  if (code != 0) state.SkipWithError("the print failed");
  state.SetItemsProcessed(state.iterations() * zeilen);
  state.counters["trace_bytes"] = static_cast<double>(puffer.bytes);
}

const bool registriert = [] {
  benchmark::RegisterBenchmark("rows:baseline", drucke)->Arg(1000)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("rows:16000", drucke)->Arg(16000)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
