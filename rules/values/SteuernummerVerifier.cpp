/*
 * Checks tax numbers and related codes against the tax data of the run and converts the 13-digit
 * form to and from the screen form. A tax number is tested for layout first, then tax office and
 * Land, district, negative patterns and last the check digit, and the first failure decides the
 * code. Converting from the screen form only tests structure and Land, while the opposite
 * direction runs the full check first. The tax data come in with each call; the state kept between
 * calls is the compiled patterns, of which the screen forms sit in a map behind a mutex.
 */
#include "rules/values/SteuernummerVerifier.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include <boost/thread/lock_guard.hpp>

#include "rules/values/IFeldtypVordefiniertFehlerIds.h"
#include "rules/values/internal/Zahltext.h"

namespace briselrules_35_0 {

using E = IFeldtypVordefiniertFehlerIds;

namespace {

// The placeholder $<fieldName>$ is handed out as it stands; nothing here fills it in.
const char* const kUngueltig = "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";
const char* const kOhneDefdaten =
    "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige defdatenSteuernummer! "
    "(IMetafeld::convert)";

// Groups 1 and 2 together are the four-digit tax-office number, so "1121012345670" gives "11" and
// "21". The fifth digit must be 0. As a function-local static the pattern is compiled on first
// use, once even with several threads.
const Pattern& gespeicherteForm() {
  static const Pattern p("([0-9]{2})([0-9]{2})0[0-9]{8}", true);
  return p;
}
// Accepts any 13 digits, hence whatever passed one of the two stricter layouts, and only serves to
// cut out the Land.
const Pattern& landUndNummer() {
  static const Pattern p("([0-9]{2})[0-9]{11}", true);
  return p;
}
const Pattern& bundessteuernummer() {
  static const Pattern p("91160[0-9]{8}", true);
  return p;
}
const Pattern& vierZiffern() {
  static const Pattern p("[0-9]{4}", true);
  return p;
}

// int() of a text, limited to the int range; false when it is no number.
bool alsInt(const std::string& text, int& wert) {
  // The number is read as 64 bits first, so that 2147483648 is refused instead of wrapping. On
  // failure wert stays untouched; callers preset it and may ignore the result.
  int64_t z = 0;
  if (!internal::alsGanzzahl(text, z) || z < INT32_MIN || z > INT32_MAX) return false;
  wert = static_cast<int>(z);
  return true;
}

// substr that never throws: a start beyond the end gives "".
std::string teil(const std::string& s, int64_t pos, int64_t anzahl) {
  // A negative start also shortens the piece: start -1 with 5 characters becomes start 0 with 4.
  if (pos < 0) {
    anzahl += pos;
    pos = 0;
  }
  if (anzahl <= 0 || pos >= static_cast<int64_t>(s.size())) return "";
  return s.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(anzahl));
}

// Sum of the decimal digits, sign ignored: 38 gives 11. One pass only, so the result can have
// several digits.
int64_t quersumme(int64_t x) {
  if (x < 0) x = -x;
  int64_t q = 0;
  for (; x > 0; x /= 10) q += x % 10;
  return q;
}

// Compares the 13th digit with the one computed from the first twelve. wert must hold 13 digits,
// which the layout match in pruefeSteuernummer ensures; the indexing here does not test it. The
// method is chosen by its exact name.
bool pruefzifferPasst(const std::string& wert, const IPruefziffernverfahrenDefinition& def) {
  const std::vector<int> faktoren = def.getFaktoren();
  if (faktoren.size() != 12) {
    throw std::runtime_error(
        "Der Array mit den im Pruefziffernverfahren notwendigen Faktoren hat nicht die erwartete "
        "Laenge 12.");
  }
  int64_t d[12];
  for (int i = 0; i < 12; ++i) d[i] = wert[static_cast<std::size_t>(i)] - '0';
  const int64_t pz = wert[12] - '0';
  const std::string name = def.getName();
  if (name == "11er-Verfahren" || name == "11er-Verfahren-NRW") {
    int64_t s = 0;
    for (int i = 0; i < 12; ++i) s += faktoren[static_cast<std::size_t>(i)] * d[i];
    const int64_t rest = s % 11;
    if (name == "11er-Verfahren-NRW") return rest == pz;
    // A sum of 47 leaves 3 and asks for check digit 8. A remainder of 1 would ask for 10, which no
    // single digit meets, so such a number fails; in the NRW variant the same holds for remainder
    // 10.
    return pz == (rest == 0 ? 0 : 11 - rest);
  }
  if (name == "2er-Verfahren") {
    const std::vector<int> summanden = def.getSummanden();
    if (summanden.size() != 12) {
      throw std::runtime_error(
          "Der Array mit den im Pruefziffernverfahren notwendigen Summanden hat nicht die "
          "erwartete Laenge 12.");
    }
    int64_t s = 0;
    for (int i = 0; i < 12; ++i) {
      const int64_t c = (summanden[static_cast<std::size_t>(i)] + d[i]) % 10;
      // Each product is reduced to one digit by repeated digit sums: 38 becomes 11, then 2.
      int64_t q = quersumme(c * faktoren[static_cast<std::size_t>(i)]);
      while (q > 9) q = quersumme(q);
      s += q;
    }
    const int64_t b = s % 10;
    // The check digit fills the sum up to the next multiple of ten: 47 asks for 3, 50 for 0.
    return pz == (b == 0 ? 0 : 10 - b);
  }
  if (name == "modifiziertes 11er-Verfahren") {
    int64_t s = 0;
    for (int i = 0; i < 12; ++i) {
      int64_t c = faktoren[static_cast<std::size_t>(i)] * d[i];
      // Not a digit sum in general: 14 becomes 5 either way, but 27 becomes 8, not 9.
      if (c > 9) c = c % 10 + 1;
      s += c;
    }
    const int64_t b = s % 10;
    return pz == (b == 0 ? 0 : 10 - b);
  }
  // An unknown method name counts as a failed check, not as an error in the tax data.
  return false;
}

}  // namespace

