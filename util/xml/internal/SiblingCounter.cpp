#include "util/xml/internal/SiblingCounter.h"

namespace tavo::util::xml {

std::uint32_t SiblingCounter::idOf(const std::string& name) {
  const auto [it, added] = ids_.try_emplace(name, static_cast<std::uint32_t>(ids_.size()));
  if (!added) return it->second;
  slots_.emplace_back();
  names_.push_back(&it->first);
  // Only an ASCII name can be compared with the parser's text unit by unit.
  std::u16string wide;
  for (unsigned char c : name) {
    if (c == 0 || c >= 0x80) {
      wide.clear();
      break;
    }
    wide.push_back(c);
  }
  wide_.push_back(std::move(wide));
  return it->second;
}

}  // namespace tavo::util::xml
