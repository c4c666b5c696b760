/*
 * Wraps one predefined field type, chosen by name when the format is built, and keeps its limits
 * and name as published parameters. A check passes the value to that type and either returns its
 * verdict directly or turns its code into a key and a text for reportFormalError. Display
 * conversion goes to the same field type, while comparison works on the plain texts.
 */
#include "rules/values/FormatDefinitionVordefiniert.h"

#include <locale>
#include <utility>

#include <boost/algorithm/string/predicate.hpp>

#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

// A null type name becomes an empty text, because a std::string must not be built from a null
// pointer.
std::string text(const char* s) { return s == nullptr ? std::string() : std::string(s); }

}  // namespace

const std::string& getFehlerschluesselVordefiniert(const std::string& typName) {
  // Built once on the first call and shared by later ones; the name to look up comes in as the
  // argument, so one object serves every request.
  static const VordefinierterFeldtyp feldtypen(std::string{});
  return feldtypen.getFehlerschluessel(typName);
}

// feldtyp_ is built from typ_, so typ_ must stay declared before it in the class; members are
// initialised in declaration order.
FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(const FormatParameterVordefiniert& p)
    : minLaenge_(p.minLaenge), maxLaenge_(p.maxLaenge), typ_(text(p.typ)), feldtyp_(typ_) {
  parameter_[KEY_Feldtyp] = MetaText(typ_);
  parameter_[KEY_MinLaenge] = MetaZahl(minLaenge_);
  parameter_[KEY_MaxLaenge] = MetaZahl(maxLaenge_);
}

const boost::any& FormatDefinitionVordefiniert::getParameter(const std::string& schluessel) const {
  return parameterAus(parameter_, schluessel);
}

int FormatDefinitionVordefiniert::validiere(const FeldWertKontext& kontext,
                                            const IMetaDataValidierung&) const {
  const FeldtypPruefErgebnis p = feldtyp_.pruefe(kontext);
  // The field type has already settled the result, so it is returned as it is and no message is
  // added here.
  if (!p.auszuwerten) return p.ergebnis;
  if (p.fehlercode == 0) {
    // For types other than "EMail" the two limits are published as parameters but not checked.
    return typ_ == "EMail" ? pruefeTextLaenge(kontext, minLaenge_, maxLaenge_) : 0;
  }
  const std::string& schluessel = feldtyp_.getFehlerschluessel(typ_);
  return reportFormalError(
      schluessel, getFeldtypFehlertext(schluessel, p.fehlercode, kontext.uldaTexte, kontext.utf8), kontext);
}

std::string FormatDefinitionVordefiniert::getNullwert(const IMetaDataValidierung&,
                                                      const DarstellungsInformation&) const {
  return std::string();
}

std::string FormatDefinitionVordefiniert::konvertiere(const std::string& wert,
                                                      const DarstellungsKonfiguration& konfiguration,
                                                      bool nachOberflaeche,
                                                      const IDefdatenSteuernummer* defdaten) const {
  // A conversion message is dropped here; the check reports it.
  return feldtyp_.konvertiere(wert, konfiguration, nachOberflaeche, defdaten).first;
}

int FormatDefinitionVordefiniert::vergleiche(const std::string& a, const std::string& b) const {
  // A default std::locale is a copy of the current global one, so the order follows the process
  // setting. Case is ignored: "abc" and "ABC" are less in neither direction and give 0.
  const std::locale global;
  if (boost::algorithm::ilexicographical_compare(a, b, global)) return -1;
  if (boost::algorithm::ilexicographical_compare(b, a, global)) return 1;
  return 0;
}

}  // namespace briselrules_35_0
