// The log channel of the print classes: every line goes to the sink set here
// (the plug-in sets the host logger's adapter; tests set a recorder). Without
// a sink nothing is logged. Levels: 0 trace, 1 debug, 2 info, 3 warning,
// 4 error.
//
//   tavo::qor2::printLog(4, "Unbekanntes Feldformat: x. Es wird das Feldformat 'String' verwendet.");
//
// Thread-safety: the sink pointer is atomic; the sink itself must be safe
// for the threads that print.
// Ownership: the sink is not owned; it must outlive its use.
#pragma once

#include <string>

namespace tavo {
namespace qor2 {

class PrintLogSink {
 public:
  virtual ~PrintLogSink() = default;
  virtual void log(int level, const std::string& text) = 0;
};

// Null switches logging off.
void setPrintLogSink(PrintLogSink* sink);
PrintLogSink* getPrintLogSink();
void printLog(int level, const std::string& text);

}  // namespace qor2
}  // namespace tavo