const SteuernummerVerifier& SteuernummerVerifier::getInstance() {
  static const SteuernummerVerifier instanz;
  return instanz;
}

// Without tax data only the layout is tested. That test has to stand here, since
// pruefeSteuernummer returns 0 for null before it looks at the value.
int SteuernummerVerifier::verifiziere(const std::string& wert, const IDefdatenSteuernummer* defdaten) const {
  Matcher m(wert, gespeicherteForm());
  if (!m.matches()) return E::kSteuernummer1;
  if (defdaten == nullptr) return 0;
  int bufaNr = -1;
  alsInt(m.group(1) + m.group(2), bufaNr);
  return pruefeSteuernummer(wert, defdaten, gespeicherteForm(), defdaten->istFinanzamtBekannt(bufaNr));
}

// finanzamtBekannt is passed in because the Bundessteuernummer skips the office look-up. The order
// of the tests decides which code a value with several errors gets.
int SteuernummerVerifier::pruefeSteuernummer(const std::string& wert, const IDefdatenSteuernummer* defdaten,
                                             const Pattern& layout, bool finanzamtBekannt) const {
  if (defdaten == nullptr) return 0;
  Matcher m(wert, layout);
  if (!m.matches()) return E::kSteuernummer1;
  // Stays -1 when the groups of the layout give no number, and goes on to the choice of the check
  // method in that form.
  int bufaNr = -1;
  alsInt(m.group(1) + m.group(2), bufaNr);
  if (!finanzamtBekannt) return E::kSteuernummer2;
  Matcher landMatcher(wert, landUndNummer());
  int land = 0;
  if (!landMatcher.matches() || !alsInt(landMatcher.group(1), land)) return E::kSteuernummer2;

  // The tax data may answer null for a Land they do not know.
  const IFormatierung* fmt = defdaten->getFormatierung(land);
  if (fmt == nullptr) return E::kSteuernummer2;
  int bezirk = -1;
  const int laengeBezirk = fmt->getLaengeBezirk();
  // The district starts after the four office digits and the fixed 0: length 3 in "1121012345670"
  // gives 123. Without a district bezirk is -1, which keeps it apart from the forbidden district
  // 0.
  if (laengeBezirk > 0 && !alsInt(teil(wert, 5, laengeBezirk), bezirk)) bezirk = -1;
  if (bezirk == 0) return E::kSteuernummer3;

  for (const std::string& muster : defdaten->getNegativmuster(land)) {
    bool trifft = false;
    try {
      const Pattern negativ(muster, true);
      Matcher n(wert, negativ);
      trifft = n.matches();
    } catch (const std::runtime_error&) {
      // Thrown anew so that the message names the pattern at fault.
      throw std::runtime_error("Das Negativmuster \"" + muster + "\" hat eine ungueltige Syntax.");
    }
    if (trifft) return E::kSteuernummer4;
  }

  const IPruefziffernverfahrenDefinition* def = defdaten->getPruefziffernverfahren(land, bufaNr, bezirk);
  if (def == nullptr || !pruefzifferPasst(wert, *def)) return E::kSteuernummer5;
  return 0;
}

