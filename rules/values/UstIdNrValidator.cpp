/*
 * Tests the national part of a VAT number by its length, its characters and its arithmetic, which
 * for some forms is a birth date or a number range instead of a check digit. A caller gets a
 * validator by prefix from findUstIdNrValidator, which asks the one shared registry, and then
 * calls istGueltig on it. The country methods test the length before they index or cut the text,
 * and turn characters into values through ziffern, whose empty result stands for a non-digit. They
 * then compare the remainder of a weighted sum or of the number itself with the check part. No
 * result is kept between calls, so validators can be used in any order.
 */
#include "rules/values/UstIdNrValidator.h"

#include <cstdint>
#include <initializer_list>

#include "rules/values/AktuellesJahr.h"
#include "rules/values/DatumUtils.h"
#include "rules/values/Pruefziffer11_10.h"
#include "rules/values/internal/Zahltext.h"

namespace briselrules_35_0 {

using internal::alsGanzzahl;
using internal::istBuchstabe;
using internal::istGrossbuchstabe;
using internal::istZiffer;
using internal::teilAlsGanzzahl;

namespace {

// Sum of weights[i] * d[start + i]; the caller guarantees enough digits.
int summe(const Ziffernfolge& d, std::initializer_list<int> gewichte, std::size_t start = 0) {
  int s = 0;
  std::size_t i = start;
  // Indexing has no range check, so callers test the digit count first. A list shorter than the
  // digits leaves the trailing check digit out of the sum.
  for (int g : gewichte) s += g * d[i++];
  return s;
}

// Digits of a fixed length, or empty.
Ziffernfolge zifferListe(const std::string& text, std::size_t laenge) {
  // Wrong length and a non-digit both end in an empty result, so callers need just one empty()
  // test before indexing.
  if (text.size() != laenge) return {};
  return UstIdNrValidatorBase::ziffern(text);
}

// The outer remainder turns 10 into 0 when s is already a multiple of ten: 43 gives 7, 40 gives 0.
int zehnerErgaenzung(int s) { return (10 - s % 10) % 10; }

// Keeps the leading zero that the date pattern needs, so 7 becomes "07". Anything outside 0 to 99
// gives an empty text.
std::string zweistellig(int64_t zahl) {
  if (zahl < 0 || zahl > 99) return "";
  return std::string(1, static_cast<char>('0' + zahl / 10)) + static_cast<char>('0' + zahl % 10);
}

// "yyMMdd" from the year characters, a month number and the day characters.
bool istDatumMitMonat(const std::string& jahr, int64_t monat, const std::string& tag) {
  const std::string mm = zweistellig(monat);
  // The empty month has to be caught here: callers subtract 50 from coded months, so a month of 45
  // arrives as -5 and must not shorten the date text.
  return !mm.empty() && istGueltigesDatum(jahr + mm + tag, "yyMMdd");
}

}  // namespace

Ziffernfolge UstIdNrValidatorBase::ziffern(const std::string& text) { return Ziffernfolge(text); }

bool AustriaValidator::istGueltig(const std::string& rest) const {
  if (rest.size() != 9 || rest[0] != 'U') return false;
  const Ziffernfolge d = ziffern(rest.substr(1));
  if (d.size() != 8) return false;
  // The digits at odd positions are doubled and reduced to their digit sum. For U12345675 this is
  // 1+3+5+7 plus 4+8+3 plus 4, so 35, whose complement to ten is the last digit 5.
  const int s = d[0] + d[2] + d[4] + d[6] + luhnWert(d[1]) + luhnWert(d[3]) + luhnWert(d[5]) + 4;
  return zehnerErgaenzung(s) == d[7];
}

bool BelgienValidator::istGueltig(const std::string& rest) const {
  if (rest.size() != 10) return false;
  int64_t erste = 0, zweite = 0, a = 0, b = 0;
  if (!teilAlsGanzzahl(rest, 0, 1, erste) || erste != 0) return false;
  if (!teilAlsGanzzahl(rest, 1, 1, zweite) || zweite < 1 || zweite > 9) return false;
  if (!teilAlsGanzzahl(rest, 0, 8, a) || !teilAlsGanzzahl(rest, 8, 2, b)) return false;
  // The difference lies between 1 and 97, so a check part of 00 never matches. For 0123456749,
  // 1234567 % 97 is 48 and 97 - 48 gives 49.
  return b == 97 - a % 97;
}

bool BulgarienValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = ziffern(rest);
  if (d.size() == 9) {
    int r = summe(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
    // A remainder of 10 cannot be a digit, so just that case goes on to the second set of weights,
    // where 10 counts as 0.
    if (r != 10) return r == d[8];
    r = summe(d, {3, 4, 5, 6, 7, 8, 9, 10}) % 11;
    if (r == 10) r = 0;
    return r == d[8];
  }
  if (d.size() != 10) return false;
  // Natural person: a birth date with the century coded into the month.
  const int m = 10 * d[2] + d[3];
  // Ten digits may follow any of three schemes, tried in turn. A failed date or check digit here
  // is no refusal yet, but falls through to the next scheme.
  if ((m >= 1 && m <= 12) || (m >= 21 && m <= 32) || (m >= 41 && m <= 52)) {
    // Maps 21 to 32 and 41 to 52 back to 1 to 12: 41 gives 20 % 20 + 1 = 1, and 52 gives 31 % 20 +
    // 1 = 12.
    const int monat = m < 21 ? m : ((m - 21) % 20) + 1;
    if (istDatumMitMonat(rest.substr(0, 2), monat, rest.substr(4, 2))) {
      int r = summe(d, {2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11;
      if (r == 10) r = 0;
      if (r == d[9]) return true;
    }
  }
  // Foreign resident.
  if (summe(d, {21, 19, 17, 13, 11, 9, 7, 3, 1}) % 10 == d[9]) return true;
  // Others.
  const int r = summe(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}) % 11;
  // Remainder 1 would need the check digit 10, which does not exist. This is the last scheme, so
  // the number is refused.
  if (r == 1) return false;
  return d[9] == (r == 0 ? 0 : 11 - r);
}

bool ZypernValidator::istGueltig(const std::string& rest) const {
  if (rest.size() != 9) return false;
  const Ziffernfolge d = ziffern(rest.substr(0, 8));
  if (d.size() != 8 || (d[0] == 1 && d[1] == 2)) return false;
  static const int T[10] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
  // Digits at even indexes are replaced through the table, the others count as they are. 00000000
  // gives four times T[0] = 1, so s is 4 and the letter must be E.
  const int s = T[d[0]] + T[d[2]] + T[d[4]] + T[d[6]] + d[1] + d[3] + d[5] + d[7];
  return rest[8] == static_cast<char>('A' + s % 26);
}

bool TschechienValidator::istGueltig(const std::string& rest) const {
  if (rest.size() == 8) {
    const Ziffernfolge d = ziffern(rest);
    if (d.empty() || d[0] == 9) return false;
    const int r = summe(d, {8, 7, 6, 5, 4, 3, 2}) % 11;
    // The outer remainder folds the two results that are no digit: r = 0 gives 11 and thus 1, r =
    // 1 gives 10 and thus 0.
    return (11 - r) % 10 == d[7];
  }
  if (rest.size() == 9) {
    // (a) a birth number of nine characters: only the date is checked.
    int64_t yy = 0, mm = 0, lfd = 0;
    // The last three characters are read just to make sure that they are a number; their value
    // plays no part. Years above 53 are left to form (b), so a number beginning with 6 cannot
    // match here.
    if (teilAlsGanzzahl(rest, 0, 2, yy) && yy >= 0 && yy <= 53 && teilAlsGanzzahl(rest, 2, 2, mm) &&
        teilAlsGanzzahl(rest, 6, 3, lfd)) {
      // Months 51 to 62 stand for 1 to 12. Values from 13 to 49 become negative, and
      // istDatumMitMonat refuses them.
      if (mm > 12) mm -= 50;
      if (istDatumMitMonat(rest.substr(0, 2), mm, rest.substr(4, 2))) return true;
    }
    // (b) special numbers beginning with 6.
    if (rest[0] != '6') return false;
    const Ziffernfolge e = ziffern(rest.substr(1));
    if (e.size() != 8) return false;
    const int r = summe(e, {8, 7, 6, 5, 4, 3, 2}) % 11;
    // Equals (r + 8) % 10: remainder 2 expects 0, 10 expects 8, 1 expects 9 and 0 expects 8.
    const int erwartet = r >= 2 ? r - 2 : (r == 1 ? 9 : 8);
    return e[7] == erwartet;
  }
  if (rest.size() != 10) return false;
  const Ziffernfolge d = ziffern(rest);
  if (d.empty()) return false;
  int64_t zahl = 0;
  if (!alsGanzzahl(rest, zahl) || zahl % 11 != 0) return false;
  const int yy = 10 * d[0] + d[1];
  // Two-digit years up to 53 are read as this century and must not lie in the future. In 2024, 24
  // passes and 30 is refused, while 54 to 99 skip this test. The result therefore depends on the
  // current year.
  if (yy <= 53 && yy > aktuellesJahr() % 100) return false;
  int mm = 10 * d[2] + d[3];
  if (mm > 12) mm -= 50;
  if (!istDatumMitMonat(rest.substr(0, 2), mm, rest.substr(4, 2))) return false;
  int paare = 0;
  for (std::size_t i = 0; i < 10; i += 2) paare += 10 * d[i] + d[i + 1];
  return paare % 11 == 0;
}

bool DeutschlandValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 9);
  if (d.empty() || d[0] == 0) return false;
  // The check digit is computed from the first eight digits and compared with the ninth.
  return pruefziffer11_10(d.data(), 8) == d[8];
}

