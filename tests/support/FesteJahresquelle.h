// Fixes the current year of the value layer for the lifetime of the object
// and restores the system clock afterwards. Tests of code that also reads the
// utility library's clock fix both with FesteUhr.h.
#pragma once

#include <atomic>

#include "rules/values/AktuellesJahr.h"

namespace ust_test {

class FesteJahresquelle {
 public:
  explicit FesteJahresquelle(int jahr) {
    jahr_().store(jahr);
    briselrules_35_0::setJahrQuelle(&FesteJahresquelle::lies);
  }
  ~FesteJahresquelle() { briselrules_35_0::setJahrQuelle(nullptr); }
  FesteJahresquelle(const FesteJahresquelle&) = delete;
  FesteJahresquelle& operator=(const FesteJahresquelle&) = delete;

 private:
  static std::atomic<int>& jahr_() {
    static std::atomic<int> jahr{2015};
    return jahr;
  }
  static int lies() { return jahr_().load(); }
};

}  // namespace ust_test