// Builds the pattern text from the layout and uses it as the key, so equal layouts share one
// pattern. Groups 1 to 4 are office, district, distinguishing number and check digit. The getters
// of fmt run before the lock is taken.
const Pattern& SteuernummerVerifier::getOberflaechenmuster(const IFormatierung& fmt) const {
  const std::string text = fmt.getPraefix() + "([0-9]{" + std::to_string(fmt.getLaengeFinanzamt()) + "})" +
                           fmt.getTrenner1() + "([0-9]{" + std::to_string(fmt.getLaengeBezirk()) + "})" +
                           fmt.getTrenner2() + "([0-9]{" +
                           std::to_string(fmt.getLaengeUnterscheidungsnummer()) + "})" + fmt.getTrenner3() +
                           "([0-9]{1})@([0-9]{2})";
  boost::lock_guard<boost::mutex> sperre(mutex_);
  auto it = oberflaechenmuster_.find(text);
  if (it == oberflaechenmuster_.end()) {
    it = oberflaechenmuster_.emplace(text, Pattern(text, true)).first;
  }
  // The reference stays valid after the lock is released: a std::map does not move its elements on
  // insertion, and nothing is erased.
  return it->second;
}

std::size_t SteuernummerVerifier::anzahlOberflaechenmuster() const {
  boost::lock_guard<boost::mutex> sperre(mutex_);
  return oberflaechenmuster_.size();
}

// Fills the office digits up to four with leading digits of the Land: Land 11 and "21" give
// "1121", Land 28 and "801" give "2801". With four office digits nothing is added.
std::string SteuernummerVerifier::bildeBundesfinanzamtsnummer(int land, const std::string& finanzamtsziffern,
                                                              int laenge) {
  return teil(std::to_string(land), 0, 4 - static_cast<int64_t>(laenge)) + finanzamtsziffern;
}

std::string SteuernummerVerifier::getFehlertext(int code) {
  // Relies on the five codes being consecutive.
  return code >= E::kSteuernummer1 && code <= E::kSteuernummer5 ? kUngueltig : "";
}

// On failure the result carries the unchanged value and a message, on success the converted value
// and an empty message. The check digit is not verified here.
Konvertierung SteuernummerVerifier::konvertiereVonOberflaeche(const std::string& wert,
                                                              const IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) throw std::runtime_error(kOhneDefdaten);
  const std::size_t at = wert.find('@');
  // The caller appends "@" and the Land number to every screen-form value;
  // without them the call itself is wrong.
  if (at == std::string::npos) {
    throw std::runtime_error("Der uebergebene String \"" + wert +
                             "\" muss neben der Steuernummer in Oberflaechendarstellung, "
                             "getrennt durch das Zeichen '@', auch die Bundeslandnummer enthalten.");
  }
  if (at + 1 == wert.size()) return {wert, kUngueltig};
  const std::string landText = wert.substr(at + 1);
  int land = 0;
  if (!alsInt(landText, land)) return {wert, kUngueltig};
  try {
    const IFormatierung* fmt = defdaten->getFormatierung(land);
    if (fmt == nullptr) return {wert, kUngueltig};
    const int laengeFinanzamt = fmt->getLaengeFinanzamt();
    Matcher m(wert, getOberflaechenmuster(*fmt));
    if (!m.matches()) return {wert, kUngueltig};
    const std::string bufa = bildeBundesfinanzamtsnummer(land, m.group(1), laengeFinanzamt);
    // Needed where the office digits overlap the Land: with Land 28 the office "701" would give
    // "2701", which belongs to another Land.
    if (bufa.size() < 2 || bufa.compare(0, 2, landText) != 0) return {wert, kUngueltig};
    return {bufa + "0" + m.group(2) + m.group(3) + m.group(4), std::string()};
  } catch (const std::runtime_error&) {
    return {wert, kUngueltig};
  }
}

