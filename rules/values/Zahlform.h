// The shape of a number text as the number formats check it: a sign, the
// digits before a separator and the digits after it, read in one pass. Each
// test answers exactly what the regular expression beside it answers for the
// whole text (bytes, anchored at both ends), without a regular-expression
// engine and without allocating.
//
//   Zahlform form("-12,50", ',');
//   form.gueltig();          // true:  [-]?[0-9]+(,[0-9]+)?
//   form.genau(2);           // true:  [-]?[0-9]+,[0-9]{2}
//   vorkommaPasst("-12,50", ',', 1);   // false: [-]?[0-9]{1,1} on "-12"
//
// A plain value; nothing shared.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace briselrules_35_0 {

// A number text read in one pass as [sign] digits [separator digits]; every
// test answers what the regular expression beside it answers for the whole
// text (bytes, anchored at both ends).
struct Zahlform {
  static bool istZiffer(char z) { return z >= '0' && z <= '9'; }

  Zahlform(const std::string& wert, char trenner) {
    const std::size_t n = wert.size();
    std::size_t i = 0;
    if (i < n && (wert[i] == '+' || wert[i] == '-')) vorzeichen = wert[i++];
    for (; i < n && istZiffer(wert[i]); ++i) ++ganz;
    if (i < n && wert[i] == trenner) {
      mitTrenner = true;
      for (++i; i < n && istZiffer(wert[i]); ++i) ++bruch;
    }
    vollstaendig = i == n;
  }
  bool ohnePlus() const { return vorzeichen != '+'; }
  bool rumpf() const { return vollstaendig && ganz >= 1; }
  // [+][0-9]+(s[0-9]+)?
  bool mitPlus() const { return rumpf() && vorzeichen == '+' && (!mitTrenner || bruch >= 1); }
  // [-]?[0-9]+(s[0-9]+)?
  bool gueltig() const { return rumpf() && ohnePlus() && (!mitTrenner || bruch >= 1); }
  // [-]?[0-9]+s[0-9]{n}
  bool genau(std::size_t n) const { return rumpf() && ohnePlus() && mitTrenner && bruch == n; }
  // [-]?[0-9]+(s[0-9]{0,m})?
  bool hoechstens(std::size_t m) const { return rumpf() && ohnePlus() && (!mitTrenner || bruch <= m); }
  // [-]?[0-9]+s[0-9]{n,m}
  bool zwischen(std::size_t n, std::size_t m) const {
    return rumpf() && ohnePlus() && mitTrenner && bruch >= n && bruch <= m;
  }

  char vorzeichen = 0;
  std::size_t ganz = 0, bruch = 0;
  bool mitTrenner = false, vollstaendig = false;
};

// [-]?[0-9]{1,v} for the text before the first c (the whole text without c).
inline bool vorkommaPasst(const std::string& wert, char c, std::size_t v) {
  const std::size_t ende = std::min(wert.find(c), wert.size());
  std::size_t i = ende > 0 && wert[0] == '-' ? 1 : 0;
  const std::size_t ziffern = ende - i;
  for (; i < ende; ++i)
    if (!Zahlform::istZiffer(wert[i])) return false;
  return ziffern >= 1 && ziffern <= v;
}

}  // namespace briselrules_35_0
