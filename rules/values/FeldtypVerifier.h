// The verifiers of the predefined field types that need nothing but the
// value: tax identification number, VAT ids, e-mail, IBAN, BIC, short dates,
// procedure id, registration number and the FAMKA keys. The four types that
// need the tax-office data are in SteuernummerVerifier.h; all sixteen are
// reached by type name through getFeldtypVerifier (IFeldtypVordefiniert.h).
//
//   int code = IBANVerifier::getInstance().verifiziere("DE89370400440532013000", nullptr);
//   // 0 valid; 601 form, 602 country, 603 country layout, 604 checksum
//
// The value is checked as it is: no trimming, no case folding. Every pattern
// must match the whole value.
//
// Thread-safety: process-wide singletons created on first use (thread-safe
// statics), read-only afterwards; their fixed patterns are compiled once.
#pragma once

#include <set>
#include <string>

#include "rules/values/IFeldtypVordefiniert.h"

namespace briselrules_35_0 {

#define BRISEL_FELDTYP_VERIFIER(Klasse)                                                             \
  class Klasse final : public IFeldtypVordefiniert {                                                \
   public:                                                                                          \
    static const Klasse& getInstance();                                                             \
    int verifiziere(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override; \
                                                                                                    \
   private:                                                                                         \
    Klasse() = default;                                                                             \
  };

BRISEL_FELDTYP_VERIFIER(IdNrVerifier)
BRISEL_FELDTYP_VERIFIER(UStIdNrVerifier)
BRISEL_FELDTYP_VERIFIER(EMailVerifier)
BRISEL_FELDTYP_VERIFIER(IBANVerifier)
BRISEL_FELDTYP_VERIFIER(BICVerifier)
BRISEL_FELDTYP_VERIFIER(DatumMMJJVerifier)
BRISEL_FELDTYP_VERIFIER(DatumTTMMJJVerifier)
BRISEL_FELDTYP_VERIFIER(DeutscheUStIdNrVerifier)
BRISEL_FELDTYP_VERIFIER(VerfahrenskennungVerifier)
BRISEL_FELDTYP_VERIFIER(FAMKASchluesselVerifier)
BRISEL_FELDTYP_VERIFIER(FAMKASchluesselNumerischVerifier)

#undef BRISEL_FELDTYP_VERIFIER

// Registration numbers "EU" + a three-digit ISO 3166-1 numeric country code
// + six digits with a check digit.
class RegistrierungsnummerVerifier final : public IFeldtypVordefiniert {
 public:
  static const RegistrierungsnummerVerifier& getInstance();
  int verifiziere(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
  std::size_t anzahlLaendercodes() const { return laendercodes_.size(); }

 private:
  RegistrierungsnummerVerifier();
  std::set<std::string> laendercodes_;
};

}  // namespace briselrules_35_0
