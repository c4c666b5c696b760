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

const int kTageImMonat[13] = {9999, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool istSchaltjahr(int jahr) { return jahr % 400 == 0 || (jahr % 4 == 0 && jahr % 100 != 0); }

bool nurZiffern(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int alsZahl(const std::string& ziffern) {
  int n = 0;
  for (char c : ziffern) {
    n = n * 10 + (c - '0');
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
  std::sort(pos.begin(), pos.end());
  std::vector<char> teile;
  for (const auto& p : pos) teile.push_back(p.second);
  return teile;
}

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
  static const std::string jahr = kDatumTeilJahr.unbekannt, rest = kDatumTeilTag.unbekannt;
  return teil.musterBuchstabe == 'y' ? jahr : rest;
}

// Start and end (exclusive) of the characters of one part in a pattern
// without separator.
bool spanne(const std::string& muster, char buchstabe, std::size_t& von, std::size_t& bis) {
  von = muster.find(buchstabe);
  if (von == std::string::npos) return false;
  bis = muster.rfind(buchstabe) + 1;
  return true;
}

int stueckIndex(const std::vector<std::string>& musterStuecke, char buchstabe) {
  for (std::size_t i = 0; i < musterStuecke.size(); ++i)
    if (musterStuecke[i].find(buchstabe) != std::string::npos) return static_cast<int>(i);
  return -1;
}

std::string stueck(const std::string& wert, const std::string& muster, char buchstabe) {
  const std::string sep = musterTrenner(muster);
  if (!sep.empty()) {
    const int i = stueckIndex(split(muster, sep[0]), buchstabe);
    const std::vector<std::string> werte = split(wert, sep[0]);
    return i < 0 || static_cast<std::size_t>(i) >= werte.size() ? std::string() : werte[i];
  }
  std::size_t von = 0, bis = 0;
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
  if (monat < 0 || monat > 12) return 0;
  return monat == 2 && istSchaltjahr(jahr) ? 29 : kTageImMonat[monat];
}

greg::date ungueltigesDatum() { return greg::date(boost::date_time::not_a_date_time); }

greg::date makeDate(int tag, int monat, int jahr) {
  // The calendar holds the years 1400 to 9999 only.
  if (tag < 1 || tag > 31 || monat < 1 || monat > 12 || jahr < 1400 || jahr > 9999) return ungueltigesDatum();
  if (tag > tageImMonat(monat, jahr)) return ungueltigesDatum();
  return greg::date(static_cast<unsigned short>(jahr), static_cast<unsigned short>(monat),
                    static_cast<unsigned short>(tag));
}

std::string musterTrenner(const std::string& muster) {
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
  if (!spanne(muster, teil.musterBuchstabe, von, bis) || bis > wert.size()) return wert;
  return wert.substr(0, von) + neu + wert.substr(bis);
}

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
      if (m == "00" && t != "00") return 56;
      if (j == "0000") return 55;
      return 0;
    case kJahrOptional:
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
  const Pattern* pattern;
};

const DatumsLeser& datumsLeser(const std::string& muster) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::unique_ptr<const DatumsLeser>> leser;
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = leser.find(muster);
  if (it != leser.end()) return *it->second;
  const std::string sep = musterTrenner(muster);
  std::string regex = sep.empty() ? muster : replaceAll(muster, sep, "(.)");
  regex = replaceAll(regex, "MM", "([0-1][0-9])");
  regex = replaceAll(regex, "M", "([0-1]?[0-9])");
  regex = replaceAll(regex, "dd", "([0-3][0-9])");
  regex = replaceAll(regex, "d", "([0-3]?[0-9])");
  regex = replaceAll(regex, kJahresMuster, "([0-9]{4})");
  auto neu = std::make_unique<const DatumsLeser>(
      DatumsLeser{sep, teilReihenfolge(muster), &getCachedPattern(regex, false)});
  return *leser.emplace(muster, std::move(neu)).first->second;
}

enum class Lesung { kGueltig, kKeineTeile, kUngueltig };

Lesung lies(const std::string& text, const std::string& muster, greg::date& datum) {
  const std::vector<std::pair<char, int>> liste = liesDatumsTeile(text, muster);
  if (liste.empty()) return Lesung::kKeineTeile;
  const Teile t = teileAus(liste);
  const bool gueltig = (!t.hatMonat || (t.monat >= 1 && t.monat <= 12)) &&
                       (!t.hatJahr || (t.jahr >= 1400 && t.jahr <= 9999)) &&
                       (!t.hatTag || (t.tag >= 1 && t.tag <= tageImMonat(t.monat, t.jahr)));
  if (!gueltig) return Lesung::kUngueltig;
  datum = greg::date(static_cast<unsigned short>(t.jahr), static_cast<unsigned short>(t.monat),
                     static_cast<unsigned short>(t.tag));
  return Lesung::kGueltig;
}

}  // namespace

