#include "rules/values/Pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace briselrules_35_0 {

Pattern::Pattern(const std::string& text, bool utf, std::uint32_t options) : code_(nullptr) {
  std::uint32_t flags = PCRE2_ANCHORED | PCRE2_ENDANCHORED | options;
  if (utf) flags |= PCRE2_UTF;
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), flags, &errorCode,
                        &errorOffset, nullptr);
  if (code_ == nullptr) {
    // Read for a debugger; the message the runtime reports is its own.
    PCRE2_UCHAR message[512];
    pcre2_get_error_message(errorCode, message, sizeof message);
    throw std::runtime_error("Pattern " + text + " nicht valide");
  }
  prepare();
}

Pattern::Pattern(const Pattern& other) : code_(pcre2_code_copy(other.code_)) {
  if (code_ == nullptr) throw std::bad_alloc();
  prepare();  // a copy of the code carries no machine code
}

void Pattern::prepare() {
  std::uint32_t captures = 0;
  pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &captures);
  captureCount_ = static_cast<int>(captures);
  // Without the JIT (not built in, or no executable memory) the interpreter
  // matches alone.
  jit_ = pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) == 0;
  std::uint32_t options = 0;
  pcre2_pattern_info(code_, PCRE2_INFO_ALLOPTIONS, &options);
  utf_ = (options & PCRE2_UTF) != 0;
}

Pattern& Pattern::operator=(Pattern other) noexcept {
  swap(other);
  return *this;
}

Pattern::~Pattern() { pcre2_code_free(code_); }

void Pattern::swap(Pattern& other) noexcept {
  std::swap(code_, other.code_);
  std::swap(captureCount_, other.captureCount_);
  std::swap(jit_, other.jit_);
  std::swap(utf_, other.utf_);
}

namespace {

// Match data of one thread, reused by every match of that thread; it grows to
// the largest number of groups seen. A match only borrows it for the call.
class ThreadMatchData {
 public:
  ThreadMatchData() = default;
  ThreadMatchData(const ThreadMatchData&) = delete;
  ThreadMatchData& operator=(const ThreadMatchData&) = delete;
  ~ThreadMatchData() { pcre2_match_data_free(data_); }

  pcre2_match_data* forPairs(std::uint32_t pairs) {
    if (data_ == nullptr || pairs_ < pairs) {
      pcre2_match_data* bigger = pcre2_match_data_create(pairs, nullptr);
      if (bigger == nullptr) throw std::bad_alloc();
      pcre2_match_data_free(data_);
      data_ = bigger;
      pairs_ = pairs;
    }
    return data_;
  }

