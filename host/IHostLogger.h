// IHostLogger: the host's one log channel. Levels: 0 trace, 1 debug, 2 info,
// 3 warning, 4 error.
//
//   if (IHostLogger* log = tavo::qor2::getPluginLogger()) log->log(3, "...");
//
// Ownership: the host keeps the logger; the plug-in never deletes it.
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

class IHostLogger {
 public:
  virtual ~IHostLogger() = default;
  virtual void log(int level, const std::string& text) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
