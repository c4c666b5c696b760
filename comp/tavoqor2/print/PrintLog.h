// The log channel of the print classes: every line goes to the sink set here
// (the plug-in sets the host logger's adapter; tests set a recorder). Without
// a sink nothing is logged. Levels: 0 trace, 1 debug, 2 info, 3 warning,
// 4 error.
//
//   tavo::qor2::printLog(4, "Unbekanntes Feldformat: x. Es wird das Feldformat 'String' verwendet.");
//   tavo::qor2::PrintTraceScope trace(0, "tavo::ust::UStVorbereitung::evaluate");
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

// Logs "{{ Einstieg >>name<<" on construction and "}} Ausstieg >>name<<" on
// destruction at the same level, also when the scope is left by an exception.
class PrintTraceScope {
 public:
  PrintTraceScope(int level, std::string name);
  ~PrintTraceScope();
  PrintTraceScope(const PrintTraceScope&) = delete;
  PrintTraceScope& operator=(const PrintTraceScope&) = delete;

 private:
  int level_;
  std::string name_;
};

}  // namespace qor2
}  // namespace tavo
