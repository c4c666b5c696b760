// Test recorder of the print classes' log: installed as the host logger of
// the substitute host for the lifetime of the object; records level and text
// in order.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/IHostLogger.h"
#include "host/SubstituteHost.h"
#include "tests/support/RecordingHost.h"

namespace ust_test {

struct PrintLogZeile {
  int level;
  std::string text;
  bool operator==(const PrintLogZeile& o) const { return level == o.level && text == o.text; }
};

inline void PrintTo(const PrintLogZeile& z, std::ostream* os) { *os << z.level << ": " << z.text; }

class RecordingPrintLog : public tavo::plugin2::iface::IHostLogger {
 public:
  RecordingPrintLog() {
    tavo::plugin2::iface::SubstituteHost::setLogger([this] { return static_cast<IHostLogger*>(this); });
  }
  ~RecordingPrintLog() override {
    tavo::plugin2::iface::SubstituteHost::setLogger([] { return static_cast<IHostLogger*>(nullptr); });
  }
  RecordingPrintLog(const RecordingPrintLog&) = delete;
  RecordingPrintLog& operator=(const RecordingPrintLog&) = delete;

  void log(int level, const std::string& text) override { zeilen.push_back({level, text}); }
  bool enthaelt(int level, const std::string& text) const {
    for (const auto& z : zeilen) {
      if (z.level == level && z.text == text) return true;
    }
    return false;
  }
  // Lines of at least the level.
  std::vector<PrintLogZeile> abLevel(int level) const {
    std::vector<PrintLogZeile> out;
    for (const auto& z : zeilen) {
      if (z.level >= level) out.push_back(z);
    }
    return out;
  }

  std::vector<PrintLogZeile> zeilen;
};

}  // namespace ust_test
