// ISettings: the host's settings. Every query takes a key (as the plug-in
// stores it, see SettingsKeys.h) and an out value and answers 0 when the
// value was found and written.
//
//   int version = 8;
//   if (settings->getInt(keys::kBriselXmlVersion, v) == 0) version = v;
//
// Ownership: the host keeps the object; the plug-in never deletes it.
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

class ISettings {
 public:
  virtual ~ISettings() = default;
  virtual int getString(const std::string& key, std::string& value) const = 0;
  virtual int getInt(const std::string& key, int& value) const = 0;
  // A second integer query of the host (options of the runtime).
  virtual int getIntOption(const std::string& key, int& value) const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
