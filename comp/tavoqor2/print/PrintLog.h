// The log channel of the print classes: the plug-in's host logger. Without
// a host logger nothing is logged. Levels: those of logPlugin, kLogTrace (0)
// to kLogFehler (4).
//
//   tavo::qor2::printLog(tavo::qor2::kLogFehler, "Unbekanntes Feldformat: x. Es wird das Feldformat 'String'
//   verwendet."); tavo::qor2::PrintTraceScope trace(tavo::qor2::kLogTrace,
//   "tavo::ust::UStVorbereitung::evaluate");
//
// Thread-safety and ownership: those of getPluginLogger.
#pragma once

#include <string>

#include "comp/tavoqor2/PluginLogger.h"

namespace tavo {
namespace qor2 {

inline void printLog(int level, const std::string& text) { logPlugin(level, text); }

// Logs "{{ Einstieg >>name<<" on construction and "}} Ausstieg >>name<<" on
// destruction at the same level, also when the scope is left by an exception.
using PrintTraceScope = TraceScope;

}  // namespace qor2
}  // namespace tavo
