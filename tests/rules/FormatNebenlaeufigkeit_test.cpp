// Several threads check values through shared formats while the pattern
// caches and the message lookups are still cold.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "rules/values/FehlerLookup.h"
#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/FormatDefinitionString.h"
#include "tests/support/FormatKontext.h"

namespace briselrules_35_0 {
namespace {

TEST(FormatNebenlaeufigkeit, SharedFormatsOnColdCaches) {
  // Patterns no other test uses, so their cache entries are built here.
  const FormatDefinitionDatum datum({"MM-dd-yyyy", false, kBekannt});
  const FormatParameterString p = {-1, 8, -1, 8, "[k-m]{1,4}q", "falsch", false, false};
  const FormatDefinitionString text(p);
  std::atomic<bool> los{false};
  std::atomic<int> fehler{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      ust_test::FormatKontext k;
      while (!los.load()) std::this_thread::yield();
      for (int i = 0; i < 50; ++i) {
        const bool gueltig = (i + t) % 2 == 0;
        const int d = datum.validiere(k.fuer(gueltig ? "07-05-2015" : "02-30-2015"), k.meta);
        const int s = text.validiere(k.fuer(gueltig ? "klmq" : "kx"), k.meta);
        if (d != (gueltig ? 0 : 1) || s != (gueltig ? 0 : 1)) ++fehler;
        if (getDefaultFehlerLookup().getFormalerFehlertext(51).empty()) ++fehler;
      }
      if (k.ergebnis.aufrufe.size() != 50) ++fehler;
    });
  }
  los = true;
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(fehler.load(), 0);
}

}  // namespace
}  // namespace briselrules_35_0
