/*
 * Handles free text, closed enumerations and open enumerations in one class, with a constructor
 * for each that sets art_ and then publishes the parameters. Validation tests the pattern or the
 * list of a closed enumeration first, then line breaks, then the length, and stops at the first
 * error. Closed enumerations can be shown with display texts; two maps built in the constructor
 * translate in both directions. Comparison follows the list order or, without one, the text.
 */
#include "rules/values/FormatDefinitionString.h"

#include <algorithm>
#include <locale>

#include <boost/algorithm/string/predicate.hpp>

#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/IFormaleFehlerConstants.h"
#include "rules/values/Pattern.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

using K = IFormaleFehlerConstants;

std::string text(const char* s) { return s == nullptr ? std::string() : std::string(s); }

// Reads an array that ends with a null pointer; a null array gives an empty list. An array without
// the closing null would be read past its end.
std::vector<std::string> liste(const char* const* texte) {
  std::vector<std::string> ergebnis;
  for (; texte != nullptr && *texte != nullptr; ++texte) ergebnis.emplace_back(*texte);
  return ergebnis;
}

}  // namespace

// In UTF-8 an "ä" takes two bytes but counts as one character; otherwise a byte is a character.
std::size_t feldLaenge(const std::string& wert, bool utf8) {
  return utf8 ? countCodePoints(wert) : wert.size();
}

int pruefeTextLaenge(const FeldWertKontext& kontext, int minLaenge, int maxLaenge) {
  const std::size_t laenge = feldLaenge(kontext.wert, kontext.utf8);
  // A limit below 1 switches its test off. This guard must come before the cast, which would turn
  // -1 into a huge number that every text falls short of.
  if (minLaenge >= 1 && laenge < static_cast<std::size_t>(minLaenge))
    return reportFormalError(K::kStringZuKurz,
                             replaceAll(getFormalerFehlertext(46, kontext.uldaTexte, kontext.utf8),
                                        "<minLength>", std::to_string(minLaenge)),
                             kontext);
  if (maxLaenge >= 1 && laenge > static_cast<std::size_t>(maxLaenge))
    return reportFormalError(K::kStringZuLang,
                             replaceAll(getFormalerFehlertext(47, kontext.uldaTexte, kontext.utf8),
                                        "<maxLength>", std::to_string(maxLaenge)),
                             kontext);
  return 0;
}

FormatDefinitionString::FormatDefinitionString(const FormatParameterString& p)
    : art_(Art::kText),
      minLaenge_(p.minLaenge),
      maxLaenge_(p.maxLaenge),
      minLaengeMeta_(p.minLaengeMeta),
      maxLaengeMeta_(p.maxLaengeMeta),
      muster_(text(p.muster)),
      fehlertext_(text(p.fehlertext)),
      zeilenumbruch_(p.zeilenumbruch),
      noValueValidation_(p.noValueValidation),
      musterKompiliert_(muster_) {
  veroeffentliche();
}

FormatDefinitionString::FormatDefinitionString(const FormatParameterEnumeration& p)
    : art_(Art::kGeschlossen), fehlertext_(text(p.fehlertext)), sValue_(text(p.sValue)), hatWerte_(true) {
  werte_ = liste(p.werte);
  oberflaechenwerte_ = liste(p.oberflaechenwerte);
  // Values and display texts are paired by position, and entries beyond the shorter list stay
  // unpaired. emplace keeps the first entry for a key, so if two values share a display text,
  // converting it back gives the earlier value.
  for (std::size_t i = 0; i < werte_.size() && i < oberflaechenwerte_.size(); ++i) {
    nachOberflaeche_.emplace(werte_[i], oberflaechenwerte_[i]);
    vonOberflaeche_.emplace(oberflaechenwerte_[i], werte_[i]);
  }
  const std::vector<std::string> namen = liste(p.kategorieNamen);
  if (!namen.empty()) {
    const std::vector<std::string> kategorieWerte = liste(p.kategorieWerte);
    // The category values form one flat list, row by row: with two names, the first value takes
    // entries 0 and 1, the second takes 2 and 3. If the list is too short, the remaining names are
    // left out of their rows.
    std::size_t n = 0;
    for (const std::string& wert : werte_) {
      std::map<std::string, std::string>& zeile = kategorien_[wert];
      for (const std::string& name : namen)
        if (n < kategorieWerte.size()) zeile[name] = kategorieWerte[n++];
    }
  }
  veroeffentliche();
}

// The listed values are published but not enforced by validiere, so other texts are accepted
// within the line break and length rules.
FormatDefinitionString::FormatDefinitionString(const FormatParameterOffeneEnumeration& p)
    : art_(Art::kOffen), maxLaenge_(p.maxLaenge), maxLaengeMeta_(p.maxLaenge), hatWerte_(true) {
  werte_ = liste(p.werte);
  veroeffentliche();
}

