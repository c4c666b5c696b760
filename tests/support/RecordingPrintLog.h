// Test sink for the print classes' log: records level and text in order and
// is installed for the lifetime of the object.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "comp/tavoqor2/print/PrintLog.h"

namespace ust_test {

struct PrintLogZeile {
  int level;
  std::string text;
  bool operator==(const PrintLogZeile& o) const { return level == o.level && text == o.text; }
};

inline void PrintTo(const PrintLogZeile& z, std::ostream* os) { *os << z.level << ": " << z.text; }

class RecordingPrintLog : public tavo::qor2::PrintLogSink {
 public:
  RecordingPrintLog() { tavo::qor2::setPrintLogSink(this); }
  ~RecordingPrintLog() override { tavo::qor2::setPrintLogSink(nullptr); }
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
