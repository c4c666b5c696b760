// DarstellungsInformation: how the caller shows values on its screen, as a
// map from (key, subkey) to a value text. The runtime reads subkey "" only;
// a key that is missing reads as "null".
//
//   DarstellungsInformation info;
//   info.set("DezimalTrenner", "", ",");
//   info.get("DatumTrenner");          // "null"
//
// UngueltigeDarstellungsInformationException: raised when display
// information does not form a valid configuration (DarstellungsKonfiguration).
//
// A value type: one thread at a time; copies are independent.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace briselrules_35_0 {

class DarstellungsInformation {
 public:
  // Throws std::runtime_error for an empty key.
  void set(const std::string& key, const std::string& subkey, const std::string& value);
  // The value, or "null" when there is none.
  std::string get(const std::string& key, const std::string& subkey) const;
  std::string get(const std::string& key) const { return get(key, std::string()); }
  bool hat(const std::string& key) const { return werte_.count({key, std::string()}) != 0; }
  bool empty() const { return werte_.empty(); }
  std::size_t size() const { return werte_.size(); }
  // Every entry, (key, subkey) -> value, in key order.
  const std::map<std::pair<std::string, std::string>, std::string>& getWerte() const { return werte_; }

 private:
  std::map<std::pair<std::string, std::string>, std::string> werte_;
};

class UngueltigeDarstellungsInformationException : public std::runtime_error {
 public:
  explicit UngueltigeDarstellungsInformationException(const std::string& message)
      : std::runtime_error(message) {}
};

}  // namespace briselrules_35_0