// Has to be the last step of a constructor, because it copies the finished fields into the
// parameters and later changes would not show there.
void FormatDefinitionString::veroeffentliche() {
  const char* feldtyp = art_ == Art::kText
                            ? "String"
                            : (art_ == Art::kGeschlossen ? "Enumeration" : "NichtAbgeschlosseneEnumeration");
  parameter_[KEY_Feldtyp] = MetaText(feldtyp);
  // An unset minimum of -1 is published as 1, while validiere keeps -1 and so tests no minimum.
  parameter_[KEY_MinLaenge] = MetaZahl(minLaenge_ == -1 ? 1 : minLaenge_);
  parameter_[KEY_MaxLaenge] = MetaZahl(maxLaenge_);
  if (!muster_.empty()) parameter_[KEY_Muster] = MetaText(muster_);
  if (!fehlertext_.empty()) parameter_[KEY_Fehlertext] = MetaText(fehlertext_);
  if (art_ == Art::kText) parameter_[KEY_Zeilenumbruch] = MetaFlag(zeilenumbruch_);
  parameter_[KEY_NoValueValidation] = MetaFlag(art_ == Art::kText && noValueValidation_);
  if (art_ != Art::kText) parameter_[KEY_EnumerationWerte] = MetaTextListe(werte_);
  if (art_ == Art::kGeschlossen) {
    parameter_[KEY_EnumerationOberflaechenwerte] = MetaTextListe(oberflaechenwerte_);
    parameter_[KEY_EnumerationCategoryValues] = MetaKategorien(kategorien_);
  }
  parameter_[KEY_SValue] = MetaText(sValue_);
}

const boost::any& FormatDefinitionString::getParameter(const std::string& schluessel) const {
  return parameterAus(parameter_, schluessel);
}

int FormatDefinitionString::validiere(const FeldWertKontext& kontext, const IMetaDataValidierung&) const {
  const std::string& wert = kontext.wert;
  if (!muster_.empty()) {
    Matcher m(wert, musterKompiliert_.get(kontext.utf8));
    if (!m.matches())
      return reportFormalError(K::kStringFalschesMuster, replaceFieldValue(fehlertext_, kontext), kontext);
  } else if (art_ == Art::kGeschlossen) {
    // Display texts are expected only if the configuration converts enumerations and there are
    // pairs to convert; otherwise the value must be one of the stored ones. The same conditions
    // guard konvertiere, so both agree on the form.
    const bool anzeige = kontext.konfiguration != nullptr &&
                         kontext.konfiguration->getKonvertiereEnumerationen() && !nachOberflaeche_.empty();
    const std::vector<std::string>& erlaubt = anzeige ? oberflaechenwerte_ : werte_;
    if (std::find(erlaubt.begin(), erlaubt.end(), wert) == erlaubt.end())
      return reportFormalError(K::kStringFalschesMuster, replaceFieldValue(fehlertext_, kontext), kontext);
  }
  // Comes after the pattern, so a value that breaks both rules is reported as a pattern error.
  if (!zeilenumbruch_ && std::any_of(wert.begin(), wert.end(), [](char c) { return c == '\r' || c == '\n'; }))
    return reportFormalError(K::kStringMitNewline, getFormalerFehlertext(48, kontext.uldaTexte, kontext.utf8),
                             kontext);
  return pruefeTextLaenge(kontext, minLaenge_, maxLaenge_);
}

std::string FormatDefinitionString::getNullwert(const IMetaDataValidierung&,
                                                const DarstellungsInformation&) const {
  return std::string();
}

std::string FormatDefinitionString::konvertiere(const std::string& wert,
                                                const DarstellungsKonfiguration& konfiguration,
                                                bool nachOberflaeche, const IDefdatenSteuernummer*) const {
  // The map is empty for free text and open enumerations, which therefore come back unchanged.
  if (wert.empty() || nachOberflaeche_.empty() || !konfiguration.getKonvertiereEnumerationen()) return wert;
  const std::map<std::string, std::string>& karte = nachOberflaeche ? nachOberflaeche_ : vonOberflaeche_;
  auto it = karte.find(wert);
  // An unknown value is passed through instead of being dropped.
  return it == karte.end() ? wert : it->second;
}

int FormatDefinitionString::vergleiche(const std::string& a, const std::string& b) const {
  // The list order counts only if an error text is set as well, which the constructor for open
  // enumerations does not do.
  if (hatWerte_ && !werte_.empty() && !fehlertext_.empty()) {
    auto position = [&](const std::string& w) {
      // A value that is not listed gets the position after the last one, so it sorts behind the
      // listed values and equals other unlisted ones. With the list "b", "a", comparing "b" with
      // "a" gives -1.
      return std::find(werte_.begin(), werte_.end(), w) - werte_.begin();
    };
    const auto pa = position(a), pb = position(b);
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
  }
  // Takes the global locale at the time of the call, so the order can change with it. Case is
  // ignored: "abc" and "ABC" give 0.
  const std::locale global;
  if (boost::algorithm::ilexicographical_compare(a, b, global)) return -1;
  if (boost::algorithm::ilexicographical_compare(b, a, global)) return 1;
  return 0;
}

const std::map<std::string, std::string>& FormatDefinitionString::findEnumerationValue(
    const std::string& wert) const {
  // The empty map is static so that the returned reference stays valid after the call when the
  // value has no categories.
  static const std::map<std::string, std::string> leer;
  auto it = kategorien_.find(wert);
  return it == kategorien_.end() ? leer : it->second;
}

}  // namespace briselrules_35_0
