// FormatDefinitionString: texts (format kind 1), closed enumerations (7) and
// open enumerations (8). A text may have a pattern, a line-break rule and
// length limits counted in code points for UTF-8 data; a closed enumeration
// accepts only its stored values (or their display values when the display
// configuration converts enumerations).
//
//   const char* const werte[] = {"01", nullptr};
//   FormatDefinitionString f(FormatParameterEnumeration{"Nur $Feld$ ...", werte, nullptr, nullptr, nullptr,
//   ""}); f.validiere(kontext, meta);              // "1" -> "stringFalschesMuster"
//   f.findEnumerationValue("01");            // categories of a stored value
//
// Immutable after construction; any number of threads may use one format.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rules/values/FormatParameter.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/Pattern.h"

namespace briselrules_35_0 {

class FormatDefinitionString : public IFormatDefinition {
 public:
  explicit FormatDefinitionString(const FormatParameterString& parameter);
  explicit FormatDefinitionString(const FormatParameterEnumeration& parameter);
  explicit FormatDefinitionString(const FormatParameterOffeneEnumeration& parameter);

  int validiere(const FeldWertKontext& kontext, const IMetaDataValidierung& meta) const override;
  const boost::any& getParameter(const std::string& schluessel) const override;
  std::string getNullwert(const IMetaDataValidierung& meta,
                          const DarstellungsInformation& info) const override;
  int getTyp() const override { return 1; }
  std::string konvertiere(const std::string& wert, const DarstellungsKonfiguration& konfiguration,
                          bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(const std::string& a, const std::string& b) const override;

  // The lengths the meta model reports.
  int getMinLaenge() const { return minLaengeMeta_; }
  int getMaxLaenge() const { return maxLaengeMeta_; }
  bool isOhneWertpruefung() const { return noValueValidation_; }
  // Category name -> category value of a stored value; empty when it has none.
  const std::map<std::string, std::string>& findEnumerationValue(const std::string& wert) const;

 private:
  enum class Art { kText, kGeschlossen, kOffen };
  void veroeffentliche();

  Art art_;
  int minLaenge_ = -1, maxLaenge_ = -1, minLaengeMeta_ = -1, maxLaengeMeta_ = -1;
  std::string muster_, fehlertext_, sValue_;
  bool zeilenumbruch_ = false, noValueValidation_ = false;
  bool hatWerte_ = false;
  std::vector<std::string> werte_, oberflaechenwerte_;
  std::map<std::string, std::string> nachOberflaeche_, vonOberflaeche_;
  std::map<std::string, std::map<std::string, std::string>> kategorien_;
  std::map<std::string, boost::any> parameter_;
  // muster_ compiled on first use, once per utf flag.
  LazyPattern musterKompiliert_{std::string()};
};

// Counts code points for UTF-8 data (bytes when the text is no valid UTF-8),
// else bytes.
std::size_t feldLaenge(const std::string& wert, bool utf8);

// The length limits of texts: below a minimum of 1 or more reports
// "stringZuKurz" (formal id 46), above a maximum of 1 or more "stringZuLang"
// (47); 0 when the length fits.
int pruefeTextLaenge(const FeldWertKontext& kontext, int minLaenge, int maxLaenge);

}  // namespace briselrules_35_0