bool DaenemarkValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 8);
  if (d.empty() || d[0] == 0) return false;
  // The check digit takes part with weight 1, so the whole sum must be divisible by 11. 10000017
  // gives 2 + 2 + 7 = 11.
  return summe(d, {2, 7, 6, 5, 4, 3, 2, 1}) % 11 == 0;
}

bool EstlandValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 9);
  if (d.empty() || d[0] != 1 || d[1] != 0) return false;
  return zehnerErgaenzung(summe(d, {3, 7, 1, 3, 7, 1, 3, 7})) == d[8];
}

bool GriechenlandValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 9);
  if (d.empty()) return false;
  // A remainder of 10 counts as check digit 0.
  return (summe(d, {256, 128, 64, 32, 16, 8, 4, 2}) % 11) % 10 == d[8];
}

bool SpanienValidator::istGueltig(const std::string& rest) const {
  if (rest.size() != 9) return false;
  // Just the middle seven characters must be digits. The first and last may be letters, and
  // together they choose one of the three forms below.
  const Ziffernfolge e = ziffern(rest.substr(1, 7));
  if (e.size() != 7) return false;
  const char f = rest[0];
  const char c = rest[8];
  const int s = e[1] + e[3] + e[5] + luhnWert(e[0]) + luhnWert(e[2]) + luhnWert(e[4]) + luhnWert(e[6]);
  // The loop ends before the terminator, so a null character in the text does not count as a
  // member of the set.
  const auto eines = [f](const char* menge) {
    for (const char* p = menge; *p != '\0'; ++p) {
      if (*p == f) return true;
    }
    return false;
  };
  if (istBuchstabe(c) && eines("ABCDEFGHNPQRSW")) {
    // The check letter runs from A to J: s = 27 gives 10 - 7 = 3 and so C, while a multiple of ten
    // gives J.
    return c == static_cast<char>('A' + (10 - s % 10) - 1);
  }
  if (istBuchstabe(c) && (eines("KLMXYZ") || istZiffer(f))) {
    std::string text;
    if (istZiffer(f)) {
      text = rest.substr(0, 8);
    } else {
      // Y and Z contribute a leading digit to the number; K, L, M and X add nothing. For Y0000000Z
      // the number is 10000000, whose remainder by 23 is 14, the index of Z in the table.
      text = (f == 'Y' ? "1" : f == 'Z' ? "2" : "") + rest.substr(1, 7);
    }
    int64_t n = 0;
    if (!alsGanzzahl(text, n)) return false;
    static const char buchstaben[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    // The table holds 23 letters, one for each remainder, so the index stays inside it.
    return c == buchstaben[n % 23];
  }
  // Several first letters are also in the first set. There the last character decides: a letter is
  // tested above, a digit here.
  if (istZiffer(c) && eines("ABCDEFGHJUV")) {
    return zehnerErgaenzung(s) == c - '0';
  }
  return false;
}

bool FinnlandValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 8);
  if (d.empty()) return false;
  const int r = summe(d, {7, 9, 10, 5, 8, 4, 2}) % 11;
  // Remainder 1 would need the check digit 10 and is refused; remainder 0 expects 0.
  return r != 1 && d[7] == (r == 0 ? 0 : 11 - r);
}

