// Calendar check of the six-digit dates inside national identification
// numbers ("yyMMdd", "ddMMyy"). A two-digit year lies in the current century,
// or in the one before when it would lie in the future.
#pragma once

#include <string>

#include "rules/values/AktuellesJahr.h"
#include "rules/values/internal/Zahltext.h"

namespace briselrules_35_0 {
namespace internal {

inline bool istSchaltjahr(int jahr) {
  return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

inline int tageImMonat(int monat, int jahr) {
  static const int tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return monat == 2 && istSchaltjahr(jahr) ? 29 : tage[monat - 1];
}

inline int vierstelligesJahr(int jj) {
  const int jetzt = aktuellesJahr();
  int jahr = jetzt - jetzt % 100 + jj;
  if (jahr > jetzt) jahr -= 100;
  return jahr;
}

inline int zweiZiffern(const std::string& t, std::size_t pos) {
  return (t[pos] - '0') * 10 + (t[pos + 1] - '0');
}

// format is "yyMMdd" or "ddMMyy".
inline bool istGueltigesKurzdatum(const std::string& text, bool jahrZuerst) {
  if (text.size() != 6 || !nurZiffern(text)) return false;
  const int jj = zweiZiffern(text, jahrZuerst ? 0 : 4);
  const int monat = zweiZiffern(text, 2);
  const int tag = zweiZiffern(text, jahrZuerst ? 4 : 0);
  if (monat < 1 || monat > 12 || tag < 1) return false;
  return tag <= tageImMonat(monat, vierstelligesJahr(jj));
}

}  // namespace internal
}  // namespace briselrules_35_0
