/*
 * Looks up the bytes or decoded characters of a text in the legal set and stops at the first miss.
 */
#include "rules/engine/LegalCharTester.h"

#include <cstddef>

#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {

bool LegalCharTester::isLegal(const std::string& text) const {
  if (!utf8_) {
    for (const char c : text) {
      // Where char is signed, the cast keeps byte 0xE4 at 0xE4; without it the lookup would ask
      // for 0xFFE4.
      if (!enthaelt(static_cast<unsigned char>(c))) return false;
    }
    return true;
  }
  std::ptrdiff_t position = 0;
  while (position >= 0 && static_cast<std::size_t>(position) < text.size()) {
    const std::ptrdiff_t vorher = position;
    const std::uint16_t c = decodeUtf8(position, text);
    // An invalid sequence leaves the position where it was.
    if (position == vorher || !enthaelt(c)) return false;
  }
  return true;
}

}  // namespace briselrules_35_0