namespace {

// Key characters of the new French form; I and O have no code.
int franzoesischerCode(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'H') return c - 'A' + 10;
  if (c >= 'J' && c <= 'N') return c - 'J' + 18;
  if (c >= 'P' && c <= 'Z') return c - 'P' + 23;
  return -1;
}

}  // namespace

bool FrankreichValidator::istGueltig(const std::string& rest) const {
  if (rest.size() != 11) return false;
  const std::string siren = rest.substr(2);
  int64_t schluessel = 0;
  int64_t zahl = 0;
  // The older form has a numeric key. For 32123456789, 12345678912 % 97 is 32. A mismatch is not
  // final, since the newer form is tried next.
  if (internal::nurZiffern(siren) && alsGanzzahl(siren, zahl) && teilAlsGanzzahl(rest, 0, 2, schluessel) &&
      schluessel == (zahl * 100 + 12) % 97) {
    return true;
  }
  const int c1 = franzoesischerCode(rest[0]);
  const int c2 = franzoesischerCode(rest[1]);
  if (c1 < 0 || c2 < 0) return false;
  int k = 0;
  if (istZiffer(rest[0])) {
    // Two digits can be a key of the older form alone, which has already failed.
    if (istZiffer(rest[1])) return false;
    k = c1 * 24 + c2 - 10;
  } else {
    // The two formulas give ranges that meet without overlap: a leading digit yields 0 to 239, a
    // leading letter starts at 10 * 34 - 100 = 240.
    k = c1 * 34 + c2 - 100;
  }
  int64_t n = 0;
  if (!alsGanzzahl(siren, n)) return false;
  // For K7000000007, k is 19 * 34 + 7 - 100 = 553. Then k % 11 is 3, and (7 + 50 + 1) % 11 is 3 as
  // well.
  return k % 11 == (n + k / 11 + 1) % 11;
}

