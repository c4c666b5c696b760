/*
 * Keeps display settings in a map ordered by key and subkey, where a later set replaces the
 * earlier value.
 */
#include "rules/values/DarstellungsInformation.h"

namespace briselrules_35_0 {

void DarstellungsInformation::set(const std::string& key, const std::string& subkey,
                                  const std::string& value) {
  if (key.empty())
    throw std::runtime_error(
        "Ungueltiger (leerer) Schluessel fuer Darstellungsinformation "
        "(Schluessel = '" +
        key + "', Wert = '" + value + "')");
  werte_[{key, subkey}] = value;
}

std::string DarstellungsInformation::get(const std::string& key, const std::string& subkey) const {
  // Unlike operator[], find adds no entry; a stored "null" reads like a missing key.
  auto it = werte_.find({key, subkey});
  return it == werte_.end() ? std::string("null") : it->second;
}

}  // namespace briselrules_35_0
