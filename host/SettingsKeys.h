// The keys under which the plug-in asks the host's settings (ISettings) for
// its five configurable values. They are stored scrambled (util/Scramble.h)
// and handed to the host exactly as stored; the host unscrambles a key to
// find the setting. The plug-in and our substitute host share this header.
//
//   int version = 8;
//   settings->getInt(keys::kBriselXmlVersion, version);
//
// Thread-safety: constants.
#pragma once

#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {
namespace keys {

// The external print template (text: the template XML or a file path).
inline const std::string kDruckvorlage{
    "\xE8\xED\xE5\xDE\xD3\xCB\xC6\xC6\x83\xB4\xA2\xB7\xA6\x9C\x4F\x4F\x45\x7A\x46\x73\x74"};
// The XML version of the transfer format (integer).
inline const std::string kBriselXmlVersion{
    "\xE8\xED\xE5\xDE\xD3\xCB\xC6\xC6\xB3\xB4\xBE\xA2\x5E\xA4\x5E\x42\x81\x76\x72\x74\x45\x6F\x13\x0B\x14\x01"
    "\x3B"};
// The maximum number of errors written to the result document (integer).
inline const std::string kMaxFehler{
    "\xE8\xED\xE5\xDE\xD3\xCB\xC6\xC6\x80\xB4\xB0\xB5\xA9\x5C\x52\x43\x81\x7B\x46\x60\x55\x6F\x65\x10\x10"
    "\x04"};
// The maximum number of hints written to the result document (integer).
inline const std::string kMaxHinweise{
    "\xE8\xED\xE5\xDE\xD3\xCB\xC6\xC6\x80\xB4\xB0\xB5\xA9\x5C\x52\x43\x81\x7B\x46\x60\x4B\x63\x1F\x0F\x10\x0F"
    "\x3C\x05"};
// The rules runtime's debug switch (integer option; 0 off).
inline const std::string kQorDebug{"\xE8\xED\xE5\xDE\xD3\xCB\xC6\xC6\xBC\xB1\xAF\xE2\xAF\xA7\x5B\x41\x4E"};

}  // namespace keys
}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
