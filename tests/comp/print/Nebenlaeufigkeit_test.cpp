// The process-wide tables of the print classes are built once on first use;
// under ctest every test runs in its own process, so these start cold.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "comp/tavoqor2/print/Formatter.h"
#include "comp/tavoqor2/print/PropertyPublisherAttendant.h"

namespace tavo::print2 {
namespace {

class Mapping : public PropertyPublisherAttendant {
 public:
  Mapping() { exportModus = kMapping; }
};

TEST(PrintTabellen, ColdStartFromSeveralThreads) {
  using businesslogic::formatter::Formatter;
  constexpr int kThreads = 8;
  std::vector<const Formatter*> zahl(kThreads), iban(kThreads);
  std::vector<std::string> namen(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      zahl[i] = Formatter::getRegistry().lookup("Zahl");
      iban[i] = Formatter::getRegistry().lookup("IBAN");
      Mapping m;
      m.getExportName("Wertlaenge", namen[i]);
    });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(zahl[i], zahl[0]);
    EXPECT_EQ(iban[i], iban[0]);
    EXPECT_EQ(namen[i], "feld.wert.laenge");
  }
  EXPECT_NE(zahl[0], iban[0]);
}

}  // namespace
}  // namespace tavo::print2
