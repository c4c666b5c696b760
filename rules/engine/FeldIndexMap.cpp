/*
 * Answers whether a registered instance starts with a given row of ints, optionally with one
 * position left open. A row is the getUsb value followed by the indices; each instance is stored
 * with all its prefixes, in one sorted flat array per length, so a question is one binary search.
 * Open positions use extra rows holding kAusQualifier, built once per position from the rows
 * present then, so instances have to be registered before such questions.
 */
#include "rules/engine/FeldIndexMap.h"

#include <algorithm>

#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

namespace {

// The position of `zeile` among the sorted rows of `breite` ints, or where it
// belongs.
std::size_t stelleVon(const std::vector<int>& werte, std::size_t breite, const int* zeile, bool& gefunden) {
  std::size_t von = 0;
  std::size_t bis = werte.size() / breite;
  while (von < bis) {
    const std::size_t mitte = von + (bis - von) / 2;
    const int* z = werte.data() + mitte * breite;
    if (std::lexicographical_compare(z, z + breite, zeile, zeile + breite)) {
      von = mitte + 1;
    } else {
      bis = mitte;
    }
  }
  // The bound is tested first: with von at the end there is no row to compare.
  gefunden = von < werte.size() / breite && std::equal(zeile, zeile + breite, werte.data() + von * breite);
  return von;
}

}  // namespace

void FeldIndexMap::fuegeEin(std::size_t ebene, const int* zeile) {
  std::vector<int>& werte = ebenen_[ebene];
  const std::size_t breite = ebene + 1;
  bool gefunden = false;
  const std::size_t stelle = stelleVon(werte, breite, zeile, gefunden);
  if (!gefunden)
    werte.insert(werte.begin() + static_cast<std::ptrdiff_t>(stelle * breite), zeile, zeile + breite);
}

bool FeldIndexMap::hat(const int* zeile, std::size_t laenge) const {
  // Length 0 would make laenge - 1 wrap around and the row width 0.
  if (laenge == 0 || ebenen_.size() < laenge) return false;
  bool gefunden = false;
  stelleVon(ebenen_[laenge - 1], laenge, zeile, gefunden);
  return gefunden;
}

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
  teil_.insert(teil_.end(), indizes.begin(), indizes.end());
  // Usb 1 with indices {2, 3} stores {1}, {1, 2} and {1, 2, 3}, one per level.
  for (std::size_t laenge = 1; laenge <= n; ++laenge) fuegeEin(laenge - 1, teil_.data());
}

bool FeldIndexMap::enthaelt(const std::vector<int>& prefix) const {
  return hat(prefix.data(), prefix.size());
}

bool FeldIndexMap::registriereIndex(const std::vector<int>& prefix, int position) {
  if (position < 0) return enthaelt(prefix);
  const std::size_t k = static_cast<std::size_t>(position) + 1;
  frage_.assign(prefix.begin(), prefix.end());
  // Element 0 is the usb value, so position 0 means k = 1: {1, 2, 3} is asked with its 2 opened.
  // The last element is not replaced, so {1, 2} stays exact.
  if (k + 1 < frage_.size()) frage_[k] = kAusQualifier;
  if (wildcards_.insert(k).second) erweitereWildcard(k);
  return hat(frage_.data(), frage_.size());
}

void FeldIndexMap::erweitereWildcard(std::size_t k) {
  std::vector<int> zeile;
  for (std::size_t ebene = k; ebene < ebenen_.size(); ++ebene) {
    // Level `ebene` holds rows of ebene + 1 > k ints.
    const std::size_t breite = ebene + 1;
    // A copy, because fuegeEin inserts into this same array and would shift the rows being walked.
    const std::vector<int> vorher = ebenen_[ebene];
    for (std::size_t start = 0; start < vorher.size(); start += breite) {
      zeile.assign(vorher.begin() + static_cast<std::ptrdiff_t>(start),
                   vorher.begin() + static_cast<std::ptrdiff_t>(start + breite));
      zeile[k] = kAusQualifier;
      fuegeEin(ebene, zeile.data());
    }
  }
}

}  // namespace briselrules_35_0
