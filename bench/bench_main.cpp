// Benchmark main: starts Xerces-C around the run, as the host does.
#include <benchmark/benchmark.h>
#include <xercesc/util/PlatformUtils.hpp>

int main(int argc, char** argv) {
  xercesc::XMLPlatformUtils::Initialize();
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  xercesc::XMLPlatformUtils::Terminate();
  return 0;
}