 private:
  pcre2_match_data* data_ = nullptr;
  std::uint32_t pairs_ = 0;
};

thread_local ThreadMatchData threadMatchData;

bool nurAscii(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The machine code has limits of its own (its stack, its count of
// backtracks). Whenever it finishes, its answer stands, also where the
// interpreter would stop at its match limit and answer no match. Only when the
// machine code stops at a limit does the interpreter repeat the match, and its
// answer is given (a limit it reaches too means no match).
bool jitGaveUp(int rc) {
  return rc == PCRE2_ERROR_JIT_STACKLIMIT || rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
         rc == PCRE2_ERROR_HEAPLIMIT;
}

}  // namespace

Matcher::Matcher(const std::string& subject, const Pattern& pattern) : subject_(subject), pattern_(pattern) {}

bool Matcher::find() {
  if (matched_ && matchStart_ == matchEnd_ && position_ == matchEnd_) return false;
  pcre2_match_data* data = threadMatchData.forPairs(static_cast<std::uint32_t>(pattern_.captureCount_) + 1);
  // A position past the end or inside a UTF-8 sequence, an invalid UTF-8
  // subject and PCRE2's limits all come back as negative codes: no match.
  const PCRE2_SPTR text = reinterpret_cast<PCRE2_SPTR>(subject_.data());
  int rc;
  if (pattern_.jit_ && position_ <= subject_.size() && (!pattern_.utf_ || nurAscii(subject_))) {
    // The machine code directly: the offset is in range and an ASCII
    // subject is valid UTF-8, which is all pcre2_match checks before it
    // calls the same code.
    rc = pcre2_jit_match(pattern_.code_, text, subject_.size(), position_, 0, data, nullptr);
  } else {
    rc = pcre2_match(pattern_.code_, text, subject_.size(), position_, 0, data, nullptr);
  }
  if (pattern_.jit_ && jitGaveUp(rc))
    rc = pcre2_match(pattern_.code_, text, subject_.size(), position_, PCRE2_NO_JIT, data, nullptr);
  if (rc <= 0) return false;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
  const std::size_t pairs = static_cast<std::size_t>(rc);
  if (pairs <= kInlinePairs) {
    groupsExtra_.clear();
    std::copy(ovector, ovector + 2 * pairs, groupsInline_);
  } else {
    groupsExtra_.assign(ovector, ovector + 2 * pairs);
  }
  groupPairs_ = pairs;
  previousPosition_ = position_;
  matchStart_ = ovector[0];
  matchEnd_ = ovector[1];
  position_ = matchEnd_;
  matched_ = true;
  return true;
}

bool Matcher::matches() {
  position_ = 0;
  matched_ = false;
  groupPairs_ = 0;
  groupsExtra_.clear();
  return find() && matchStart_ == 0 && matchEnd_ == subject_.size();
}

bool Matcher::groupRange(int n, std::size_t& start, std::size_t& end) const {
  if (n < 0 || static_cast<std::size_t>(n) >= groupPairs_) return false;
  const std::size_t* g = groups();
  start = g[2 * static_cast<std::size_t>(n)];
  end = g[2 * static_cast<std::size_t>(n) + 1];
  // Unset groups carry PCRE2_UNSET; \K can put a start behind its end.
  return start != PCRE2_UNSET && end != PCRE2_UNSET && start <= end && end <= subject_.size();
}

std::string Matcher::group(int n) const {
  std::size_t start = 0, end = 0;
  if (!groupRange(n, start, end)) return std::string();
  return subject_.substr(start, end - start);
}

int Matcher::groupCount() const { return pattern_.captureCount_ + 1; }

namespace {

// The shared map is only touched the first time a thread asks for a text:
// every thread keeps its own index of the patterns it has used, so a known
// text is found without a lock.
struct PatternCache {
  std::mutex mutex;
  // One map per utf flag: the same text compiles differently with and without UTF.
  std::unordered_map<std::string, Pattern> patterns[2];
};

PatternCache& patternCache() {
  static PatternCache cache;
  return cache;
}

const Pattern& sharedPattern(const std::string& text, bool utf) {
  PatternCache& cache = patternCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  auto& patterns = cache.patterns[utf ? 1 : 0];
  const auto found = patterns.find(text);
  if (found != patterns.end()) return found->second;
  // Compiled before insertion, so a bad text leaves no entry behind.
  return patterns.try_emplace(text, text, utf, 0u).first->second;
}

thread_local std::unordered_map<std::string, const Pattern*> threadPatterns[2];

}  // namespace

const Pattern& getCachedPattern(const std::string& text, bool utf) {
  auto& known = threadPatterns[utf ? 1 : 0];
  const auto found = known.find(text);
  if (found != known.end()) return *found->second;
  const Pattern& pattern = sharedPattern(text, utf);
  known.emplace(text, &pattern);
  return pattern;
}

LazyPattern::LazyPattern(const LazyPattern& other) : text_(other.text_) {
  for (int i = 0; i < 2; ++i) compiled_[i].store(other.compiled_[i].load(std::memory_order_acquire));
}

LazyPattern& LazyPattern::operator=(const LazyPattern& other) {
  if (this == &other) return *this;
  text_ = other.text_;
  for (int i = 0; i < 2; ++i)
    compiled_[i].store(other.compiled_[i].load(std::memory_order_acquire), std::memory_order_release);
  return *this;
}

const Pattern& LazyPattern::get(bool utf) const {
  std::atomic<const Pattern*>& slot = compiled_[utf ? 1 : 0];
  const Pattern* pattern = slot.load(std::memory_order_acquire);
  if (pattern == nullptr) {
    // Racing threads find the same cached Pattern; either store is right.
    pattern = &getCachedPattern(text_, utf);
    slot.store(pattern, std::memory_order_release);
  }
  return *pattern;
}

}  // namespace briselrules_35_0
