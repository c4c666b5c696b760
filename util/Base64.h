// Base64 decoding (RFC 4648 alphabet, "=" as pad), lenient in the way the
// public-key check relies on: CR and LF are passed over, a byte outside the
// alphabet is not reported but decodes as six one-bits, and "=" inside the
// text decodes as six zero-bits.
//
//   std::string bytes = tavo::util::decodeBase64("TWFu");   // "Man"
//
// Stateless and thread-safe. Raises std::runtime_error
// "Invalid source, size is not a multiple of 4" when the characters other than
// CR and LF do not form whole groups of four.
#pragma once

#include <cstddef>
#include <string>

namespace tavo::util {

std::string decodeBase64(const std::string& text);

// Decodes `length` characters of `data` into `buffer`, which must hold
// decodedSize(length without CR/LF) bytes; returns how many written bytes are
// data. Raises "Invalid parameter" for a null buffer or data.
std::size_t decodeBase64Into(unsigned char* buffer, const char* data, std::size_t length);

// ((length + 3) / 4) * 3; raises for a length that is not a multiple of 4.
std::size_t decodedSize(std::size_t length);

}  // namespace tavo::util
