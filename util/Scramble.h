// Scrambling of short texts that should not stand in the clear in a binary,
// such as the keys under which the plug-in asks the host for its settings.
// This is obfuscation, not encryption: anyone with the routine reverses it.
//
//   std::string stored = tavo::util::scramble("some.key");
//   assert(tavo::util::unscramble(stored) == "some.key");
//
// The routine works on arbitrary bytes. Byte i (counted from 0) of the input
// becomes ((b + 0x3D + 7 * i) mod 256) XOR 0x5A; the inverse subtracts the
// same amount after the XOR. The length never changes, so a scrambled text may
// hold any byte value, zero included.
//
// Thread-safety: pure functions. Ownership: results are new strings.
#pragma once

#include <string>

namespace tavo {
namespace util {

std::string scramble(const std::string& text);
std::string unscramble(const std::string& scrambled);

}  // namespace util
}  // namespace tavo
