// The fixations' read of their own template variables: a variable that the
// template does not give counts as the empty text.
//
//   const std::string prefix = fixierungsWert(fixierung, "prefix.steuernummer");
//
// Thread-safety: reads only.
#pragma once

#include <string>

#include "host/print2/SimplyTypedMap.h"

namespace tavo {
namespace print2 {

inline std::string fixierungsWert(const SimplyTypedMap& fixierung, const std::string& name) {
  std::string wert;
  fixierung.getStringVariable(name, wert);
  return wert;
}

}  // namespace print2
}  // namespace tavo
