/*
 * Feeds the digits of a text through one remainder chain to get a check digit; the verifying
 * function recomputes that digit from all but the last character and compares the two as texts.
 */
#include "rules/values/Pruefziffer11_10.h"

#include <stdexcept>
#include <vector>

#include "rules/values/internal/Zahltext.h"

namespace briselrules_35_0 {

int pruefziffer11_10(const int* ziffern, std::size_t anzahl) {
  int p = 10;
  for (std::size_t i = 0; i < anzahl; ++i) {
    int s = (p + ziffern[i]) % 10;
    // With s in 1..10, 2 * s is never a multiple of 11, so p stays in 1..10.
    if (s == 0) s = 10;
    p = (2 * s) % 11;
  }
  return p == 1 ? 0 : 11 - p;
}

std::string berechnePruefziffer11_10(const std::string& text) {
  if (!internal::nurZiffern(text)) {
    throw std::invalid_argument("Der uebergebene Wert '" + text + "' ist fehlerhaft.");
  }
  std::vector<int> ziffern;
  ziffern.reserve(text.size());
  for (char c : text) ziffern.push_back(c - '0');
  return std::to_string(pruefziffer11_10(ziffern.data(), ziffern.size()));
}

bool pruefePruefziffer11_10(const std::string& text) {
  if (text.size() < 2 || !internal::nurZiffern(text)) return false;
  const std::string rumpf = text.substr(0, text.size() - 1);
  return berechnePruefziffer11_10(rumpf) == text.substr(text.size() - 1);
}

}  // namespace briselrules_35_0
