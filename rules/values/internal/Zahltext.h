// Small text-to-number helpers shared by the verifiers and country
// validators. They never throw: a text that is not a number answers false.
#pragma once

#include <cstdint>
#include <string>

namespace briselrules_35_0 {
namespace internal {

inline bool istZiffer(char c) { return c >= '0' && c <= '9'; }

inline bool istGrossbuchstabe(char c) { return c >= 'A' && c <= 'Z'; }

inline bool istBuchstabe(char c) { return istGrossbuchstabe(c) || (c >= 'a' && c <= 'z'); }

inline bool nurZiffern(const std::string& text) {
  for (char c : text) {
    if (!istZiffer(c)) return false;
  }
  return !text.empty();
}

// The whole text must be a decimal integer with an optional leading sign.
// Values beyond 64 bits are no number.
inline bool alsGanzzahl(const std::string& text, int64_t& wert) {
  std::size_t pos = 0;
  bool negativ = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negativ = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size()) return false;
  uint64_t betrag = 0;
  const uint64_t grenze = negativ ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  for (; pos < text.size(); ++pos) {
    if (!istZiffer(text[pos])) return false;
    const uint64_t ziffer = static_cast<uint64_t>(text[pos] - '0');
    if (betrag > (grenze - ziffer) / 10) return false;
    betrag = betrag * 10 + ziffer;
  }
  wert = negativ ? static_cast<int64_t>(0 - betrag) : static_cast<int64_t>(betrag);
  return true;
}

// Characters [von, von + anzahl) as an integer; false when the text is too
// short or the part is no number.
inline bool teilAlsGanzzahl(const std::string& text, std::size_t von, std::size_t anzahl, int64_t& wert) {
  if (von > text.size() || anzahl > text.size() - von) return false;
  return alsGanzzahl(text.substr(von, anzahl), wert);
}

}  // namespace internal
}  // namespace briselrules_35_0
