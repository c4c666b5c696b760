// MapSettings: the substitute host's settings object over texts and integers
// given under their plain key names. A query's key comes as the plug-in stores
// it (scrambled, see SettingsKeys.h); the entries are kept under the scrambled
// form of their names, which scrambling maps one to one, so that a query
// finds its entry without unscrambling its key.
//
//   MapSettings settings;
//   settings.setInt("ust2015.transfer.xmlVersion", 11);
//   int v = 0;
//   settings.getInt(keys::kBriselXmlVersion, v);   // 0, v == 11
//
// Thread-safety: fill before use; then read only.
#pragma once

#include <map>
#include <string>

#include "host/ISettings.h"

namespace tavo {
namespace plugin2 {
namespace iface {

class MapSettings : public ISettings {
 public:
  static constexpr int kNotFound = 1;

  void setString(const std::string& plainKey, const std::string& value);
  void setInt(const std::string& plainKey, int value);
  void setIntOption(const std::string& plainKey, int value);

  int getString(const std::string& key, std::string& value) const override;
  int getInt(const std::string& key, int& value) const override;
  int getIntOption(const std::string& key, int& value) const override;

 private:
  // By scrambled key.
  std::map<std::string, std::string> texts_;
  std::map<std::string, int> ints_;
  std::map<std::string, int> options_;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
