// The predefined field type of one field format: maps the type name to its
// error key, converts screen-form tax numbers before the check, skips the
// tax-data types in the Ulda variant and applies the test-number rule of tax
// identification numbers.
//
//   VordefinierterFeldtyp typ("IBAN");
//   FeldtypPruefErgebnis e = typ.pruefe(kontext);
//   if (e.auszuwerten && e.fehlercode != 0) { /* report with getFehlerschluessel */ }
//
// Thread-safety: read-only after construction; pruefe may run on several
// threads as far as the kontext's sink allows. Owned by its field format.
#pragma once

#include <map>
#include <set>
#include <string>

#include "rules/values/IFeldtypVordefiniert.h"

namespace briselrules_35_0 {

class DarstellungsKonfiguration;
struct FeldWertKontext;

// fehlercode: the verifier's code; ergebnis: the result of validiere when
// the check is settled; auszuwerten: fehlercode still has to be reported.
struct FeldtypPruefErgebnis {
  int fehlercode = 0;
  int ergebnis = 1;
  bool auszuwerten = true;

  static FeldtypPruefErgebnis vonCode(int code) { return {code, 1, true}; }
  static FeldtypPruefErgebnis entschieden(int ergebnis) { return {0, ergebnis, false}; }
};

class VordefinierterFeldtyp {
 public:
  explicit VordefinierterFeldtyp(std::string typName);

  // A verifier code still to be reported by the caller, or a settled result
  // after this check reported the error itself (a failed screen-form
  // conversion, a test identification number).
  FeldtypPruefErgebnis pruefe(const FeldWertKontext& kontext) const;
  // Throws std::runtime_error "FeldtypName nicht unterstuetzt!" for a name
  // outside the sixteen types.
  const std::string& getFehlerschluessel(const std::string& typName) const;
  // Only tax numbers change, and only when the display configuration asks
  // for it; an empty value gives its message and stays as it is.
  Konvertierung konvertiere(const std::string& wert, const DarstellungsKonfiguration& darstellung,
                            bool nachOberflaeche, const IDefdatenSteuernummer* defdaten) const;
  const std::string& getTypName() const { return typName_; }

 private:
  std::string typName_;
  std::map<std::string, std::string> fehlerschluessel_;
  std::set<std::string> steuerdatenTypen_;
};

}  // namespace briselrules_35_0
