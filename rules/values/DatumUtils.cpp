/*
 * Reads date texts against patterns of day, month, year and a separator, and builds parsing,
 * validity checks, conversion, range overlap and sort keys on top. Most reads go through
 * liesTeile: it fetches a prepared reader for the pattern, matches by position or else by regular
 * expression, and assigns the digit groups to parts in pattern order. Readers live in a
 * process-wide map behind a mutex, and each thread keeps pointers into it, so entries must never
 * be removed. Callers differ in how they report failure: liesDatum throws, the versuche functions
 * return false, and parseDate returns not-a-date for impossible parts.
 */
#include "rules/values/DatumUtils.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "rules/values/AktuellesJahr.h"
#include "rules/values/DateSentinels.h"
#include "rules/values/Pattern.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

namespace greg = boost::gregorian;

// Indexed by month. Entry 0 is a limit that no two-digit day exceeds, and February stands without
// its leap day, which the users of the table add.
const int kTageImMonat[13] = {9999, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// 2000 and 2016 are leap years, 1900 is not.
bool istSchaltjahr(int jahr) { return jahr % 400 == 0 || (jahr % 4 == 0 && jahr % 100 != 0); }

bool nurZiffern(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int alsZahl(const std::string& ziffern) {
  int n = 0;
  for (char c : ziffern) {
    n = n * 10 + (c - '0');
    // Stopping here also keeps the next multiplication far from an int overflow, however long the
    // text is.
    if (n > 0xFFFF) return -1;  // does not fit 16 bits
  }
  return n;
}

// Pattern letters in the order the pattern names them ("d", "M", "y" once each).
std::vector<char> teilReihenfolge(const std::string& muster) {
  std::vector<std::pair<std::size_t, char>> pos;
  const std::size_t d = muster.find('d'), m = muster.find('M'), y = muster.find(kJahresMuster);
  if (d != std::string::npos) pos.emplace_back(d, 'd');
  if (m != std::string::npos) pos.emplace_back(m, 'M');
  if (y != std::string::npos) pos.emplace_back(y, 'y');
  // Pairs sort by position first, so "yyyy/MM/dd" gives y, M, d whatever the order of the searches
  // above.
  std::sort(pos.begin(), pos.end());
  std::vector<char> teile;
  for (const auto& p : pos) teile.push_back(p.second);
  return teile;
}

// Parts that were not read keep these defaults, so "07.2015" under "MM.yyyy" still makes a full
// date, 1 July 2015. The flags tell a read part from a default.
struct Teile {
  int tag = 1, monat = 1, jahr = 1970;
  bool hatTag = false, hatMonat = false, hatJahr = false;
};

Teile teileAus(const std::vector<std::pair<char, int>>& liste) {
  Teile t;
  for (const auto& p : liste) {
    if (p.first == 'd') t.tag = p.second, t.hatTag = true;
    if (p.first == 'M') t.monat = p.second, t.hatMonat = true;
    if (p.first == 'y') t.jahr = p.second, t.hatJahr = true;
  }
  return t;
}

std::string zweistellig(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

const std::string& unbekanntText(const DatumTeil& teil) {
  // Static, because the function returns a reference. Month and day share the day's text.
  static const std::string jahr = kDatumTeilJahr.unbekannt, rest = kDatumTeilTag.unbekannt;
  return teil.musterBuchstabe == 'y' ? jahr : rest;
}

// Start and end (exclusive) of the characters of one part in a pattern
// without separator.
bool spanne(const std::string& muster, char buchstabe, std::size_t& von, std::size_t& bis) {
  von = muster.find(buchstabe);
  if (von == std::string::npos) return false;
  // Takes everything from the first to the last occurrence, so the letters of a part must stand
  // together.
  bis = muster.rfind(buchstabe) + 1;
  return true;
}

int stueckIndex(const std::vector<std::string>& musterStuecke, char buchstabe) {
  for (std::size_t i = 0; i < musterStuecke.size(); ++i)
    if (musterStuecke[i].find(buchstabe) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// With a separator the part is found by its index, so widths may differ: the month of "5.7.2015"
// under "dd.MM.yyyy" is "7". Without one it is found by position: the month of "20150705" under
// "yyyyMMdd" is "07". A missing part gives an empty string.
std::string stueck(const std::string& wert, const std::string& muster, char buchstabe) {
  const std::string sep = musterTrenner(muster);
  if (!sep.empty()) {
    const int i = stueckIndex(split(muster, sep[0]), buchstabe);
    const std::vector<std::string> werte = split(wert, sep[0]);
    return i < 0 || static_cast<std::size_t>(i) >= werte.size() ? std::string() : werte[i];
  }
  std::size_t von = 0, bis = 0;
  // substr throws when the start lies beyond the end, so a value that is too short is caught
  // first.
  if (!spanne(muster, buchstabe, von, bis) || von >= wert.size()) return std::string();
  return wert.substr(von, bis - von);
}

}  // namespace

std::string teilBekanntArtName(std::int32_t art) {
  switch (art) {
    case kBekannt:
      return "Bekannt";
    case kTagOptional:
      return "TagOptional";
    case kMonatOptional:
      return "MonatOptional";
    case kJahrOptional:
      return "JahrOptional";
    default:
      throw std::runtime_error("Unbekannte Art der Teilbekanntheit: '" + std::to_string(art));
  }
}

int tageImMonat(int monat, int jahr) {
  // Month 0 is let through and gets the table's 9999. Any other month outside the table gives 0,
  // which rules out every day from 1 up.
  if (monat < 0 || monat > 12) return 0;
  return monat == 2 && istSchaltjahr(jahr) ? 29 : kTageImMonat[monat];
}

greg::date ungueltigesDatum() { return greg::date(boost::date_time::not_a_date_time); }

greg::date makeDate(int tag, int monat, int jahr) {
  // The calendar holds the years 1400 to 9999 only.
  if (tag < 1 || tag > 31 || monat < 1 || monat > 12 || jahr < 1400 || jahr > 9999) return ungueltigesDatum();
  // The date constructor throws for a day such as 31 April, so it is sorted out beforehand and
  // reported as not-a-date.
  if (tag > tageImMonat(monat, jahr)) return ungueltigesDatum();
  return greg::date(static_cast<unsigned short>(jahr), static_cast<unsigned short>(monat),
                    static_cast<unsigned short>(tag));
}

std::string musterTrenner(const std::string& muster) {
  // The first character that is no pattern letter is taken as the separator for the whole pattern;
  // "ddMMyyyy" has none.
  for (char c : muster)
    if (c != 'd' && c != 'M' && c != 'y') return std::string(1, c);
  return std::string();
}

bool hatTeil(const std::string& muster, const DatumTeil& teil) {
  return muster.find(teil.musterBuchstabe) != std::string::npos;
}

bool istOhneJahr(const std::string& muster) {
  return !hatTeil(muster, kDatumTeilJahr) && hatTeil(muster, kDatumTeilTag) &&
         hatTeil(muster, kDatumTeilMonat);
}

std::string haengeAn(const std::string& text, const std::string& sep, const std::string& add) {
  // Avoids a doubled separator: "05.07." and "05.07" both become "05.07.2015".
  if (!sep.empty() && endsWith(text, sep)) return text + add;
  return text + sep + add;
}

DatumsStuecke stueckeVon(const std::string& wert, const std::string& muster) {
  return {stueck(wert, muster, 'd'), stueck(wert, muster, 'M'), stueck(wert, muster, 'y')};
}

std::string ersetzeStueck(const std::string& wert, const std::string& muster, const DatumTeil& teil,
                          const std::string& neu) {
  const std::string sep = musterTrenner(muster);
  if (!sep.empty()) {
    const int i = stueckIndex(split(muster, sep[0]), teil.musterBuchstabe);
    std::vector<std::string> werte = split(wert, sep[0]);
    if (i < 0 || static_cast<std::size_t>(i) >= werte.size()) return wert;
    werte[i] = neu;
    return join(werte, sep[0]);
  }
  std::size_t von = 0, bis = 0;
  // Replaces only a part that is completely there; otherwise the value comes back unchanged. The
  // new text may have another length than the old one.
  if (!spanne(muster, teil.musterBuchstabe, von, bis) || bis > wert.size()) return wert;
  return wert.substr(0, von) + neu + wert.substr(bis);
}

// Returns 0 when the combination is allowed, otherwise an error number. A single "0" is an error
// in its own right, while "00" and "0000" mark an unknown part. The first matching test wins, so
// the order of the tests decides which number is returned when several apply.
int teilBekanntFehlerId(std::int32_t art, const std::string& t, const std::string& m, const std::string& j) {
  const bool mLeer = m == "00" || m == "0";
  switch (art) {
    case kBekannt:
      return 0;
    case kTagOptional:
      if (t == "0") return 60;
      if (m == "0") return 54;
      if (m == "00") return 53;
      if (j == "0000") return 55;
      return 0;
    case kMonatOptional:
      if (t == "0") return m == "00" ? 61 : 60;
      if (m == "0") return t == "00" ? 59 : 57;
      // A known day needs a known month: "05", "00" gives 56, while "00", "00" with year "2015" is
      // allowed.
      if (m == "00" && t != "00") return 56;
      if (j == "0000") return 55;
      return 0;
    case kJahrOptional:
      // An unknown year requires day and month to be unknown too: "00", "07", "0000" gives 58,
      // "00", "00", "0000" passes.
      if (j == "0000") {
        if (!mLeer) return 58;
        if (t != "00" && t != "0") return 58;
        if (t == "0") return 61;
      }
      if (t == "0") return mLeer ? 61 : 60;
      if (m == "0") return t == "00" ? (j == "0000" ? 62 : 59) : 57;
      if (m == "00" && t != "00") return 56;
      return 0;
    default:
      throw std::runtime_error("Unbekannte Art der Teilbekanntheit: '" + std::to_string(art));
  }
}

namespace {

// The compiled reading of one pattern: its separator, its order of parts and
// its regular expression. Built once per pattern text.
struct DatumsLeser {
  std::string trenner;
  std::vector<char> reihenfolge;
  // Not owned. Readers are never freed, so the pattern must stay alive just as long.
  const Pattern* pattern;
  // A pattern of the two-digit "dd" and "MM", "yyyy" and separators only
  // compiles to an expression of fixed width without alternatives: one
  // character class per position. Such a pattern is read by position
  // (festeForm), the expression is the answer for anything else.
  std::string festeForm;  // per position 'd', 'M', 'y' (digit of the part) or 's' (separator)
  bool fest = false;
};

// The positions of a pattern of fixed width, or "" when it has another piece.
std::string festeFormVon(const std::string& muster, const std::string& sep) {
  std::string form;
  bool gesehen[3] = {false, false, false};
  for (std::size_t i = 0; i < muster.size();) {
    const char c = muster[i];
    // Measures the run of equal characters, so each part is judged as a whole.
    std::size_t n = 1;
    while (i + n < muster.size() && muster[i + n] == c) ++n;
    const int teil = c == 'd' ? 0 : (c == 'M' ? 1 : (c == 'y' ? 2 : -1));
    if (teil < 0) {
      if (sep.empty() || c != sep[0]) return std::string();
      form.append(n, 's');
    } else {
      // Refuses a second run of the same letter and other widths than 2 for day and month and 4
      // for the year. "d.M.yyyy" therefore has no fixed form and is left to the expression.
      if (gesehen[teil] || n != (teil == 2 ? 4u : 2u)) return std::string();
      gesehen[teil] = true;
      form.append(n, c);
    }
    i += n;
  }
  return form;
}

// The class of one position of a fixed-width pattern: "([0-3][0-9])",
// "([0-1][0-9])", "([0-9]{4})" or "(.)".
bool passtAnStelle(char art, std::size_t stelleImTeil, char c) {
  const bool ziffer = c >= '0' && c <= '9';
  switch (art) {
    case 'd':
      return stelleImTeil == 0 ? c >= '0' && c <= '3' : ziffer;
    case 'M':
      return stelleImTeil == 0 ? c >= '0' && c <= '1' : ziffer;
    case 'y':
      return ziffer;
    default:
      return true;  // the caller keeps line breaks and non-ASCII bytes away
  }
}

const DatumsLeser& gemeinsamerDatumsLeser(const std::string& muster) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::unique_ptr<const DatumsLeser>> leser;
  // Held while a new reader is built, so each pattern is built once. The returned reference
  // outlives the lock, because the map owns readers through pointers and drops none.
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = leser.find(muster);
  if (it != leser.end()) return *it->second;
  const std::string sep = musterTrenner(muster);
  // The separator has to go first: the classes inserted below contain "-", which a later
  // replacement of that separator would destroy. "(.)" takes any character; liesTeile compares it
  // with the real separator afterwards.
  std::string regex = sep.empty() ? muster : replaceAll(muster, sep, "(.)");
  // Double letters before single ones, otherwise "MM" would turn into two separate month groups.
  // "dd.MM" ends up as "([0-3][0-9])(.)([0-1][0-9])".
  regex = replaceAll(regex, "MM", "([0-1][0-9])");
  regex = replaceAll(regex, "M", "([0-1]?[0-9])");
  regex = replaceAll(regex, "dd", "([0-3][0-9])");
  regex = replaceAll(regex, "d", "([0-3]?[0-9])");
  regex = replaceAll(regex, kJahresMuster, "([0-9]{4})");
  const std::string festeForm = festeFormVon(muster, sep);
  auto neu = std::make_unique<const DatumsLeser>(DatumsLeser{
      sep, teilReihenfolge(muster), &getCachedPattern(regex, false), festeForm, !festeForm.empty()});
  return *leser.emplace(muster, std::move(neu)).first->second;
}

// Byte-wise equality of a short text, in place: patterns and separators are
// a few characters, too few for a call of the library's comparison.
bool gleich(const std::string& text, const char* s, std::size_t n) {
  if (text.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (text[i] != s[i]) return false;
  return true;
}

// Readers never go away, so each thread keeps its own index of the patterns
// it has read and finds a known one without the lock; the pattern read last
// is compared first.
const DatumsLeser& datumsLeser(const std::string& muster) {
  thread_local std::unordered_map<std::string, const DatumsLeser*> bekannt;
  thread_local const std::string* letztesMuster = nullptr;
  thread_local const DatumsLeser* letzterLeser = nullptr;
  if (letztesMuster != nullptr && gleich(*letztesMuster, muster.data(), muster.size())) return *letzterLeser;
  auto it = bekannt.find(muster);
  // Only the first use of a pattern in a thread reaches the shared map and its lock.
  if (it == bekannt.end()) it = bekannt.emplace(muster, &gemeinsamerDatumsLeser(muster)).first;
  letztesMuster = &it->first;  // keys of the map stay where they are
  letzterLeser = it->second;
  return *letzterLeser;
}

// The parts of one reading in the pattern's order; a pattern has each of
// "d", "M" and "y" at most once.
struct GeleseneTeile {
  // Three places suffice, because liesTeile stops at the length of the reader's order before it
  // writes.
  std::pair<char, int> teil[3];
  std::size_t anzahl = 0;
};

bool nurZiffern(const char* s, std::size_t n) {
  if (n == 0) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

int alsZahl(const char* s, std::size_t n) {
  int wert = 0;
  for (std::size_t i = 0; i < n; ++i) {
    wert = wert * 10 + (s[i] - '0');
    if (wert > 0xFFFF) return -1;  // does not fit 16 bits
  }
  return wert;
}

// Steps 1 to 3 of reading without allocating: false where liesDatumsTeile
// gives an empty list.
// The groups of a match as [von, bis) offsets; a pattern has at most one
// group per character. Left uninitialised: only the first anzahl are read.
class Gruppen {
 public:
  explicit Gruppen(std::size_t platz) {
    if (platz > kPlatz) extra_.resize(2 * platz);
  }
  void add(std::size_t von, std::size_t bis) {
    std::size_t* d = daten();
    d[2 * anzahl_] = von;
    d[2 * anzahl_ + 1] = bis;
    ++anzahl_;
  }
  // Also needed after an undecided fixed match, which may already have added groups. Nothing has
  // to be copied when the storage changes, because the count starts again at 0.
  void clear(std::size_t platz) {
    anzahl_ = 0;
    if (platz > kPlatz && extra_.size() < 2 * platz) extra_.resize(2 * platz);
  }
  std::size_t anzahl() const { return anzahl_; }
  std::size_t von(std::size_t g) const { return daten()[2 * g]; }
  std::size_t bis(std::size_t g) const { return daten()[2 * g + 1]; }

 private:
  static constexpr std::size_t kPlatz = 16;
  // A non-empty vector means that it is the storage in use; both versions must decide alike.
  std::size_t* daten() { return extra_.empty() ? feld_ : extra_.data(); }
  const std::size_t* daten() const { return extra_.empty() ? feld_ : extra_.data(); }
  std::size_t feld_[2 * kPlatz];
  std::vector<std::size_t> extra_;
  std::size_t anzahl_ = 0;
};

// kNein is final, while kUnentschieden hands the decision to the regular expression.
enum class Treffer { kJa, kNein, kUnentschieden };

// The match of a fixed-width pattern position by position. Undecided for a
// byte that PCRE2's "." may take as a line break, or a non-ASCII byte.
Treffer festerTreffer(const std::string& text, const std::string& form, Gruppen& gruppen) {
  if (text.size() != form.size()) return Treffer::kNein;
  for (std::size_t i = 0; i < form.size();) {
    const char art = form[i];
    const std::size_t breite = art == 's' ? 1 : (art == 'y' ? 4 : 2);
    for (std::size_t k = 0; k < breite; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      // Tested before the position's class, which accepts everything in a separator's place.
      if (art == 's' && (c < 0x20 || c > 0x7E)) return Treffer::kUnentschieden;
      if (!passtAnStelle(art, k, static_cast<char>(c))) return Treffer::kNein;
    }
    // "05.07.2015" gives the groups [0,2), [2,3), [3,5), [5,6) and [6,10).
    gruppen.add(i, i + breite);
    i += breite;
  }
  return Treffer::kJa;
}

bool liesTeile(const std::string& text, const std::string& muster, GeleseneTeile& teile) {
  const DatumsLeser& leser = datumsLeser(muster);
  Gruppen gruppen(leser.festeForm.size());
  // Patterns without a fixed form start as undecided and so take the path through the expression.
  const Treffer fest = leser.fest ? festerTreffer(text, leser.festeForm, gruppen) : Treffer::kUnentschieden;
  if (fest == Treffer::kNein) return false;
  if (fest == Treffer::kUnentschieden) {
    Matcher m(text, *leser.pattern);
    if (!m.matches()) return false;
    gruppen.clear(static_cast<std::size_t>(m.groupCount()));
    for (int g = 1; g < m.groupCount(); ++g) {
      std::size_t von = 0, bis = 0;
      if (!m.groupRange(g, von, bis)) von = bis = 0;  // a group that took no part reads as ""
      gruppen.add(von, bis);
    }
  }
  for (std::size_t g = 0; g < gruppen.anzahl(); ++g) {
    const char* s = text.data() + gruppen.von(g);
    const std::size_t n = gruppen.bis(g) - gruppen.von(g);
    // Each digit group takes the next letter of the order, and any other group must equal the
    // separator. "05.07.2015" gives d 5, M 7, y 2015.
    if (nurZiffern(s, n)) {
      // In "05107" under "dd.MM" the "1" would be taken for the month and "07" would find no
      // letter left, so the text is refused.
      const int zahl = alsZahl(s, n);
      // A digit in a separator's place would shift the parts: unreadable.
      if (zahl < 0 || teile.anzahl >= leser.reihenfolge.size()) return false;
      teile.teil[teile.anzahl] = {leser.reihenfolge[teile.anzahl], zahl};
      ++teile.anzahl;
    } else if (!gleich(leser.trenner, s, n)) {
      return false;  // "Unbekanntes Zeichen im Datums-string entdeckt"
    }
  }
  return teile.anzahl > 0;
}

Teile teileAus(const GeleseneTeile& gelesen) {
  Teile t;
  for (std::size_t i = 0; i < gelesen.anzahl; ++i) {
    const auto& p = gelesen.teil[i];
    if (p.first == 'd') t.tag = p.second, t.hatTag = true;
    if (p.first == 'M') t.monat = p.second, t.hatMonat = true;
    if (p.first == 'y') t.jahr = p.second, t.hatJahr = true;
  }
  return t;
}

// Separates a text that does not fit the pattern from one that fits but names no real date, since
// liesDatum words its exception differently for the two.
enum class Lesung { kGueltig, kKeineTeile, kUngueltig };

Lesung liesTeile(const std::string& text, const std::string& muster, Teile& t) {
  GeleseneTeile gelesen;
  if (!liesTeile(text, muster, gelesen)) return Lesung::kKeineTeile;
  t = teileAus(gelesen);
  // The month is tested before it is used to look up the days. Missing parts count with their
  // defaults, so "29.02" without a year is refused because 1970 is no leap year; callers that want
  // it accepted append a year first.
  const bool gueltig = (!t.hatMonat || (t.monat >= 1 && t.monat <= 12)) &&
                       (!t.hatJahr || (t.jahr >= 1400 && t.jahr <= 9999)) &&
                       (!t.hatTag || (t.tag >= 1 && t.tag <= tageImMonat(t.monat, t.jahr)));
  return gueltig ? Lesung::kGueltig : Lesung::kUngueltig;
}

// Writes datum only for a valid reading; otherwise the caller's value stays as it was.
Lesung lies(const std::string& text, const std::string& muster, greg::date& datum) {
  Teile t;
  const Lesung lesung = liesTeile(text, muster, t);
  if (lesung == Lesung::kGueltig)
    datum = greg::date(static_cast<unsigned short>(t.jahr), static_cast<unsigned short>(t.monat),
                       static_cast<unsigned short>(t.tag));
  return lesung;
}

}  // namespace

// Does no calendar check: "39.19.2015" comes back as 39, 19 and 2015. A text that does not fit
// gives an empty list.
std::vector<std::pair<char, int>> liesDatumsTeile(const std::string& text, const std::string& muster) {
  GeleseneTeile gelesen;
  if (!liesTeile(text, muster, gelesen)) return {};
  return std::vector<std::pair<char, int>>(gelesen.teil, gelesen.teil + gelesen.anzahl);
}

greg::date liesDatum(const std::string& text, const std::string& muster) {
  greg::date datum;
  switch (lies(text, muster, datum)) {
    case Lesung::kKeineTeile:
      throw std::runtime_error(R"(ParserFehler - es konnte keine "datumPartsList" aufgebaut werden.)");
    case Lesung::kUngueltig:
      throw std::runtime_error("ParserFehler - Die einzelnen Werte fuer Tag, Monat und Jahr sind ungueltig.");
    case Lesung::kGueltig:
      break;
  }
  return datum;
}

bool versucheLiesDatum(const std::string& text, const std::string& muster, greg::date& datum) {
  return lies(text, muster, datum) == Lesung::kGueltig;
}

bool versucheLiesJahr(const std::string& text, const std::string& muster, int& jahr) {
  Teile t;
  if (liesTeile(text, muster, t) != Lesung::kGueltig) return false;
  // For a pattern without a year this is the default 1970.
  jahr = t.jahr;
  return true;
}

namespace {

// Expects a text that fits the pattern, because parts that were not read silently take their
// defaults. Parts that were read but form no real date give not-a-date.
greg::date liesOhnePruefung(const std::string& text, const std::string& muster) {
  const Teile t = teileAus(liesDatumsTeile(text, muster));
  return makeDate(t.tag, t.monat, t.jahr);
}

}  // namespace

greg::date parseDate(const std::string& text, const std::string& muster, int jahr) {
  if (!hatTeil(muster, kDatumTeilJahr)) {
    const std::string sep = musterTrenner(muster);
    return liesOhnePruefung(haengeAn(text, sep, std::to_string(jahr)), haengeAn(muster, sep, kJahresMuster));
  }
  return liesOhnePruefung(text, muster);
}

greg::date parseDate(const std::string& text, const std::string& muster, const greg::date& bereichsende,
                     int jahr) {
  // The date passed in is only a tag: the first sentinel marks the start of a range, anything else
  // its end. Missing parts are then filled with the earliest or the latest value.
  const bool anfang = istBereichsanfang(bereichsende);
  const std::string sep = musterTrenner(muster);
  std::string t = text, m = muster;
  // Year, month and day are completed in this order, because the last day of a month depends on
  // the other two.
  if (!hatTeil(m, kDatumTeilJahr)) {
    t = haengeAn(t, sep, std::to_string(jahr));
    m = haengeAn(m, sep, kJahresMuster);
  }
  if (!hatTeil(m, kDatumTeilMonat)) {
    m = "MM" + sep + m;
    t = (anfang ? "01" : "12") + sep + t;
  }
  if (!hatTeil(m, kDatumTeilTag)) {
    std::string tag = "01";
    if (!anfang) {
      // Reads the first of the month to find its last day: "02.2016" as a range end becomes
      // "01.02.2016" and then "29.02.2016".
      const greg::date ersterTag = liesOhnePruefung("01" + sep + t, "dd" + sep + m);
      // If the month itself is impossible, "01" stays and the final reading returns not-a-date.
      if (!ersterTag.is_special()) tag = std::to_string(ersterTag.end_of_month().day().as_number());
    }
    m = "dd" + sep + m;
    t = tag + sep + t;
  }
  return liesOhnePruefung(t, m);
}

std::string formatPartiallyKnownDate(const std::string& text, const std::string& muster,
                                     const greg::date& bereichsende) {
  const bool anfang = istBereichsanfang(bereichsende);
  std::string t = text;
  const DatumsStuecke s = stueckeVon(t, muster);
  // The month comes first because the last day depends on it: as a range end "00.00.2015" becomes
  // "31.12.2015", as a start "01.01.2015".
  if (s.monat == "00") t = ersetzeStueck(t, muster, kDatumTeilMonat, anfang ? "01" : "12");
  if (s.tag == "00") {
    t = ersetzeStueck(t, muster, kDatumTeilTag, "01");
    if (!anfang) {
      const Teile teile = teileAus(liesDatumsTeile(t, muster));
      // The parts were read without a calendar check, so the month is forced into 1 to 12 before
      // the lookup.
      const int letzter = tageImMonat(std::min(std::max(teile.monat, 1), 12), teile.jahr);
      t = ersetzeStueck(t, muster, kDatumTeilTag, zweistellig(letzter));
    }
  }
  return t;
}

const greg::date& selectDateConstant(bool anfang) { return anfang ? kSentinelDay0 : kSentinelDay1; }

bool istBereichsanfang(const greg::date& bereichsende) { return bereichsende == kSentinelDay0; }

// Reads by position, independently of the cached readers. Only the total length and the characters
// in the places of the parts count.
bool istGueltigesDatum(const std::string& text, const std::string& format) {
  if (text.size() != format.size()) return false;
  const std::size_t posTag = format.find("dd"), posMonat = format.find("MM");
  std::size_t posJahr = format.find(kJahresMuster), laengeJahr = 4;
  if (posJahr == std::string::npos) posJahr = format.find("yy"), laengeJahr = 2;
  const bool hatTag = posTag != std::string::npos, hatMonat = posMonat != std::string::npos,
             hatJahr = posJahr != std::string::npos;
  if (!hatTag && !hatMonat && !hatJahr) return false;

  auto lies = [&](std::size_t pos, std::size_t laenge, int& wert) {
    std::string s = text.substr(pos, laenge);
    bool negativ = false;
    // A sign is accepted: "+5" reads as 5, while "-5" becomes negative and fails the range tests
    // for day and month.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) negativ = s[0] == '-', s.erase(0, 1);
    if (!nurZiffern(s)) return false;
    wert = negativ ? -alsZahl(s) : alsZahl(s);
    return true;
  };
  int tag = 0, monat = 0, jahr = 0;
  if (hatTag && !lies(posTag, 2, tag)) return false;
  if (hatMonat && !lies(posMonat, 2, monat)) return false;
  if (hatJahr && !lies(posJahr, laengeJahr, jahr)) return false;
  if (hatJahr && laengeJahr == 2) {
    const int heute = aktuellesJahr();
    // Puts a two-digit year into the current century unless that lies in the future. If the
    // current year is 2015, "14" becomes 2014 and "16" becomes 1916.
    jahr += heute / 100 * 100;
    if (jahr > heute) jahr -= 100;
  }
  if (hatMonat && (monat < 1 || monat > 12)) return false;
  // Month and year alone are enough, but a day without a month cannot be checked and is refused.
  if (!hatTag) return true;
  if (!hatMonat) return false;
  // Without a year February has 28 days, so 29 February is refused.
  const int tage = monat == 2 ? (hatJahr && istSchaltjahr(jahr) ? 29 : 28) : kTageImMonat[monat];
  return tag >= 1 && tag <= tage;
}

bool istJahrUnbekannt(const std::string& text, const std::string& muster) {
  return stueckeVon(text, muster).jahr == kDatumTeilJahr.unbekannt;
}

DatumBereich::DatumBereich(const greg::date& anfang, const greg::date& ende) : anfang_(anfang), ende_(ende) {
  // The sentinel dates pass this test, so a range with an open end can be built.
  if (anfang.is_not_a_date() || ende.is_not_a_date())
    throw std::runtime_error(
        "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
}

bool DatumBereich::ueberschneidet(const DatumBereich& other) const {
  // Both ends belong to the range, so two ranges that share a single day overlap.
  return anfang_ <= other.ende_ && other.anfang_ <= ende_;
}

bool DatumBereich::ueberschneidetEinen(const std::vector<DatumBereich>& bereiche) const {
  return std::any_of(bereiche.begin(), bereiche.end(),
                     [&](const DatumBereich& b) { return ueberschneidet(b); });
}

// Replaces unknown parts by real values, reads and checks the date, writes it in the target
// pattern and puts the unknown marks back. With "00" as the mark, "00.07.2015" passes as
// "01.07.2015" and "2015/07/01" and ends as "2015/07/00".
std::string konvertiereDatumsText(const std::string& text, const std::string& vonMuster,
                                  const std::string& nachMuster, std::int32_t art, int jahr) {
  std::string t = text, von = vonMuster;
  std::vector<const DatumTeil*> unbekannt;
  if (art != kBekannt) {
    const DatumsStuecke s = stueckeVon(t, von);
    const struct {
      const DatumTeil* teil;
      const std::string* stueck;
      const char* ersatz;
    } ersetzungen[] = {{&kDatumTeilTag, &s.tag, "01"},
                       {&kDatumTeilMonat, &s.monat, "01"},
                       {&kDatumTeilJahr, &s.jahr, "2000"}};
    // The substitutes must not make a valid rest invalid: day 1 exists in every month, and 2000 is
    // a leap year, so 29 February with an unknown year is accepted.
    for (const auto& e : ersetzungen) {
      if (*e.stueck != e.teil->unbekannt) continue;
      t = ersetzeStueck(t, von, *e.teil, e.ersatz);
      unbekannt.push_back(e.teil);
    }
  }
  const std::string sep = musterTrenner(von);
  // Text and pattern must agree on a closing separator or they would not match; whichever lacks it
  // gets it. "05.07." under "dd.MM" is read with "dd.MM.".
  if (!sep.empty()) {
    if (endsWith(t, sep) && !endsWith(von, sep))
      von += sep;
    else if (endsWith(von, sep) && !endsWith(t, sep))
      t += sep;
  }
  // The added year serves the existence check: "29.02." passes with 2016 and throws with 2015.
  if (istOhneJahr(von)) {
    t = haengeAn(t, sep, std::to_string(jahr));
    von = haengeAn(von, sep, kJahresMuster);
  }
  const Teile teile = teileAus(liesDatumsTeile(t, von));
  if (makeDate(teile.tag, teile.monat, teile.jahr).is_not_a_date())
    throw UngueltigesDatumException("Das Datum '" + text + "' existiert nicht (Format: " + vonMuster + ").");

  const std::string nachSep = musterTrenner(nachMuster);
  std::vector<std::string> stuecke;
  // Day and month are written with two digits even if the target pattern has a single letter.
  for (char teil : teilReihenfolge(nachMuster)) {
    if (teil == 'd') stuecke.push_back(zweistellig(teile.tag));
    if (teil == 'M') stuecke.push_back(zweistellig(teile.monat));
    if (teil == 'y') stuecke.push_back(std::to_string(teile.jahr));
  }
  std::string ergebnis = join(stuecke, nachSep);
  // join puts separators only between the parts, so a closing one in the target pattern is added
  // here.
  if (!nachSep.empty() && endsWith(nachMuster, nachSep)) ergebnis += nachSep;
  // Comes last, because the marks are no real values and would not pass the check above.
  for (const DatumTeil* teil : unbekannt)
    ergebnis = ersetzeStueck(ergebnis, nachMuster, *teil, unbekanntText(*teil));
  return ergebnis;
}

// Counts milliseconds from 1 January 1400. Unknown parts take late values, so such a date sorts
// behind the known dates of the same period. Parts missing from the pattern count as unknown too.
std::int64_t sortierSchluessel(const std::string& wert, const std::string& muster) {
  const DatumsStuecke s = stueckeVon(wert, muster);
  int unbekannt = 0;
  auto wertVon = [&](const std::string& stueck, bool imMuster, int ersatz, int max) {
    const int n = imMuster && nurZiffern(stueck) ? alsZahl(stueck) : 0;
    // Zero, text that is no number, numbers too large to read and values above the maximum are all
    // treated as unknown.
    if (n <= 0 || n > max) {
      ++unbekannt;
      return ersatz;
    }
    return n;
  };
  // Years before 1400 are raised to it, because the date type begins there and would throw.
  const int jahr = std::max(1400, wertVon(s.jahr, hatTeil(muster, kDatumTeilJahr), 4000, 9999));
  const int monat = wertVon(s.monat, hatTeil(muster, kDatumTeilMonat), 12, 12);
  const int letzter = tageImMonat(monat, jahr);
  // Limits the day to the month's length, so "31.02.2015" sorts as 28 February instead of
  // throwing.
  const int tag = std::min(wertVon(s.tag, hatTeil(muster, kDatumTeilTag), letzter, 31), letzter);
  const std::int64_t tage = (greg::date(static_cast<unsigned short>(jahr), static_cast<unsigned short>(monat),
                                        static_cast<unsigned short>(tag)) -
                             greg::date(1400, 1, 1))
                                .days();
  const std::int64_t tagMs = 24LL * 60 * 60 * 1000;
  // More unknown parts sort later within one day: "31.12.2015" adds 0, "00.12.2015" adds 86399997
  // and "00.00.2015" adds 86399998. The sum stays below a full day, so it never reaches the next
  // date.
  return tage * tagMs + (unbekannt == 0 ? 0 : tagMs - (4 - std::min(unbekannt, 3)));
}

}  // namespace briselrules_35_0
