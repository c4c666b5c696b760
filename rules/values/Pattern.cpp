#include "rules/values/Pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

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
}

Pattern::Pattern(const Pattern& other) : code_(pcre2_code_copy(other.code_)) {
  if (code_ == nullptr) throw std::bad_alloc();
}

Pattern& Pattern::operator=(Pattern other) noexcept {
  swap(other);
  return *this;
}

Pattern::~Pattern() { pcre2_code_free(code_); }

void Pattern::swap(Pattern& other) noexcept { std::swap(code_, other.code_); }

void Matcher::MatchDataDeleter::operator()(pcre2_real_match_data_8* data) const noexcept {
  pcre2_match_data_free(data);
}

Matcher::Matcher(const std::string& subject, const Pattern& pattern)
    : subject_(subject),
      pattern_(pattern),
      matchData_(pcre2_match_data_create_from_pattern(pattern.code_, nullptr)) {
  if (!matchData_) throw std::bad_alloc();
}

Matcher::~Matcher() = default;

bool Matcher::find() {
  if (matched_ && matchStart_ == matchEnd_ && position_ == matchEnd_) return false;
  // A position past the end or inside a UTF-8 sequence, an invalid UTF-8
  // subject and PCRE2's limits all come back as negative codes: no match.
  const int rc = pcre2_match(pattern_.code_, reinterpret_cast<PCRE2_SPTR>(subject_.data()), subject_.size(),
                             position_, 0, matchData_.get(), nullptr);
  if (rc <= 0) return false;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_.get());
  const std::size_t pairs = static_cast<std::size_t>(rc);
  groups_.assign(ovector, ovector + 2 * pairs);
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
  groups_.clear();
  return find() && matchStart_ == 0 && matchEnd_ == subject_.size();
}

std::string Matcher::group(int n) const {
  if (n < 0) return std::string();
  const std::size_t index = 2 * static_cast<std::size_t>(n);
  if (index + 1 >= groups_.size()) return std::string();
  const std::size_t start = groups_[index];
  const std::size_t end = groups_[index + 1];
  // Unset groups carry PCRE2_UNSET; \K can put a start behind its end.
  if (start == PCRE2_UNSET || end == PCRE2_UNSET || start > end || end > subject_.size())
    return std::string();
  return subject_.substr(start, end - start);
}

int Matcher::groupCount() const { return static_cast<int>(pcre2_get_ovector_count(matchData_.get())); }

namespace {

struct PatternCache {
  std::mutex mutex;
  // One map per utf flag: the same text compiles differently with and without UTF.
  std::unordered_map<std::string, Pattern> patterns[2];
};

PatternCache& patternCache() {
  static PatternCache cache;
  return cache;
}

}  // namespace

const Pattern& getCachedPattern(const std::string& text, bool utf) {
  PatternCache& cache = patternCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  auto& patterns = cache.patterns[utf ? 1 : 0];
  const auto found = patterns.find(text);
  if (found != patterns.end()) return found->second;
  // Compiled before insertion, so a bad text leaves no entry behind.
  return patterns.try_emplace(text, text, utf, 0u).first->second;
}

}  // namespace briselrules_35_0
