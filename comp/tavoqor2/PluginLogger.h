// The plug-in's log channel: every log line goes to the host logger (host
// factory 8). Without a host logger nothing is logged and nothing fails.
//
//   void Step::process() {
//     TraceScope trace(kLogInfo, "tavo::qor2::Step::process");  // entry and exit lines
//     logPlugin(kLogWarnung, "...");
//   }
//
// Levels: the host logger's, kLogTrace (0) to kLogFehler (4).
// Thread-safety: the factory look-up happens once per process under the
// language's thread-safe static initialisation; the rest keeps no state.
// Ownership: the host keeps its logger; the plug-in never deletes it.
#pragma once

#include <string>

#include "host/IHostLogger.h"

namespace tavo {
namespace qor2 {

using plugin2::iface::kLogDebug;
using plugin2::iface::kLogFehler;
using plugin2::iface::kLogInfo;
using plugin2::iface::kLogTrace;
using plugin2::iface::kLogWarnung;

// The host logger, or null when the host offers none.
plugin2::iface::IHostLogger* getPluginLogger();

// Logs through getPluginLogger when there is a logger.
void logPlugin(int level, const std::string& text);

// Logs "{{ Einstieg >>name<<" on construction and "}} Ausstieg >>name<<" on
// destruction, at the same level, also when the scope is left by an exception.
class TraceScope {
 public:
  TraceScope(int level, std::string name);
  ~TraceScope();
  TraceScope(const TraceScope&) = delete;
  TraceScope& operator=(const TraceScope&) = delete;

 private:
  plugin2::iface::IHostLogger* logger_;
  int level_;
  std::string name_;
};

}  // namespace qor2
}  // namespace tavo
