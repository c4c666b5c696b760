// IndexInterval: the closed range (from, to) of one iteration level. A range
// with from == to names one value; the special index values apply.
//
//   IndexInterval alle(1, 5);
//   IndexInterval aktuell(kAusZustand, kAusZustand);   // "e"
//
// Thread-safety: a value. Ownership: none.
#pragma once

namespace briselrules_35_0 {

struct IndexInterval {
  int from = 0;
  int to = 0;

  IndexInterval() = default;
  IndexInterval(int f, int t) : from(f), to(t) {}

  int getFrom() const { return from; }
  int getTo() const { return to; }
  void clear() { from = to = 0; }
  bool istBereich() const { return from != to; }

  bool operator<(const IndexInterval& o) const { return from != o.from ? from < o.from : to < o.to; }
  bool operator==(const IndexInterval& o) const { return from == o.from && to == o.to; }
  bool operator!=(const IndexInterval& o) const { return !(*this == o); }
};

}  // namespace briselrules_35_0
