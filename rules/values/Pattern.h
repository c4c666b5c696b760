// Regular expressions of the field formats and predefined field types, on
// PCRE2 (8-bit code units). Every pattern is anchored at both ends, so a
// match always covers the whole (remaining) subject.
//
//   const Pattern& digits = getCachedPattern("[0-9]{3}", true);
//   std::string value = "123";
//   Matcher m(value, digits);
//   m.matches();                 // true; "1234" and "a123" do not match
//
// Pattern: owns its compiled code (machine code as well where PCRE2's JIT is
// available); copies duplicate it. A compiled Pattern is only read while
// matching, so one Pattern may be shared by any number of threads, each with
// its own Matcher.
// Matcher: one subject, one pass; it refers to the subject and the pattern
// without owning them (both must outlive it; temporaries are refused). It
// matches with match data kept per thread and keeps the groups of a match in
// its own storage, so a match allocates nothing once the thread has matched a
// pattern with as many groups before. A Matcher is used by one thread at a
// time.
// getCachedPattern: process-wide cache; a thread looks up a text it has used
// before without taking a lock. The returned reference stays valid until the
// library is unloaded. LazyPattern resolves one text once per utf flag.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace briselrules_35_0 {

class Pattern {
 public:
  // Compiles text with PCRE2_ANCHORED | PCRE2_ENDANCHORED, plus PCRE2_UTF when
  // utf is set, plus options (PCRE2 compile options of pcre2.h). Throws std::runtime_error
  // "Pattern <text> nicht valide" when PCRE2 rejects the text.
  Pattern(const std::string& text, bool utf, std::uint32_t options = 0);
  Pattern(const Pattern& other);
  Pattern& operator=(Pattern other) noexcept;
  ~Pattern();

  void swap(Pattern& other) noexcept;

  // Number of capture groups (group 0 not counted).
  int captureCount() const { return captureCount_; }

 private:
  friend class Matcher;
  void prepare();

  pcre2_real_code_8* code_;
  int captureCount_ = 0;
  bool jit_ = false;
  bool utf_ = false;
};

class Matcher {
 public:
  Matcher(const std::string& subject, const Pattern& pattern);
  // The matcher keeps references: a temporary subject or pattern would dangle.
  Matcher(std::string&& subject, const Pattern& pattern) = delete;
  Matcher(const std::string& subject, Pattern&& pattern) = delete;
  Matcher(std::string&& subject, Pattern&& pattern) = delete;
  Matcher(const Matcher&) = delete;
  Matcher& operator=(const Matcher&) = delete;

  // Searches from the current position. On a match records it, moves the
  // position to its end and returns true. After an empty match (only possible
  // at the end of the subject) the next search fails instead of finding the
  // same empty match again.
  bool find();
  // Searches from 0 and is true for a match of the whole subject.
  bool matches();
  // Text of capture group n of the last match; "" for a group that did not take
  // part, for n outside the groups and when nothing has matched yet.
  std::string group(int n) const;
  // The start and end offsets of capture group n of the last match; false
  // where group(n) is "" because the group did not take part (or n is
  // outside the groups, or nothing matched). Reads a group without a copy.
  bool groupRange(int n, std::size_t& start, std::size_t& end) const;
  // Number of capture pairs of the pattern (group 0 included).
  int groupCount() const;

 private:
  // Offset pairs kept in place; patterns with more groups use groupsExtra_.
  static constexpr std::size_t kInlinePairs = 10;

  const std::size_t* groups() const { return groupsExtra_.empty() ? groupsInline_ : groupsExtra_.data(); }

  const std::string& subject_;
  const Pattern& pattern_;
  std::size_t position_ = 0;
  std::size_t previousPosition_ = 0;
  std::size_t matchStart_ = 0;
  std::size_t matchEnd_ = 0;
  bool matched_ = false;
  // Offset pairs of the last successful match; a failed search leaves PCRE2's
  // own vector undefined, so the groups are kept here.
  std::size_t groupPairs_ = 0;
  std::size_t groupsInline_[2 * kInlinePairs];
  std::vector<std::size_t> groupsExtra_;
};

// The compiled Pattern for text from the process-wide cache; compiled with
// options 0 on first use. Patterns are kept apart by the utf flag as well as
// the text. A compilation error propagates (nothing is cached).
const Pattern& getCachedPattern(const std::string& text, bool utf);

// A pattern text whose compiled Pattern is taken from the cache on first use
// for each utf flag and then kept: later checks reach it with one atomic
// load. A compilation error propagates on every use, as getCachedPattern's.
class LazyPattern {
 public:
  explicit LazyPattern(std::string text) : text_(std::move(text)) {}
  LazyPattern(const LazyPattern& other);
  LazyPattern& operator=(const LazyPattern& other);

  const std::string& text() const { return text_; }
  const Pattern& get(bool utf) const;

 private:
  std::string text_;
  mutable std::atomic<const Pattern*> compiled_[2] = {{nullptr}, {nullptr}};
};
}  // namespace briselrules_35_0
