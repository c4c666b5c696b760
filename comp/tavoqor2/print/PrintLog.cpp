/*
 * Passes log text to one process-wide sink; while none is set, the text is dropped. The sink is
 * not owned, so it has to be replaced before it is destroyed.
 */
#include "comp/tavoqor2/print/PrintLog.h"

#include <atomic>

namespace tavo {
namespace qor2 {

namespace {
std::atomic<PrintLogSink*>& sink() {
  static std::atomic<PrintLogSink*> instance{nullptr};
  return instance;
}
}  // namespace

void setPrintLogSink(PrintLogSink* s) { sink().store(s); }

PrintLogSink* getPrintLogSink() { return sink().load(); }

void printLog(int level, const std::string& text) {
  // Loaded once, so the test and the call use the same pointer.
  if (PrintLogSink* s = sink().load()) s->log(level, text);
}

PrintTraceScope::PrintTraceScope(int level, std::string name) : level_(level), name_(std::move(name)) {
  printLog(level_, "{{ Einstieg >>" + name_ + "<<");
}

PrintTraceScope::~PrintTraceScope() { printLog(level_, "}} Ausstieg >>" + name_ + "<<"); }

}  // namespace qor2
}  // namespace tavo