bool BritannienValidator::istGueltig(const std::string& rest) const {
  if (rest.size() == 5) {
    int64_t v = 0;
    if (!teilAlsGanzzahl(rest, 2, 3, v)) return false;
    // The five-character forms have no check digit; the prefix just fixes the range of the
    // three-digit number.
    if (rest.compare(0, 2, "GD") == 0) return v >= 0 && v <= 499;
    if (rest.compare(0, 2, "HA") == 0) return v >= 500 && v <= 999;
    return false;
  }
  if (rest.size() != 9 && rest.size() != 12) return false;
  int64_t zweig = 0, nummer = 0, c = 0;
  // Twelve characters are the nine-digit number followed by a branch number, which must not be
  // 000.
  if (rest.size() == 12 && (!teilAlsGanzzahl(rest, 9, 3, zweig) || zweig == 0)) return false;
  if (!teilAlsGanzzahl(rest, 0, 9, nummer) || nummer == 0) return false;
  const Ziffernfolge d = ziffern(rest.substr(0, 9));
  if (d.size() != 9 || !teilAlsGanzzahl(rest, 0, 7, c)) return false;
  // Weights 10 and 1 make the last two digits count as one two-digit check number. 100000089 gives
  // 8 + 89 = 97 and passes.
  const int s = summe(d, {8, 7, 6, 5, 4, 3, 2, 10, 1});
  if (s % 97 == 0) {
    return !((c >= 100000 && c <= 999999) || (c >= 9490001 && c <= 9700000) ||
             (c >= 9990001 && c <= 9999999));
  }
  // The second scheme shifts the sum by 55, and each scheme excludes its own ranges of the first
  // seven digits. 100000034 gives 42 + 55 = 97, yet is refused because its first seven digits are
  // 1000000.
  if ((s + 55) % 97 == 0) return !(c >= 1 && c <= 1000000);
  return false;
}

