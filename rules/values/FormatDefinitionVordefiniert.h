// FormatDefinitionVordefiniert (format kind 6): hands a value of a
// predefined field type (tax number, IBAN, BIC, identification number, ...)
// to the type's verifier and turns its result code into a formal error with
// the type's error key. "EMail" values also get the format's length check.
//
//   FormatDefinitionVordefiniert f({-1, -1, "IBAN"});
//   f.validiere(kontext, meta);   // a wrong check digit -> "ungueltigeIBAN" with the text of 604
//
// An unknown type name throws std::runtime_error "Ungueltiger Vordefinierter
// Typ" at the first check, not at construction.
// Immutable after construction; any number of threads may use one format
// (the verifiers are shared, read-only singletons).
#pragma once

#include <map>
#include <string>

#include "rules/values/FormatParameter.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/VordefinierterFeldtyp.h"

namespace briselrules_35_0 {

class FormatDefinitionVordefiniert : public IFormatDefinition {
 public:
  explicit FormatDefinitionVordefiniert(const FormatParameterVordefiniert& parameter);

  int validiere(const FeldWertKontext& kontext, const IMetaDataValidierung& meta) const override;
  const boost::any& getParameter(const std::string& schluessel) const override;
  std::string getNullwert(const IMetaDataValidierung& meta,
                          const DarstellungsInformation& info) const override;
  int getTyp() const override { return 6; }
  std::string konvertiere(const std::string& wert, const DarstellungsKonfiguration& konfiguration,
                          bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(const std::string& a, const std::string& b) const override;

  const std::string& getTypName() const { return typ_; }

 private:
  int minLaenge_, maxLaenge_;
  std::string typ_;
  VordefinierterFeldtyp feldtyp_;
  std::map<std::string, boost::any> parameter_;
};

// The error key of a predefined type name ("ungueltigeIBAN" for "IBAN");
// throws std::runtime_error "FeldtypName nicht unterstuetzt!" for others.
const std::string& getFehlerschluesselVordefiniert(const std::string& typName);

}  // namespace briselrules_35_0
