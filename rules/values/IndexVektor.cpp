/*
 * Cuts, searches, parses and compares index vectors. The two slice functions share one bounds
 * check and one copy step and differ only in how they answer bad bounds.
 */
#include "rules/values/IndexVektor.h"

#include <algorithm>
#include <stdexcept>

#include "rules/internal/GanzeZahl.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

bool konsistent(const std::vector<int>& source, int from, int to) {
  // A start equal to the size is accepted and yields an empty slice.
  return from >= 0 && static_cast<std::size_t>(from) <= source.size() && to >= from;
}

std::vector<int> kopiere(const std::vector<int>& source, int from, int to) {
  // The end is cut to the size: {1, 2, 3} from 1 to 9 copies positions 1 and 2. The casts rely on
  // the bounds check having ruled out negative values.
  const std::size_t ende = std::min(static_cast<std::size_t>(to), source.size());
  const std::size_t start = static_cast<std::size_t>(from);
  if (start >= ende) return {};
  return std::vector<int>(source.begin() + static_cast<std::ptrdiff_t>(start),
                          source.begin() + static_cast<std::ptrdiff_t>(ende));
}

}  // namespace

std::vector<int> sliceIndizes(const std::vector<int>& source, int from, int to) {
  if (!konsistent(source, from, to)) {
    throw std::invalid_argument("Value for params i_from (" + std::to_string(from) + "), i_to (" +
                                std::to_string(to) + ") and the size of input vector i_source (" +
                                std::to_string(source.size()) + ") are incompatible.");
  }
  return kopiere(source, from, to);
}

std::vector<int> sliceIndizesClamped(const std::vector<int>& source, int from, int to) {
  if (!konsistent(source, from, to)) return {};
  return kopiere(source, from, to);
}

int indexOf(const std::vector<int>& source, int value) {
  const auto it = std::find(source.begin(), source.end(), value);
  // The result is a position, so -1 here is unrelated to an entry of -1.
  return it == source.end() ? -1 : static_cast<int>(it - source.begin());
}

std::vector<int> parseIndexListe(const std::string& text) {
  std::vector<int> out;
  for (const std::string& teil : split(text, ',')) out.push_back(internal::parseGanzeZahl(teil));
  return out;
}

bool equalFrom(const std::vector<int>& a, const std::vector<int>& b, int position) {
  // Equal sizes are checked first because the comparison reads b over a's length. Two empty
  // vectors give false, since no position lies inside them.
  if (a.size() != b.size() || position < 0 || static_cast<std::size_t>(position) >= a.size()) return false;
  return std::equal(a.begin() + position, a.end(), b.begin() + position);
}

}  // namespace briselrules_35_0