bool KroatienValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 11);
  if (d.empty()) return false;
  return pruefziffer11_10(d.data(), 10) == d[10];
}

bool UngarnValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 8);
  if (d.empty()) return false;
  const int r = summe(d, {9, 7, 3, 1, 9, 7, 3}) % 10;
  // Without the special case a remainder of 0 would expect 10, which is no digit.
  return d[7] == (r == 0 ? 0 : 10 - r);
}

namespace {

// Gives each remainder from 0 to 22 exactly one letter, with W for 0. The -1 for other characters
// can never equal a remainder, so callers need no separate test.
int irischerWert(char c) {
  if (c >= 'A' && c <= 'V') return c - 'A' + 1;
  if (c == 'W') return 0;
  return -1;
}

}  // namespace

bool IrlandValidator::istGueltig(const std::string& rest) const {
  if (rest.size() == 8) {
    std::string sieben;
    if (istBuchstabe(rest[1])) {
      // Moves the leading digit to the end and puts 0 in front, so that both forms share one set
      // of weights. 1A00000B becomes 0000001, whose sum 2 matches B.
      sieben = "0" + rest.substr(2, 5) + rest[0];  // old form
    } else if (istZiffer(rest[1])) {
      sieben = rest.substr(0, 7);
    } else {
      return false;
    }
    const Ziffernfolge d = ziffern(sieben);
    if (d.size() != 7) return false;
    return summe(d, {8, 7, 6, 5, 4, 3, 2}) % 23 == irischerWert(rest[7]);
  }
  if (rest.size() != 9 || rest[8] < 'A' || rest[8] > 'I') return false;
  const Ziffernfolge d = ziffern(rest.substr(0, 7));
  if (d.size() != 7) return false;
  const int x = rest[8] - 'A' + 1;
  // The ninth character joins the sum with weight 9, A counting as 1. 1000000QA gives 8 + 9 = 17,
  // the value of Q.
  return (summe(d, {8, 7, 6, 5, 4, 3, 2}) + 9 * x) % 23 == irischerWert(rest[7]);
}

bool ItalienValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 11);
  if (d.empty()) return false;
  const int amt = 100 * d[7] + 10 * d[8] + d[9];
  // Digits eight to ten form an office number that must be in this list, whatever the check digit
  // says.
  if (!((amt >= 1 && amt <= 100) || amt == 120 || amt == 121 || amt == 888 || amt == 999)) {
    return false;
  }
  const int s = d[0] + d[2] + d[4] + d[6] + d[8] + luhnWert(d[1]) + luhnWert(d[3]) + luhnWert(d[5]) +
                luhnWert(d[7]) + luhnWert(d[9]);
  return zehnerErgaenzung(s) == d[10];
}

bool LitauenValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = ziffern(rest);
  if (d.size() == 9) {
    if (d[7] != 1) return false;
    const int r1 = summe(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
    const int r2 = summe(d, {3, 4, 5, 6, 7, 8, 9, 1}) % 11;
    // A remainder of 10 in r1 matches no digit, so then r2 alone can decide; there 10 counts as 0.
    return r1 == d[8] || r2 % 10 == d[8];
  }
  if (d.size() != 12 || d[10] != 1) return false;
  const int r1 = summe(d, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}) % 11;
  // The weights start again at 1 after 9, which is why the longer form needs its own lists.
  const int r2 = summe(d, {3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4}) % 11;
  return r1 == d[11] || r2 % 10 == d[11];
}

