// Feeds raw bytes to every predefined-type verifier (with and without tax
// data), to the screen-form conversions of tax numbers and to every country
// VAT-id validator. None may crash or throw, except the conversion from
// screen form of a value without "@", whose std::runtime_error is its answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "rules/values/FeldtypVerifier.h"
#include "rules/values/SteuernummerVerifier.h"
#include "rules/values/UstIdNrValidator.h"
#include "tests/support/FakeDefdatenSteuernummer.h"

namespace {

const char* const kLaender[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "EL", "ES",
                                "FI", "FR", "GB", "HR", "HU", "IE", "IT", "LT", "LU", "LV",
                                "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};

}  // namespace

// Run once before the first input, by libFuzzer and by the corpus replayer.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace briselrules_35_0;
  static const ust_test::FakeDefdatenSteuernummer defdaten = ust_test::laenderDefdaten();
  const std::string wert(reinterpret_cast<const char*>(data), size);
  try {
    for (const VordefinierterTyp& typ : vordefinierteTypen()) {
      const IFeldtypVordefiniert& v = typ.verifier();
      v.verifiziere(wert, nullptr);
      v.verifiziere(wert, &defdaten);
      try {
        v.konvertiereVonOberflaeche(wert, &defdaten);
      } catch (const std::runtime_error&) {
        if (wert.find('@') != std::string::npos) std::abort();
      }
      v.konvertiereNachOberflaeche(wert, &defdaten);
    }
    for (const char* land : kLaender) findUstIdNrValidator(land)->istGueltig(wert);
  } catch (...) {
    std::abort();
  }
  return 0;
}
