// IHostLogger: the host's one log channel. Levels: 0 trace, 1 debug, 2 info,
// 3 warning, 4 error (kLogTrace to kLogFehler).
//
//   if (IHostLogger* log = tavo::qor2::getPluginLogger()) log->log(kLogWarnung, "...");
//
// Ownership: the host keeps the logger; the plug-in never deletes it.
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

constexpr int kLogTrace = 0;
constexpr int kLogDebug = 1;
constexpr int kLogInfo = 2;
constexpr int kLogWarnung = 3;
constexpr int kLogFehler = 4;

class IHostLogger {
 public:
  virtual ~IHostLogger() = default;
  virtual void log(int level, const std::string& text) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
