// FormatDefinitionZahl (format kind 0): numbers and money amounts. The check
// runs a fixed sequence of tests (sign, characters, digit count, zero,
// decimal places, digits before the separator, leading zeros, lengths,
// limits) with the configured decimal separator; the first failing test
// reports its error key and the formal id of the format's kind.
//
//   const FormatParameterZahl betrag = {true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""};
//   FormatDefinitionZahl f(betrag);
//   f.validiere(kontext, meta);   // "5,5" -> "zahlFalscheAnzahlNachkommastellen", id 35
//
// Immutable after construction (patterns compiled once); any number of
// threads may check values at once.
#pragma once

#include <map>
#include <string>

#include "rules/values/FormatParameter.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/Pattern.h"
#include "rules/values/RationalNumber.h"

namespace briselrules_35_0 {

class FormatDefinitionZahl : public IFormatDefinition {
 public:
  explicit FormatDefinitionZahl(const FormatParameterZahl& parameter);

  int validiere(const FeldWertKontext& kontext, const IMetaDataValidierung& meta) const override;
  const boost::any& getParameter(const std::string& schluessel) const override;
  std::string getNullwert(const IMetaDataValidierung& meta,
                          const DarstellungsInformation& info) const override;
  int getTyp() const override { return 0; }
  std::string konvertiere(const std::string& wert, const DarstellungsKonfiguration& konfiguration,
                          bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(const std::string& a, const std::string& b) const override;

  bool isZahl() const { return zahl_; }
  const std::string& getNullen() const { return nullen_; }

 private:
  int melde(const std::string& schluessel, int fehlerId, char trenner, const FeldWertKontext& kontext) const;

  bool vorzeichen_, nullErlaubt_, fuehrendeNullen_;
  int vorkommastellen_, nachkommastellen_, maxNachkommastellen_;
  int minLaengePruefung_, maxLaengePruefung_;
  bool zahl_;
  std::string nullen_;
  std::string minWertText_, maxWertText_;
  bool hatMinWert_, hatMaxWert_;
  RationalNumber minWert_, maxWert_;
  // Per separator: index 0 ".", index 1 ",". Null: the test does not apply.
  // The compiled patterns live in the process-wide cache.
  std::map<std::string, boost::any> parameter_;
};

}  // namespace briselrules_35_0
