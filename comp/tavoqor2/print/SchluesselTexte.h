// The texts of legal-form and religion keys that the field attendants offer,
// and the free-text field of the religion key "10" (other religion).
//
//   rechtsformText(35);             // "Gesellschaft mit beschränkter Haftung"
//   religionText("06", 2011);       // "evangelisch-uniert"
//   freieReligionKennung("0100402"); // "0100422"
//
// Thread-safety: constant tables. Texts are UTF-8.
#pragma once

#include <string>

namespace tavo {
namespace print2 {

const std::string& schluesselUnbekannt();  // "Schlüssel unbekannt"
std::string rechtsformText(int schluessel);
// By the Veranlagungszeitraum; key "10" has no table text (see the caller).
std::string religionText(const std::string& schluessel, int veranlagungszeitraum);
// The Kennung of the free-text field for a religion field; "" for others.
std::string freieReligionKennung(const std::string& kennung);

}  // namespace print2
}  // namespace tavo
