#include "rules/engine/FeldIndexMap.h"

#include <algorithm>

#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

void FeldIndexMap::registriereInstanz(const RtInternalIdentifier& identifier) {
  const std::vector<int>& indizes = identifier.getIndizes();
  const std::size_t n = indizes.size() + 1;
  // teil_ still holds the instance registered last, with all its prefixes:
  // loaded values come in identifier order, and many in a row share it.
  if (teil_.size() == n && teil_[0] == identifier.getUsb() &&
      std::equal(indizes.begin(), indizes.end(), teil_.begin() + 1))
    return;
  if (ebenen_.size() < n) ebenen_.resize(n);
  teil_.clear();
  teil_.push_back(identifier.getUsb());
  for (std::size_t laenge = 1; laenge <= n; ++laenge) {
    if (laenge > 1) teil_.push_back(indizes[laenge - 2]);
    std::set<std::vector<int>>& ebene = ebenen_[laenge - 1];
    const auto stelle = ebene.lower_bound(teil_);
    if (stelle == ebene.end() || *stelle != teil_) ebene.insert(stelle, teil_);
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
