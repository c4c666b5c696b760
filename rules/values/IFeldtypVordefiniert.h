// Verifier of one predefined field type (tax number, IBAN, BIC, VAT id, ...).
// Each verifier is a process-wide singleton, found by type name:
//
//   const IFeldtypVordefiniert& v = getFeldtypVerifier("IBAN");
//   int code = v.verifiziere("DE89370400440532013000", nullptr);  // 0: valid
//
// verifiziere never throws for a value: an invalid value gives its result
// code. The conversions between screen form and stored form are the
// identity except for tax numbers.
//
// Thread-safety: verifiers are shared by all runs and may be used by any
// number of threads at once. Ownership: callers never delete a verifier;
// defdaten belongs to the run and may be null.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rules/engine/IDefdatenSteuernummer.h"

namespace briselrules_35_0 {

// (converted value, message); the message is empty when the conversion worked.
using Konvertierung = std::pair<std::string, std::string>;

class IFeldtypVordefiniert {
 public:
  virtual ~IFeldtypVordefiniert() = default;
  virtual int verifiziere(const std::string& wert, const IDefdatenSteuernummer* defdaten) const = 0;
  virtual Konvertierung konvertiereVonOberflaeche(const std::string& wert,
                                                  const IDefdatenSteuernummer* defdaten) const {
    (void)defdaten;
    return {wert, std::string()};
  }
  virtual Konvertierung konvertiereNachOberflaeche(const std::string& wert,
                                                   const IDefdatenSteuernummer* defdaten) const {
    (void)defdaten;
    return {wert, std::string()};
  }
};

// One predefined field type: its name, its verifier (a singleton), the
// error key of its messages and whether its check needs the tax-office data.
struct VordefinierterTyp {
  const char* name;
  const IFeldtypVordefiniert& (*verifier)();
  const std::string* fehlerschluessel;
  bool mitSteuerdaten;
};

// Every predefined field type once, in a fixed order: the one table that
// getFeldtypVerifier, the field type and the tests read.
const std::vector<VordefinierterTyp>& vordefinierteTypen();

// The verifier of a type name (compared exactly). Throws std::runtime_error
// "Ungueltiger Vordefinierter Typ" for any other name.
const IFeldtypVordefiniert& getFeldtypVerifier(const std::string& typName);

}  // namespace briselrules_35_0
