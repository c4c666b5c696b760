/*
 * Works out which fields become mandatory at which index positions, given a set of existing
 * identifiers. The constructor parses the two range texts and gathers the wildcard positions of
 * both pattern lists. From these, intervall narrows each open position to the smallest and largest
 * index in use, and sammle walks the resulting box, testing list A at each position before it
 * inserts the instances of list B. The box only limits the search: index combinations inside it
 * that nobody uses are still tried and are left to the list A test.
 */
#include "rules/engine/MetaLokalePflichtInfo.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/internal/GanzeZahl.h"
#include "rules/values/IterationCursor.h"

namespace briselrules_35_0 {
namespace {

// Must differ from every real index, because intervall takes a bound with this value as not yet
// set and overwrites it.
constexpr int kUngesetzt = -9;

// Splits at the first '-', so "1-5" gives 1 and 5. A lower bound with a minus sign cannot be
// written, since its sign would be taken as the separator.
IndexInterval parseBereich(const std::string& text) {
  if (text.empty()) return IndexInterval();
  const std::string::size_type strich = text.find('-');
  if (strich == std::string::npos) throw std::invalid_argument("Ungueltiger Bereich: <" + text + ">");
  return IndexInterval(internal::parseGanzeZahl(text.substr(0, strich)),
                       internal::parseGanzeZahl(text.substr(strich + 1)));
}

// The range (0, 0) of an empty range text sets no bound. Taken as a range it
// would admit only index 0, which no instance has (indices start at 1), and
// a rule without range texts would never make a field mandatory.
bool liegtIn(const IndexInterval& bereich, int wert) {
  if (bereich.from == 0 && bereich.to == 0) return true;
  return bereich.from <= wert && wert <= bereich.to;
}

}  // namespace

MetaLokalePflichtInfo::MetaLokalePflichtInfo(const IMetaDataValidierung* meta,
                                             std::vector<RtIdentifierPattern> listA,
                                             std::vector<RtIdentifierPattern> listB,
                                             const std::string& ersterBereich,
                                             const std::string& letzterBereich)
    : listA_(std::move(listA)),
      listB_(std::move(listB)),
      ersterBereich_(parseBereich(ersterBereich)),
      letzterBereich_(parseBereich(letzterBereich)),
      meta_(meta) {
  // Both lists count: a position open only in list B also needs a range, or its wildcard would
  // have no value to take.
  for (const std::vector<RtIdentifierPattern>* liste : {&listA_, &listB_}) {
    for (const RtIdentifierPattern& p : *liste) {
      for (int position : p.collectWildcards()) offeneEbenen_.insert(position);
    }
  }
}

// With a single index only the first range applies, because position 0 returns before the test for
// the last one. "Last" depends on the identifier's own length, so position 1 is tested in [2,7]
// but passes freely in [2,7,1].
bool MetaLokalePflichtInfo::imBereich(const RtInternalIdentifier& id, std::size_t position) const {
  const std::vector<int>& x = id.getIndizes();
  if (position >= x.size()) return false;
  if (position == 0) return liegtIn(ersterBereich_, x.front());
  if (position + 1 == x.size()) return liegtIn(letzterBereich_, x.back());
  return true;
}

IterationInterval MetaLokalePflichtInfo::intervall(const std::set<RtInternalIdentifier>& vorhandene) const {
  // Without wildcards there is one position to try, so the rule is tested exactly once.
  if (offeneEbenen_.empty()) return IterationInterval({1}, {1});
  const std::size_t n = static_cast<std::size_t>(*offeneEbenen_.rbegin()) + 1;
  std::vector<int> from(n);
  std::vector<int> to(n);
  // Fixed positions get 1 to 1 so that they add no iterations: open positions {0, 2} start as (-9,
  // 1, -9).
  for (std::size_t i = 0; i < n; ++i)
    from[i] = to[i] = offeneEbenen_.count(static_cast<int>(i)) ? kUngesetzt : 1;
  for (const RtInternalIdentifier& id : vorhandene) {
    for (const int offen : offeneEbenen_) {
      const std::size_t i = static_cast<std::size_t>(offen);
      if (!imBereich(id, i)) continue;
      const int wert = id.getIndizes()[i];
      if (from[i] == kUngesetzt) {
        from[i] = to[i] = wert;
      } else {
        from[i] = std::min(from[i], wert);
        to[i] = std::max(to[i], wert);
      }
    }
  }
  // An open position no existing identifier reaches leaves nothing to try:
  // the empty level (1, 0). Left at the marker -9 it would be tried as an
  // index of its own, and list B would become mandatory at index -9.
  for (std::size_t i = 0; i < n; ++i) {
    if (from[i] == kUngesetzt) {
      from[i] = 1;
      to[i] = 0;
    }
  }
  return IterationInterval(std::move(from), std::move(to));
}

void MetaLokalePflichtInfo::sammle(const std::set<RtInternalIdentifier>& vorhandene, int usb,
                                   std::set<RtInternalIdentifier>& ergebnis) const {
  const IterationInterval bereich = intervall(vorhandene);
  for (IterationCursor c(bereich); c.hasNext();) {
    const std::vector<int> position = c.next().getIndizes();
    const bool alleDa = std::all_of(listA_.begin(), listA_.end(), [&](const RtIdentifierPattern& p) {
      const RtInternalIdentifier gesucht = p.instantiate(position, usb);
      // A linear search, because matching is a looser question than the set's ordering can answer.
      return std::any_of(vorhandene.begin(), vorhandene.end(), [&](const RtInternalIdentifier& v) {
        return meta_ != nullptr ? v.matchesWithMeta(gesucht, *meta_) : v.matches(gesucht);
      });
    });
    if (!alleDa) continue;
    for (const RtIdentifierPattern& p : listB_) ergebnis.insert(p.instantiate(position, usb));
  }
}

}  // namespace briselrules_35_0