bool LuxemburgValidator::istGueltig(const std::string& rest) const {
  if (rest.size() != 8) return false;
  int64_t nummer = 0, pruef = 0;
  if (!teilAlsGanzzahl(rest, 0, 6, nummer) || !teilAlsGanzzahl(rest, 6, 2, pruef)) return false;
  // For 10000154, 100001 % 89 is 54. Check numbers above 88 cannot match.
  return pruef == nummer % 89;
}

bool LettlandValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 11);
  if (d.empty()) return false;
  // Legal person: check digit.
  const int r = summe(d, {9, 1, 4, 8, 3, 10, 2, 5, 7, 6}) % 11;
  // At most one comparison can hold: remainders up to 3 use 3 - r, those from 5 use 14 - r, so 7
  // expects 7. Remainder 4 has no digit. A failure goes on to the date test.
  if (r != 4 && (d[10] == 3 - r || d[10] == 14 - r)) return true;
  // Natural person: a birth date, no check digit.
  return istGueltigesDatum(rest.substr(0, 6), "ddMMyy");
}

bool MaltaValidator::istGueltig(const std::string& rest) const {
  if (rest.size() != 8) return false;
  const Ziffernfolge d = ziffern(rest.substr(0, 6));
  int64_t nummer = 0, pruef = 0;
  if (d.size() != 6 || !teilAlsGanzzahl(rest, 0, 6, nummer) || nummer <= 100000) return false;
  if (!teilAlsGanzzahl(rest, 6, 2, pruef)) return false;
  // The result lies between 1 and 37, so 00 never matches. 10000125 gives 37 - 12 = 25.
  return 37 - summe(d, {3, 4, 6, 7, 8, 9}) % 37 == pruef;
}

bool NiederlandeValidator::istGueltig(const std::string& rest) const {
  if (rest.size() != 12 || rest[9] != 'B') return false;
  const Ziffernfolge d = ziffern(rest.substr(0, 9));
  int64_t folge = 0;
  if (d.size() != 9 || !teilAlsGanzzahl(rest, 10, 2, folge) || folge == 0) return false;
  const int r = summe(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  // Remainder 10 has no digit, so such numbers are refused rather than mapped to 0.
  return r != 10 && r == d[8];
}

bool PolenValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 10);
  if (d.empty()) return false;
  const int r = summe(d, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
  return r != 10 && r == d[9];
}

bool PortugalValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 9);
  if (d.empty()) return false;
  const int r = summe(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  // Remainders 0 and 1 would give 11 and 10, so both expect 0.
  return d[8] == (r <= 1 ? 0 : 11 - r);
}

bool RumaenienValidator::istGueltig(const std::string& rest) const {
  if (rest.size() < 5 || rest.size() > 10) return false;
  // Zeros in front align shorter numbers with the weights from the right: 00019 gives 10 * 2 = 20,
  // whose remainder by 11 is 9. The length test above also keeps 10 - rest.size() from wrapping
  // around.
  const Ziffernfolge d = ziffern(std::string(10 - rest.size(), '0') + rest);
  if (d.size() != 10) return false;
  int r = (10 * summe(d, {7, 5, 3, 2, 1, 7, 5, 3, 2})) % 11;
  if (r == 10) r = 0;
  return r == d[9];
}

bool SchwedenValidator::istGueltig(const std::string& rest) const {
  if (rest.size() != 12) return false;
  const Ziffernfolge d = ziffern(rest.substr(0, 10));
  int64_t folge = 0;
  // The last two characters must be 01; the check digit is the tenth character.
  if (d.size() != 10 || !teilAlsGanzzahl(rest, 10, 2, folge) || folge != 1) return false;
  const int s = d[1] + d[3] + d[5] + d[7] + luhnWert(d[0]) + luhnWert(d[2]) + luhnWert(d[4]) +
                luhnWert(d[6]) + luhnWert(d[8]);
  return zehnerErgaenzung(s) == d[9];
}

bool SlowenienValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 8);
  if (d.empty() || d[0] == 0) return false;
  const int r = summe(d, {8, 7, 6, 5, 4, 3, 2}) % 11;
  // Remainder 0 is refused, unlike remainder 1, which expects 0.
  if (r == 0) return false;
  if (r == 1) return d[7] == 0;
  return 11 - r == d[7];
}

