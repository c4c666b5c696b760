/*
 * Keeps three independent maps, so one name can hold a text, an integer and an option at once.
 * Only the setters scramble; the getters pass their key as given to one shared search.
 */
#include "host/MapSettings.h"

#include "util/Scramble.h"

namespace tavo {
namespace plugin2 {
namespace iface {

namespace {

template <typename Map, typename T>
int lookUp(const Map& map, const std::string& key, T& value) {
  auto it = map.find(key);
  // A miss leaves value untouched, so a default the caller put there survives.
  if (it == map.end()) return MapSettings::kNotFound;
  value = it->second;
  return 0;
}

}  // namespace

// Setting the same name again replaces the earlier text.
void MapSettings::setString(const std::string& plainKey, const std::string& value) {
  texts_[util::scramble(plainKey)] = value;
}
void MapSettings::setInt(const std::string& plainKey, int value) { ints_[util::scramble(plainKey)] = value; }
void MapSettings::setIntOption(const std::string& plainKey, int value) {
  options_[util::scramble(plainKey)] = value;
}

int MapSettings::getString(const std::string& key, std::string& value) const {
  return lookUp(texts_, key, value);
}
int MapSettings::getInt(const std::string& key, int& value) const { return lookUp(ints_, key, value); }
int MapSettings::getIntOption(const std::string& key, int& value) const {
  return lookUp(options_, key, value);
}

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