// Inverse of konvertiereVonOberflaeche. With lengths 2, 3 and 4 and separators "/", "/" and "",
// "1121012345670" is cut into "21", "123", "4567" and "0" and gives "21/123/45670@11".
Konvertierung SteuernummerVerifier::konvertiereNachOberflaeche(const std::string& wert,
                                                               const IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) throw std::runtime_error(kOhneDefdaten);
  const std::string fehler = getFehlertext(verifiziere(wert, defdaten));
  if (!fehler.empty() && fehler != "null") {
    return {wert, "Konvertiere nur gültige Steuernummmern."};
  }
  const std::string landText = wert.substr(0, 2);
  int land = 0;
  alsInt(landText, land);
  const IFormatierung* fmt = defdaten->getFormatierung(land);
  if (fmt == nullptr) return {wert, "Konvertiere nur gültige Steuernummmern."};
  // Lengths come from the tax data; positions outside the number give empty
  // parts instead of a read past the end.
  const int64_t b = fmt->getLaengeBezirk();
  const int64_t u = fmt->getLaengeUnterscheidungsnummer();
  const int64_t f = fmt->getLaengeFinanzamt();
  // The office digits are the last f of the first four. The final piece asks for more than is left
  // and so takes the whole rest.
  return {fmt->getPraefix() + teil(wert, 4 - f, f) + fmt->getTrenner1() + teil(wert, 5, b) +
              fmt->getTrenner2() + teil(wert, 5 + b, u) + fmt->getTrenner3() +
              teil(wert, 5 + b + u, static_cast<int64_t>(wert.size())) + "@" + landText,
          std::string()};
}

const BundessteuernummerVerifier& BundessteuernummerVerifier::getInstance() {
  static const BundessteuernummerVerifier instanz;
  return instanz;
}

int BundessteuernummerVerifier::verifiziere(const std::string& wert,
                                            const IDefdatenSteuernummer* defdaten) const {
  // The office counts as known, so only Land, district, negative patterns and check digit can fail
  // after the layout. Without tax data any text passes, even one of the wrong layout.
  const int code =
      SteuernummerVerifier::getInstance().pruefeSteuernummer(wert, defdaten, bundessteuernummer(), true);
  return code == 0 ? 0 : E::kBundessteuernummerUngueltig;
}

const BundesfinanzamtsnummerVerifier& BundesfinanzamtsnummerVerifier::getInstance() {
  static const BundesfinanzamtsnummerVerifier instanz;
  return instanz;
}

int BundesfinanzamtsnummerVerifier::verifiziere(const std::string& wert,
                                                const IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) return 0;
  Matcher m(wert, vierZiffern());
  if (!m.matches()) return E::kBundesfinanzamtsnummerFormat;
  int bufaNr = 0;
  // Cannot fail after the match of four digits.
  alsInt(wert, bufaNr);
  return defdaten->istFinanzamtBekannt(bufaNr) ? 0 : E::kBundesfinanzamtsnummerUngueltig;
}

const LaenderkuerzelVerifier& LaenderkuerzelVerifier::getInstance() {
  static const LaenderkuerzelVerifier instanz;
  return instanz;
}

// The value is not tested for form; the tax data alone decide, and without them every text passes.
int LaenderkuerzelVerifier::verifiziere(const std::string& wert,
                                        const IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) return 0;
  return defdaten->istGueltigesLaenderkuerzel(wert) ? 0 : E::kLaenderkuerzelUngueltig;
}

}  // namespace briselrules_35_0
