/*
 * Checks, converts and compares decimal numbers given as text, for plain numbers and for money.
 * The constructor turns the parameter record into digit rules, limits and published parameters,
 * and tries out the matching regular expressions. A check picks the separator, reads the form of
 * the text, and only then builds a RationalNumber for the zero and limit tests. Each failure goes
 * through melde, which fills the placeholders of the message from the same fields the tests use.
 * The formal id depends on the kind of number and often on whether a sign is allowed.
 */
#include "rules/values/FormatDefinitionZahl.h"

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/IFormaleFehlerConstants.h"
#include "rules/values/StringUtils.h"
#include "rules/values/Zahlform.h"

namespace briselrules_35_0 {
namespace {

using K = IFormaleFehlerConstants;

// The dot is escaped because a bare one matches any character in a regular expression. The order
// must match kTrenner.
const char* const kTrennerRegex[2] = {"\\.", ","};
const char kTrenner[2] = {'.', ','};

// Null becomes an empty text, which the constructor reads as "no limit".
std::string text(const char* s) { return s == nullptr ? std::string() : std::string(s); }

// The format's regular expressions are compiled once at construction, so
// that a text PCRE2 refuses (a quantifier beyond its limit, bounds out of
// order) fails there as it always has. The check reads a value with
// Zahlform instead, which answers each of them exactly and allocates nothing.
void pruefeMuster(const std::string& regex) { getCachedPattern(regex, false); }

int vorzeichenVon(const RationalNumber& a, const RationalNumber& b) {
  if (a < b) return -1;
  if (a > b) return 1;
  return 0;
}

}  // namespace

// The limits are kept twice: as text for the messages and as numbers for comparing. hatMinWert_
// and hatMaxWert_ read the texts, so the texts must stay declared before them.
FormatDefinitionZahl::FormatDefinitionZahl(const FormatParameterZahl& p)
    : vorzeichen_(p.vorzeichen),
      nullErlaubt_(p.nullErlaubt),
      fuehrendeNullen_(p.fuehrendeNullen),
      vorkommastellen_(p.vorkommastellen),
      nachkommastellen_(p.nachkommastellen),
      maxNachkommastellen_(p.maxNachkommastellen),
      minLaengePruefung_(p.minLaengePruefung),
      maxLaengePruefung_(p.maxLaengePruefung),
      zahl_(!p.geldbetrag),
      minWertText_(text(p.minWert)),
      maxWertText_(text(p.maxWert)),
      hatMinWert_(!minWertText_.empty()),
      hatMaxWert_(!maxWertText_.empty()) {
  // The kind is decided on the decimal places as given.
  const char* feldtyp =
      zahl_ ? "Zahl" : (p.nachkommastellen == 0 ? "GeldBetragOhneCent" : "GeldBetragMitCent");
  const int v = vorkommastellen_;
  for (int i = 0; i < 2; ++i) {
    const std::string s = kTrennerRegex[i];
    // Read anew in each pass, since the first pass may change nachkommastellen_.
    const int n = nachkommastellen_, m = maxNachkommastellen_;
    // A fixed number of decimal places: 2 with a maximum of 2 or -1 gives nullen_ "00", which
    // getNullwert later appends.
    if (n > 0 && (m == n || m == -1)) {
      pruefeMuster("[-]?[0-9]+" + s + "[0-9]{" + std::to_string(n) + "}");
      nullen_ = std::string(static_cast<std::size_t>(n), '0');
    }
    // Optional decimal places up to m. A minimum of -1 becomes 0 here, so with n = -1 and m = 2
    // the check later sees 0 and 2; the second pass still meets this condition.
    if (m > 0 && (n == 0 || n == -1)) {
      nachkommastellen_ = 0;
      pruefeMuster("[-]?[0-9]+(" + s + "[0-9]{0," + std::to_string(m) + "})?");
    }
    // Runs for equal bounds too, as in "{2,2}". A minimum of 3 with a maximum of 2 gives "{3,2}",
    // which PCRE2 refuses.
    if (m > 0 && nachkommastellen_ > 0)
      pruefeMuster("[-]?[0-9]+" + s + "[0-9]{" + std::to_string(nachkommastellen_) + "," + std::to_string(m) +
                   "}");
    pruefeMuster("[+][0-9]+(" + s + "[0-9]+)?");
    pruefeMuster("[-]?[0-9]+(" + s + "[0-9]+)?");
  }
  // Whole digits need no separator, so one pattern outside the loop is enough.
  if (v > 0) pruefeMuster("[-]?[0-9]{1," + std::to_string(v) + "}");
  if (hatMinWert_) minWert_ = RationalNumber(minWertText_);
  if (hatMaxWert_) maxWert_ = RationalNumber(maxWertText_);

  parameter_[KEY_Feldtyp] = MetaText(feldtyp);
  if (p.vorkommastellen != -1) parameter_[KEY_Vorkommastellen] = MetaZahl(p.vorkommastellen);
  // Unset values are published as usable numbers: n = 2 with maximum -1 reports 2 for both, and -1
  // for both reports 0 for both.
  const int nachkomma = p.nachkommastellen == -1 ? 0 : nachkommastellen_;
  parameter_[KEY_Nachkommastellen] = MetaZahl(nachkomma);
  parameter_[KEY_MaxNachkommastellen] =
      MetaZahl(p.maxNachkommastellen == -1 ? nachkomma : p.maxNachkommastellen);
  // These published lengths are separate from minLaengePruefung_ and maxLaengePruefung_, which the
  // check applies.
  parameter_[KEY_MinLaenge] = MetaZahl(p.minLaenge);
  parameter_[KEY_MaxLaenge] = MetaZahl(p.maxLaenge);
  parameter_[KEY_Vorzeichen] = MetaFlag(p.vorzeichen);
  parameter_[KEY_NullErlaubt] = MetaFlag(p.nullErlaubt);
  parameter_[KEY_FuehrendeNullen] = MetaFlag(p.fuehrendeNullen);
}

const boost::any& FormatDefinitionZahl::getParameter(const std::string& schluessel) const {
  return parameterAus(parameter_, schluessel);
}

int FormatDefinitionZahl::melde(const std::string& schluessel, int fehlerId, char trenner,
                                const FeldWertKontext& kontext) const {
  std::string m = getFormalerFehlertext(fehlerId, kontext.uldaTexte, kontext.utf8);
  // Id 6 is the total digit limit, so its placeholder gets the fixed 15 that validiere tests, not
  // maxLaengePruefung_.
  if (fehlerId == 6) {
    m = replaceAll(m, "<maxLength>", "15");
    return reportFormalError(schluessel, m, kontext);
  }
  const struct {
    const char* platzhalter;
    std::string wert;
  } ersetzungen[] = {
      {"<decimalSeparator>", std::string(1, trenner)},
      {"<decimalSeparatorInvalid>", trenner == '.' ? "Kommata" : "Punkte"},
      {"<zeros>", nullen_},
      {"<numberOfDecimalPlaces>", std::to_string(nachkommastellen_)},
      {"<maxNumberOfDecimalPlaces>", std::to_string(maxNachkommastellen_)},
      {"<numberOfDigitsBeforeDecimalPoint>", std::to_string(vorkommastellen_)},
      {"<minLength>", std::to_string(minLaengePruefung_)},
      {"<maxLength>", std::to_string(maxLaengePruefung_)},
      {"<minValue>", minWertText_},
      {"<maxValue>", maxWertText_},
  };
  // Texts that lack a placeholder are left alone, so one table serves all the other ids.
  for (const auto& e : ersetzungen)
    if (m.find(e.platzhalter) != std::string::npos) m = replaceAll(m, e.platzhalter, e.wert);
  return reportFormalError(schluessel, m, kontext);
}

// The order of the tests decides which error a value with several faults gets, and later tests
// rely on the form checked earlier.
int FormatDefinitionZahl::validiere(const FeldWertKontext& kontext, const IMetaDataValidierung& meta) const {
  // The separator of a display configuration takes precedence over that of the meta data.
  const char c = kontext.konfiguration != nullptr ? kontext.konfiguration->getDezimalTrenner()
                                                  : meta.getDezimaltrenner();
  const int i = c == '.' ? 0 : 1;
  const std::string& wert = kontext.wert;
  const int n = nachkommastellen_, m = maxNachkommastellen_, v = vorkommastellen_;
  const bool zweiStellen = !zahl_ && n == 2;
  // The formal id of a test: for "Zahl", for money with two decimal places, for other money.
  auto id = [&](int z, int zwei, int geld) { return zahl_ ? z : (zweiStellen ? zwei : geld); };
  auto jeNachVorzeichen = [&](int mit, int ohne) { return vorzeichen_ ? mit : ohne; };
  // Picks the id by the decimal rule for plain numbers: 1 for none, 4 for a varying count, 2 or 3
  // for a fixed count, 5 for the rest. For example, n = 0 and m = 2 gives 4, while -1 for both
  // gives 5.
  auto regelP = [&]() {
    if (n == 0 && (m == 0 || m == -1)) return 1;
    if (m > 0 && m != n) return 4;
    if (n > 0 && (m == n || m == -1)) return jeNachVorzeichen(3, 2);
    return 5;
  };
  // For money the result of regelP is dropped: with two decimal places and a sign allowed the id
  // is 35, without a sign 34.
  auto formfehler = [&](const std::string& schluessel) {
    return melde(schluessel, id(regelP(), jeNachVorzeichen(35, 34), jeNachVorzeichen(23, 22)), c, kontext);
  };

  const Zahlform form(wert, kTrenner[i]);
  // Tested before the general form, so that a plus sign gets its own error key.
  if (form.mitPlus())
    return melde(K::kZahlMitPlus,
                 id(jeNachVorzeichen(8, 7), jeNachVorzeichen(37, 36), jeNachVorzeichen(25, 24)), c, kontext);
  if (!form.gueltig()) return formfehler(K::kZahlHatUngueltigeZeichen);
  std::size_t ziffern = 0;
  // Digits on both sides of the separator count together: "-123,45" has 5, and 13 whole digits
  // with 2 decimal places just reach the limit of 15.
  for (char z : wert) ziffern += z != '-' && z != c;
  if (ziffern > 15) return melde(K::kStelligkeitZuLang, 6, c, kontext);

  const RationalNumber x(wert);
  const bool null = x == 0;
  const bool minus = wert.find('-') != std::string::npos;
  const bool mitTrenner = wert.find(c) != std::string::npos;
  // A zero with a minus, such as "-0", is refused even though both zero and signs are allowed.
  if (null && nullErlaubt_ && vorzeichen_ && minus)
    return melde(K::kZahlNullEnthaeltVorzeichen, id(10, 38, 26), c, kontext);
  // For money that allows neither signs nor zero, "-0" is reported as a zero rather than as a sign
  // error. The id is 15 here, since vorzeichen_ is false.
  if (!vorzeichen_ && minus && null && !nullErlaubt_ && !zahl_)
    return melde(K::kZahlIstNull, jeNachVorzeichen(16, 15), c, kontext);
  if (!vorzeichen_ && minus) return melde(K::kZahlMitVorzeichen, id(7, 36, 24), c, kontext);
  if (n == 0 && m <= 0 && mitTrenner)
    return melde(K::kZahlHatDezimalTrenner, id(9, 34, jeNachVorzeichen(23, 22)), c, kontext);
  if (n > 0 && !mitTrenner) return formfehler(K::kZahlOhneDezimalTrenner);
  // A value of -1 turns into a huge number in this cast, so nz and mz may be used only behind the
  // tests for n > 0 and m > 0 below.
  const std::size_t nz = static_cast<std::size_t>(n), mz = static_cast<std::size_t>(m);
  if (n > 0 && m == -1 && !form.genau(nz)) return formfehler(K::kZahlFalscheAnzahlNachkommastellen);
  if (m > 0 && n == 0 && !form.hoechstens(mz)) return formfehler(K::kZahlFalscheAnzahlNachkommastellen);
  // Also covers the fixed case with equal bounds, such as 2 and 2.
  if (m > 0 && n > 0 && !form.zwischen(nz, mz)) return formfehler(K::kZahlFalscheAnzahlNachkommastellen);
  // A limit of 0 or -1 switches this test off.
  if (v > 0 && !vorkommaPasst(wert, c, static_cast<std::size_t>(v))) {
    const int zahlId = n == 0 && m < 1 ? jeNachVorzeichen(14, 13) : jeNachVorzeichen(12, 11);
    return melde(K::kZahlZuvieleVorkommastellen,
                 id(zahlId, jeNachVorzeichen(40, 39), jeNachVorzeichen(28, 27)), c, kontext);
  }
  // Comes after the form tests, so a zero with the wrong number of decimal places is reported for
  // its places first.
  if (null && !nullErlaubt_) return melde(K::kZahlIstNull, jeNachVorzeichen(16, 15), c, kontext);
  if (!fuehrendeNullen_) {
    // k skips a sign. "007" and "-05" are reported; "0" is too short to match, and "0,5" passes
    // because the separator follows the zero.
    const std::size_t k = !wert.empty() && (wert[0] == '+' || wert[0] == '-') ? 1 : 0;
    if (wert.size() > k + 1 && wert[k] == '0' && wert[k + 1] != c)
      return melde(K::kZahlHatFuehrendeNullen, id(17, 41, 29), c, kontext);
  }
  // Sign and separator count as well, so "-12,50" has length 6. The cast keeps the comparison with
  // the int limits signed.
  const long laenge = static_cast<long>(wert.size());
  if (minLaengePruefung_ != -1 && laenge < minLaengePruefung_)
    return melde(K::kZahlZuKurz, id(18, 42, 30), c, kontext);
  if (maxLaengePruefung_ != -1 && laenge > maxLaengePruefung_)
    return melde(K::kZahlZuLang, id(19, 43, 31), c, kontext);
  // Both limits are inclusive: a value equal to one passes.
  if (hatMinWert_ && x < minWert_) return melde(K::kZahlZuKlein, id(20, 44, 32), c, kontext);
  if (hatMaxWert_ && x > maxWert_) return melde(K::kZahlZuGross, id(21, 45, 33), c, kontext);
  return 0;
}

std::string FormatDefinitionZahl::getNullwert(const IMetaDataValidierung& meta,
                                              const DarstellungsInformation& info) const {
  // nullen_ is filled only for a fixed number of decimal places; with "00" and a comma the result
  // is "0,00", otherwise plain "0".
  if (nullen_.empty()) return "0";
  const DarstellungsKonfiguration k(meta.getDezimaltrenner(), info, meta.getVZ());
  return "0" + std::string(1, k.getDezimalTrenner()) + nullen_;
}

std::string FormatDefinitionZahl::konvertiere(const std::string& wert,
                                              const DarstellungsKonfiguration& konfiguration,
                                              bool nachOberflaeche, const IDefdatenSteuernummer*) const {
  // Without a configured separator the text stays unchanged.
  if (wert.empty() || !konfiguration.isDezimalTrennerGesetzt()) return wert;
  const char standard = konfiguration.getStandardDezimalTrenner(),
             anzeige = konfiguration.getDezimalTrenner();
  // With '.' as standard and ',' for display, "12.50" becomes "12,50" on the way out and is turned
  // back on the way in.
  return nachOberflaeche ? replaceChar(wert, standard, anzeige) : replaceChar(wert, anzeige, standard);
}

int FormatDefinitionZahl::vergleiche(const std::string& a, const std::string& b) const {
  // Compares values, not characters, so "10" comes after "9".
  return vorzeichenVon(RationalNumber(a), RationalNumber(b));
}

}  // namespace briselrules_35_0