bool SlowakeiValidator::istGueltig(const std::string& rest) const {
  const Ziffernfolge d = zifferListe(rest, 10);
  if (d.empty()) return false;
  const int dritte = d[2];
  if (!(dritte == 2 || dritte == 3 || dritte == 4 || dritte == 7 || dritte == 8 || dritte == 9)) {
    return false;
  }
  int64_t zahl = 0;
  // There is no separate check digit, as the whole number must be divisible by 11. The lower bound
  // refuses a leading zero.
  return alsGanzzahl(rest, zahl) && zahl >= 1000000000 && zahl % 11 == 0;
}

UstIdNrValidatorRegistry::UstIdNrValidatorRegistry() {
  // The prefix is read and the plain pointer stored before v is moved away. The move passes on
  // ownership without relocating the validator, so the pointer in the table stays valid.
  const auto add = [this](std::unique_ptr<IUstIdNrValidator> v) {
    const std::string kuerzel = v->getLaenderkuerzel();
    if (kuerzel.size() == 2 && istGrossbuchstabe(kuerzel[0]) && istGrossbuchstabe(kuerzel[1]))
      nachBuchstaben_[kuerzel[0] - 'A'][kuerzel[1] - 'A'] = v.get();
    // Prefixes must be distinct: emplace keeps an existing entry, so a second validator with the
    // same prefix would be destroyed while the letter table still pointed to it.
    validatoren_.emplace(kuerzel, std::move(v));
  };
  add(std::make_unique<AustriaValidator>());
  add(std::make_unique<BelgienValidator>());
  add(std::make_unique<BritannienValidator>());
  add(std::make_unique<BulgarienValidator>());
  add(std::make_unique<DaenemarkValidator>());
  add(std::make_unique<DeutschlandValidator>());
  add(std::make_unique<EstlandValidator>());
  add(std::make_unique<FinnlandValidator>());
  add(std::make_unique<FrankreichValidator>());
  add(std::make_unique<GriechenlandValidator>());
  add(std::make_unique<IrlandValidator>());
  add(std::make_unique<ItalienValidator>());
  add(std::make_unique<KroatienValidator>());
  add(std::make_unique<LettlandValidator>());
  add(std::make_unique<LitauenValidator>());
  add(std::make_unique<LuxemburgValidator>());
  add(std::make_unique<MaltaValidator>());
  add(std::make_unique<NiederlandeValidator>());
  add(std::make_unique<PolenValidator>());
  add(std::make_unique<PortugalValidator>());
  add(std::make_unique<RumaenienValidator>());
  add(std::make_unique<SchwedenValidator>());
  add(std::make_unique<SlowakeiValidator>());
  add(std::make_unique<SlowenienValidator>());
  add(std::make_unique<SpanienValidator>());
  add(std::make_unique<TschechienValidator>());
  add(std::make_unique<UngarnValidator>());
  add(std::make_unique<ZypernValidator>());
}

UstIdNrValidatorRegistry::~UstIdNrValidatorRegistry() { validatoren_.clear(); }

const IUstIdNrValidator* UstIdNrValidatorRegistry::find(const std::string& prefix) const {
  // Two capital letters are answered from the table alone, where an unused cell is null. The test
  // also keeps both indexes within 0 to 25. Other texts go to the map, which compares exactly, so
  // "at" finds nothing.
  if (prefix.size() == 2 && istGrossbuchstabe(prefix[0]) && istGrossbuchstabe(prefix[1]))
    return nachBuchstaben_[prefix[0] - 'A'][prefix[1] - 'A'];
  const auto it = validatoren_.find(prefix);
  return it == validatoren_.end() ? nullptr : it->second.get();
}

const UstIdNrValidatorRegistry& getUstIdNrValidators() {
  // Lives until static destruction, so pointers handed out by find remain valid while the program
  // runs normally.
  static const UstIdNrValidatorRegistry registry;
  return registry;
}

const IUstIdNrValidator* findUstIdNrValidator(const std::string& prefix) {
  return getUstIdNrValidators().find(prefix);
}

}  // namespace briselrules_35_0
