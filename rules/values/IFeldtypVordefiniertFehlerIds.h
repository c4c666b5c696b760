// Result codes of the predefined field-type verifiers, grouped by type in
// hundreds. 0 means valid; every other code selects a message text together
// with the type's error key (see FehlerLookup.h).
//
//   if (code == IFeldtypVordefiniertFehlerIds::kIbanPruefziffer) { ... }
//
// Plain constants: thread-safe, nothing to own.
#pragma once

#include <cstdint>

namespace briselrules_35_0 {

// Holds the numeric result codes that a verifier's verifiziere returns and that
// getFeldtypFehlertext takes as its fehlerId, next to the type's error key. The codes carry no
// text and no behaviour, so callers compare them as plain integers. Dividing a code by 100 gives
// its group: 604 belongs to group 6, 1302 to group 13. No number occurs twice, so a code stays
// unambiguous even without its type.
class IFeldtypVordefiniertFehlerIds {
 public:
  virtual ~IFeldtypVordefiniertFehlerIds() = default;

  // Zero lies outside the hundreds groups, so a test for non-zero is enough to detect a rejected
  // value.
  static constexpr std::int32_t kGueltig = 0;

  static constexpr std::int32_t kBicFormat = 101;
  static constexpr std::int32_t kBicLaendercode = 102;
  static constexpr std::int32_t kBundesfinanzamtsnummerFormat = 201;
  static constexpr std::int32_t kBundesfinanzamtsnummerUngueltig = 202;
  static constexpr std::int32_t kBundessteuernummerUngueltig = 301;
  static constexpr std::int32_t kDatumUngueltig = 401;
  static constexpr std::int32_t kEmailUngueltig = 501;
  static constexpr std::int32_t kIbanFormat = 601;
  static constexpr std::int32_t kIbanLaendercode = 602;
  static constexpr std::int32_t kIbanLaenderformat = 603;
  static constexpr std::int32_t kIbanPruefziffer = 604;
  static constexpr std::int32_t kIdNummer1 = 701;
  static constexpr std::int32_t kIdNummer2 = 702;
  static constexpr std::int32_t kIdNummer3 = 703;
  static constexpr std::int32_t kIdNummer4 = 704;
  static constexpr std::int32_t kLaenderkuerzelUngueltig = 801;
  static constexpr std::int32_t kUstIdNrFormat = 901;
  static constexpr std::int32_t kUstIdNrLaengeDeutschland = 902;
  static constexpr std::int32_t kUstIdNrZuKurz = 903;
  static constexpr std::int32_t kUstIdNrZuLang = 904;
  static constexpr std::int32_t kUstIdNrUngueltig = 905;
  // The groups simply continue past nine, so these codes have four digits: 1001 / 100 is 10. Code
  // that splits a code must divide and not read the first digit.
  static constexpr std::int32_t kSteuernummer1 = 1001;
  static constexpr std::int32_t kSteuernummer2 = 1002;
  static constexpr std::int32_t kSteuernummer3 = 1003;
  static constexpr std::int32_t kSteuernummer4 = 1004;
  static constexpr std::int32_t kSteuernummer5 = 1005;
  // A group of its own beside the 900s: 902 and 1101 both concern a German length but are
  // different codes, so they must not be swapped.
  static constexpr std::int32_t kDeutscheUstIdNrLaenge = 1101;
  static constexpr std::int32_t kDeutscheUstIdNrErsteZiffer = 1102;
  static constexpr std::int32_t kDeutscheUstIdNrUngueltig = 1103;
  static constexpr std::int32_t kVerfahrenskennungLaenge = 1201;
  static constexpr std::int32_t kVerfahrenskennungErsteZiffer = 1202;
  static constexpr std::int32_t kVerfahrenskennungUngueltig = 1203;
  static constexpr std::int32_t kRegistrierungsnummerLaenge = 1301;
  static constexpr std::int32_t kRegistrierungsnummerZiffern = 1302;
  static constexpr std::int32_t kRegistrierungsnummerUngueltig1 = 1303;
  static constexpr std::int32_t kRegistrierungsnummerUngueltig2 = 1304;
  static constexpr std::int32_t kFamkaSchluesselFormat = 1401;
  static constexpr std::int32_t kFamkaSchluesselUngueltig = 1402;
  static constexpr std::int32_t kFamkaNumerischFormat = 1501;
  static constexpr std::int32_t kFamkaNumerischPruefziffer = 1502;
};

}  // namespace briselrules_35_0
