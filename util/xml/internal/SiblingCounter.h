// Counts the children of every open element by name, for the 1-based
// sibling index of each element path step, without a map per element:
// names get a number once per parse; each open level lists the names it has
// met with their counts, and a table per name points at the entry of the
// innermost level that met it. Closing a level restores the entries it had
// shadowed, so a parent's counts survive same-named descendants.
//
//   SiblingCounter c;                      // the bottom level: the root's
//   const std::uint32_t a = c.idOf("a");
//   c.count(a);                            // 1: the first <a>
//   c.push(); c.count(a); c.pop();         // an <a> inside it counts apart
//   c.count(a);                            // 2: the second <a> at the top
//
// Thread-safety: one counter serves one read (or one context).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

namespace tavo::util::xml {

class SiblingCounter {
 public:
  SiblingCounter() { push(); }

  // Opens the level of a new element's children.
  void push() { levels_.emplace_back(nextSerial_++, entries_.size()); }
  // Closes the innermost level; the bottom level stays.
  void pop() {
    if (levels_.size() <= 1) return;
    const std::size_t first = levels_.back().second;
    for (std::size_t i = entries_.size(); i-- > first;) slots_[entries_[i].id] = entries_[i].shadowed;
    entries_.resize(first);
    levels_.pop_back();
  }

  static constexpr std::uint32_t kNoId = std::numeric_limits<std::uint32_t>::max();

  // The number of a name, the same for the whole parse.
  std::uint32_t idOf(const std::string& name);
  const std::string& nameOf(std::uint32_t id) const { return *names_[id]; }

  // Whether the parser's `text` spells the name numbered `id`; false for
  // names beyond ASCII.
  bool spells(std::uint32_t id, const XMLCh* text) const {
    const std::u16string& wide = wide_[id];
    if (wide.empty() || text == nullptr) return false;
    // The name holds no NUL: a shorter text ends the loop at its end.
    std::size_t i = 0;
    while (i < wide.size() && text[i] == wide[i]) ++i;
    return i == wide.size() && text[i] == 0;
  }

  // The open levels below the bottom one: one per open element.
  std::size_t depth() const { return levels_.size() - 1; }
  // A number for the element open at `depth` (1 the outermost), different
  // for every element of the parse.
  std::uint64_t serialAt(std::size_t depth) const { return levels_[depth].first; }

  // Counts the name numbered `id` at the innermost level; the first
  // occurrence counts 1.
  std::int32_t count(std::uint32_t id) {
    Slot& slot = slots_[id];
    const std::uint64_t level = levels_.back().first;
    if (slot.level == level) return ++entries_[slot.entry].count;
    entries_.push_back(Entry{id, 1, slot});
    slot = Slot{level, entries_.size() - 1};
    return 1;
  }

 private:
  struct Slot {
    std::uint64_t level = 0;  // serial of the level that owns the entry; 0: none
    std::size_t entry = 0;
  };
  struct Entry {
    std::uint32_t id;
    std::int32_t count;
    Slot shadowed;  // the name's slot before this level met it
  };
  std::unordered_map<std::string, std::uint32_t> ids_;
  std::vector<Slot> slots_;                                    // per name number
  std::vector<const std::string*> names_;                      // per name number, the key in ids_
  std::vector<std::u16string> wide_;                           // per name number, in UTF-16 when ASCII
  std::vector<Entry> entries_;                                 // the entries of all open levels
  std::vector<std::pair<std::uint64_t, std::size_t>> levels_;  // serial, first entry
  std::uint64_t nextSerial_ = 1;
};

}  // namespace tavo::util::xml
