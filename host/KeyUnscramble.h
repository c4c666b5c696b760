// The host's side of the scrambled settings keys (SettingsKeys.h): the
// plug-in hands a key over as stored, and the host unscrambles it to find the
// setting. The host library has its own code for this, apart from the
// plug-in's utility library; it must stay the inverse of the scramble routine
// there (byte i: ((b XOR 0x5A) - 0x3D - 7 * i) mod 256), which a test of the
// plug-in holds both to.
//
//   std::string plain = unscrambleSettingsKey(keys::kBriselXmlVersion);
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

std::string unscrambleSettingsKey(const std::string& scrambled);

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