std::vector<std::pair<char, int>> liesDatumsTeile(const std::string& text, const std::string& muster) {
  const DatumsLeser& leser = datumsLeser(muster);
  Matcher m(text, *leser.pattern);
  std::vector<std::pair<char, int>> teile;
  if (!m.matches()) return teile;
  for (int g = 1; g < m.groupCount(); ++g) {
    const std::string s = m.group(g);
    if (nurZiffern(s)) {
      const int n = alsZahl(s);
      // A digit in a separator's place would shift the parts: unreadable.
      if (n < 0 || teile.size() >= leser.reihenfolge.size()) return {};
      teile.emplace_back(leser.reihenfolge[teile.size()], n);
    } else if (s != leser.trenner) {
      return {};  // "Unbekanntes Zeichen im Datums-string entdeckt"
    }
  }
  return teile;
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

namespace {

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
  const bool anfang = istBereichsanfang(bereichsende);
  const std::string sep = musterTrenner(muster);
  std::string t = text, m = muster;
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
      const greg::date ersterTag = liesOhnePruefung("01" + sep + t, "dd" + sep + m);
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
  if (s.monat == "00") t = ersetzeStueck(t, muster, kDatumTeilMonat, anfang ? "01" : "12");
  if (s.tag == "00") {
    t = ersetzeStueck(t, muster, kDatumTeilTag, "01");
    if (!anfang) {
      const Teile teile = teileAus(liesDatumsTeile(t, muster));
      const int letzter = tageImMonat(std::min(std::max(teile.monat, 1), 12), teile.jahr);
      t = ersetzeStueck(t, muster, kDatumTeilTag, zweistellig(letzter));
    }
  }
  return t;
}

const greg::date& selectDateConstant(bool anfang) { return anfang ? kSentinelDay0 : kSentinelDay1; }

bool istBereichsanfang(const greg::date& bereichsende) { return bereichsende == kSentinelDay0; }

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
    jahr += heute / 100 * 100;
    if (jahr > heute) jahr -= 100;
  }
  if (hatMonat && (monat < 1 || monat > 12)) return false;
  if (!hatTag) return true;
  if (!hatMonat) return false;
  const int tage = monat == 2 ? (hatJahr && istSchaltjahr(jahr) ? 29 : 28) : kTageImMonat[monat];
  return tag >= 1 && tag <= tage;
}

bool istJahrUnbekannt(const std::string& text, const std::string& muster) {
  return stueckeVon(text, muster).jahr == kDatumTeilJahr.unbekannt;
}

DatumBereich::DatumBereich(const greg::date& anfang, const greg::date& ende) : anfang_(anfang), ende_(ende) {
  if (anfang.is_not_a_date() || ende.is_not_a_date())
    throw std::runtime_error(
        "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
}

bool DatumBereich::ueberschneidet(const DatumBereich& other) const {
  return anfang_ <= other.ende_ && other.anfang_ <= ende_;
}

bool DatumBereich::ueberschneidetEinen(const std::vector<DatumBereich>& bereiche) const {
  return std::any_of(bereiche.begin(), bereiche.end(),
                     [&](const DatumBereich& b) { return ueberschneidet(b); });
}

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
    for (const auto& e : ersetzungen) {
      if (*e.stueck != e.teil->unbekannt) continue;
      t = ersetzeStueck(t, von, *e.teil, e.ersatz);
      unbekannt.push_back(e.teil);
    }
  }
  const std::string sep = musterTrenner(von);
  if (!sep.empty()) {
    if (endsWith(t, sep) && !endsWith(von, sep))
      von += sep;
    else if (endsWith(von, sep) && !endsWith(t, sep))
      t += sep;
  }
  if (istOhneJahr(von)) {
    t = haengeAn(t, sep, std::to_string(jahr));
    von = haengeAn(von, sep, kJahresMuster);
  }
  const Teile teile = teileAus(liesDatumsTeile(t, von));
  if (makeDate(teile.tag, teile.monat, teile.jahr).is_not_a_date())
    throw UngueltigesDatumException("Das Datum '" + text + "' existiert nicht (Format: " + vonMuster + ").");

  const std::string nachSep = musterTrenner(nachMuster);
  std::vector<std::string> stuecke;
  for (char teil : teilReihenfolge(nachMuster)) {
    if (teil == 'd') stuecke.push_back(zweistellig(teile.tag));
    if (teil == 'M') stuecke.push_back(zweistellig(teile.monat));
    if (teil == 'y') stuecke.push_back(std::to_string(teile.jahr));
  }
  std::string ergebnis = join(stuecke, nachSep);
  if (!nachSep.empty() && endsWith(nachMuster, nachSep)) ergebnis += nachSep;
  for (const DatumTeil* teil : unbekannt)
    ergebnis = ersetzeStueck(ergebnis, nachMuster, *teil, unbekanntText(*teil));
  return ergebnis;
}

std::int64_t sortierSchluessel(const std::string& wert, const std::string& muster) {
  const DatumsStuecke s = stueckeVon(wert, muster);
  int unbekannt = 0;
  auto wertVon = [&](const std::string& stueck, bool imMuster, int ersatz, int max) {
    const int n = imMuster && nurZiffern(stueck) ? alsZahl(stueck) : 0;
    if (n <= 0 || n > max) {
      ++unbekannt;
      return ersatz;
    }
    return n;
  };
  const int jahr = std::max(1400, wertVon(s.jahr, hatTeil(muster, kDatumTeilJahr), 4000, 9999));
  const int monat = wertVon(s.monat, hatTeil(muster, kDatumTeilMonat), 12, 12);
  const int letzter = tageImMonat(monat, jahr);
  const int tag = std::min(wertVon(s.tag, hatTeil(muster, kDatumTeilTag), letzter, 31), letzter);
  const std::int64_t tage = (greg::date(static_cast<unsigned short>(jahr), static_cast<unsigned short>(monat),
                                        static_cast<unsigned short>(tag)) -
                             greg::date(1400, 1, 1))
                                .days();
  const std::int64_t tagMs = 24LL * 60 * 60 * 1000;
  return tage * tagMs + (unbekannt == 0 ? 0 : tagMs - (4 - std::min(unbekannt, 3)));
}

}  // namespace briselrules_35_0
