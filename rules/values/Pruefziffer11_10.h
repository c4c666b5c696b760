// ISO 7064 MOD 11,10 check digits, used by the tax identification number,
// the procedure id, the FAMKA keys and the German and Croatian VAT ids.
//
//   berechnePruefziffer11_10("1234567890")   // "3"
//   pruefePruefziffer11_10("12345678903")     // true
//
// Thread-safety: pure functions.
#pragma once

#include <cstddef>
#include <string>

namespace briselrules_35_0 {

// Check digit of ziffern[0..anzahl) (each 0..9).
int pruefziffer11_10(const int* ziffern, std::size_t anzahl);

// Check digit of an all-digit text as a decimal text. Throws
// std::invalid_argument "Der uebergebene Wert '<text>' ist fehlerhaft." for an
// empty text or one that is not all digits.
std::string berechnePruefziffer11_10(const std::string& text);

// True when the last character is the check digit of the characters before
// it; false (never throws) for texts that are not at least two digits.
bool pruefePruefziffer11_10(const std::string& text);

}  // namespace briselrules_35_0
