#include "rules/engine/FeldIndexMap.h"

#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

void FeldIndexMap::registriereInstanz(const RtInternalIdentifier& identifier) {
  std::vector<int> voll;
  voll.reserve(identifier.getIndizes().size() + 1);
  voll.push_back(identifier.getUsb());
  voll.insert(voll.end(), identifier.getIndizes().begin(), identifier.getIndizes().end());
  if (ebenen_.size() < voll.size()) ebenen_.resize(voll.size());
  for (std::size_t laenge = 1; laenge <= voll.size(); ++laenge) {
    ebenen_[laenge - 1].insert(std::vector<int>(voll.begin(), voll.begin() + laenge));
  }
}

bool FeldIndexMap::enthaelt(const std::vector<int>& prefix) const {
  if (prefix.empty() || ebenen_.size() < prefix.size()) return false;
  return ebenen_[prefix.size() - 1].count(prefix) > 0;
}

bool FeldIndexMap::registriereIndex(const std::vector<int>& prefix, int position) {
  if (position < 0) return enthaelt(prefix);
  const std::size_t k = static_cast<std::size_t>(position) + 1;
  std::vector<int> kopie = prefix;
  if (k + 1 < kopie.size()) kopie[k] = kAusQualifier;
  if (wildcards_.insert(k).second) erweitereWildcard(k);
  return enthaelt(kopie);
}

void FeldIndexMap::erweitereWildcard(std::size_t k) {
  for (std::size_t ebene = k; ebene < ebenen_.size(); ++ebene) {
    std::set<std::vector<int>>& vektoren = ebenen_[ebene];
    std::vector<std::vector<int>> neu;
    for (const std::vector<int>& v : vektoren) {
      std::vector<int> kopie = v;
      kopie[k] = kAusQualifier;  // level `ebene` holds vectors of length ebene + 1 > k
      neu.push_back(std::move(kopie));
    }
    vektoren.insert(neu.begin(), neu.end());
  }
}

}  // namespace briselrules_35_0
