/*
 * Checks, converts and compares the values of yes and yes/no fields. Validation works on the
 * displayed text, which is the configured one if there is any and otherwise the text from the
 * format parameters. Conversion maps between stored and displayed text and leaves a value alone
 * where no text is configured. Comparison expects stored values.
 */
#include "rules/values/FormatDefinitionJa.h"

#include <algorithm>

#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/IFormaleFehlerConstants.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

// A text that is not configured is marked by this word and not by an empty string, so an empty
// configured text replaces the format's own.
const std::string kNull = "null";

// A missing parameter text becomes an empty string.
std::string text(const char* s) { return s == nullptr ? std::string() : std::string(s); }

// The configured text, or the format's own when none is configured.
const std::string& angezeigt(const std::string& konfiguriert, const std::string& eigen) {
  return konfiguriert == kNull ? eigen : konfiguriert;
}

const std::string& wahr(const FeldWertKontext& k, const std::string& eigen) {
  return k.konfiguration != nullptr ? angezeigt(k.konfiguration->getWertWahr(), eigen) : eigen;
}

const std::string& falsch(const FeldWertKontext& k, const std::string& eigen) {
  return k.konfiguration != nullptr ? angezeigt(k.konfiguration->getWertFalsch(), eigen) : eigen;
}

}  // namespace

FormatDefinitionJa::FormatDefinitionJa(const FormatParameterJa& p) : wertWahr_(text(p.wertWahr)) {
  parameter_[KEY_Feldtyp] = MetaText("Ja");
  parameter_[KEY_WertWahr] = MetaText(wertWahr_);
  // Lengths are in bytes and describe the stored text; a configured display text may be longer or
  // shorter.
  parameter_[KEY_MinLaenge] = MetaZahl(static_cast<int>(wertWahr_.size()));
  parameter_[KEY_MaxLaenge] = MetaZahl(static_cast<int>(wertWahr_.size()));
}

const boost::any& FormatDefinitionJa::getParameter(const std::string& schluessel) const {
  return parameterAus(parameter_, schluessel);
}

int FormatDefinitionJa::validiere(const FeldWertKontext& kontext, const IMetaDataValidierung&) const {
  const std::string& t = wahr(kontext, wertWahr_);
  // The comparison is exact, so case and spaces count. An empty value fails unless the expected
  // text is itself empty.
  if (kontext.wert == t) return 0;
  const std::string meldung =
      replaceAll(getFormalerFehlertext(50, kontext.uldaTexte, kontext.utf8), "<trueValue>", t);
  return reportFormalError(IFormaleFehlerConstants::kFeldJaFalsch, meldung, kontext);
}

std::string FormatDefinitionJa::getNullwert(const IMetaDataValidierung&,
                                            const DarstellungsInformation&) const {
  return std::string();
}

std::string FormatDefinitionJa::konvertiere(const std::string& wert,
                                            const DarstellungsKonfiguration& konfiguration,
                                            bool nachOberflaeche, const IDefdatenSteuernummer*) const {
  // The value is not compared with the true text: a non-empty input stands for "yes" in both
  // directions, and the result depends on the direction alone.
  if (wert.empty() || konfiguration.getWertWahr() == kNull) return wert;
  return nachOberflaeche ? konfiguration.getWertWahr() : wertWahr_;
}

// A yes field has one valid value, so there is nothing to order.
int FormatDefinitionJa::vergleiche(const std::string&, const std::string&) const { return 0; }

FormatDefinitionJaNein::FormatDefinitionJaNein(const FormatParameterJaNein& p)
    : wertWahr_(text(p.wertWahr)), wertFalsch_(text(p.wertFalsch)) {
  parameter_[KEY_Feldtyp] = MetaText("JaNein");
  parameter_[KEY_WertWahr] = MetaText(wertWahr_);
  parameter_[KEY_WertFalsch] = MetaText(wertFalsch_);
  // The two texts may differ in length: "Ja" and "Nein" give 2 and 4.
  parameter_[KEY_MinLaenge] = MetaZahl(static_cast<int>(std::min(wertWahr_.size(), wertFalsch_.size())));
  parameter_[KEY_MaxLaenge] = MetaZahl(static_cast<int>(std::max(wertWahr_.size(), wertFalsch_.size())));
}

const boost::any& FormatDefinitionJaNein::getParameter(const std::string& schluessel) const {
  return parameterAus(parameter_, schluessel);
}

int FormatDefinitionJaNein::validiere(const FeldWertKontext& kontext, const IMetaDataValidierung&) const {
  const std::string& t = wahr(kontext, wertWahr_);
  const std::string& f = falsch(kontext, wertFalsch_);
  if (kontext.wert == t || kontext.wert == f) return 0;
  std::string meldung = getFormalerFehlertext(49, kontext.uldaTexte, kontext.utf8);
  meldung = replaceAll(replaceAll(meldung, "<trueValue>", t), "<falseValue>", f);
  return reportFormalError(IFormaleFehlerConstants::kFeldJaNeinFalsch, meldung, kontext);
}

std::string FormatDefinitionJaNein::getNullwert(const IMetaDataValidierung&,
                                                const DarstellungsInformation&) const {
  return std::string();
}

std::string FormatDefinitionJaNein::konvertiere(const std::string& wert,
                                                const DarstellungsKonfiguration& konfiguration,
                                                bool nachOberflaeche, const IDefdatenSteuernummer*) const {
  if (wert.empty()) return wert;
  const std::string& wahrAngezeigt = konfiguration.getWertWahr();
  const std::string& falschAngezeigt = konfiguration.getWertFalsch();
  if (nachOberflaeche) {
    // Each text is tested on its own, so one may be configured without the other. With "1" and "2"
    // stored and just the true text set to "Ja", "1" becomes "Ja" and "2" stays "2". A value that
    // matches neither stored text is returned unchanged.
    if (wert == wertWahr_ && wahrAngezeigt != kNull) return wahrAngezeigt;
    if (wert == wertFalsch_ && falschAngezeigt != kNull) return falschAngezeigt;
    return wert;
  }
  // The way back compares with the displayed texts. The true text is tested first, so if both
  // displayed texts are equal the result is the true value.
  if (wahrAngezeigt != kNull && wert == wahrAngezeigt) return wertWahr_;
  if (falschAngezeigt != kNull && wert == falschAngezeigt) return wertFalsch_;
  return wert;
}

int FormatDefinitionJaNein::vergleiche(const std::string& a, const std::string& b) const {
  // Yields -1 if just a is the true value and 1 if just b is: for a = "2" and b = "1" it is 1 - 0
  // = 1. Two values that are both true or both not true give 0.
  return static_cast<int>(b == wertWahr_) - static_cast<int>(a == wertWahr_);
}

}  // namespace briselrules_35_0
