// The element and attribute names of the tax-case XML (JEB and NDS forms and
// their transfer envelope), shared by the reader, the NDS writer and the
// services.
#pragma once

#include <string>

namespace tavo {
namespace qor2 {
namespace erkl {

// Envelope.
inline const std::string kDatenTeil{"DatenTeil"};
// As inline variables these are one std::string each for the whole program, however many source
// files include the header. They are constructed during static initialisation, so code that
// another file runs that early may meet a string that does not exist yet.
inline const std::string kNutzdatenblock{"Nutzdatenblock"};
inline const std::string kNutzdatenHeader{"NutzdatenHeader"};
inline const std::string kNutzdatenTicket{"NutzdatenTicket"};
inline const std::string kEmpfaenger{"Empfaenger"};
// XML names are case-sensitive: this is "id", a different name from kID ("ID") further down, and
// the two cannot stand in for each other.
inline const std::string kEmpfaengerId{"id"};
inline const std::string kHersteller{"Hersteller"};
inline const std::string kProduktName{"ProduktName"};
inline const std::string kProduktVersion{"ProduktVersion"};
inline const std::string kDatenLieferant{"DatenLieferant"};
inline const std::string kSigUser{"SigUser"};
inline const std::string kRC{"RC"};
inline const std::string kZusatz{"Zusatz"};
// The same word also begins Nutzdatenblock, NutzdatenHeader and NutzdatenTicket, so names must be
// compared whole, not by their beginning.
inline const std::string kNutzdaten{"Nutzdaten"};
inline const std::string kVersion{"version"};

// Declaration.
inline const std::string kJahressteuererklaerung{"Jahressteuererklaerung"};
inline const std::string kVorsatz{"Vorsatz"};
inline const std::string kUnterfallart{"unterfallart"};
inline const std::string kOrdNrArt{"ordNrArt"};
inline const std::string kVorgang{"vorgang"};

// Children of Vorsatz.
inline const std::string kStNr{"StNr"};
inline const std::string kID{"ID"};
inline const std::string kIDEhefrau{"IDEhefrau"};
inline const std::string kZeitraum{"Zeitraum"};
inline const std::string kErstelldatum{"Erstelldatum"};
inline const std::string kErstellzeit{"Erstellzeit"};
inline const std::string kAbsName{"AbsName"};
inline const std::string kAbsStr{"AbsStr"};
inline const std::string kAbsPlz{"AbsPlz"};
inline const std::string kAbsOrt{"AbsOrt"};
inline const std::string kCopyright{"Copyright"};
inline const std::string kTeleNummer{"TeleNummer"};
inline const std::string kRueckuebermittlung{"Rueckuebermittlung"};
// Starts with a small letter, unlike its neighbours in this group; the spelling must stay as it is
// to match the XML.
inline const std::string kBescheid{"bescheid"};
inline const std::string kArtRueckuebermittlung{"ArtRueckuebermittlung"};
inline const std::string kSchluesselRueckuebermittlung{"SchluesselRueckuebermittlung"};
inline const std::string kAdresseRueckuebermittlung{"AdresseRueckuebermittlung"};

// Fields of the JEB form.
inline const std::string kUsb{"Usb"};
inline const std::string kFeld{"Feld"};
inline const std::string kNr{"nr"};
inline const std::string kLfdNr{"lfdNr"};
inline const std::string kIndex{"index"};
inline const std::string kWert{"wert"};
inline const std::string kAlias{"alias"};

// Fields of the NDS form.
inline const std::string kVordruck{"Vordruck"};
inline const std::string kName{"name"};
inline const std::string kFormat{"format"};
inline const std::string kKz{"Kz"};
// Differs from kUsb ("Usb") in the first letter only, so a mix-up of the two compiles but matches
// nothing.
inline const std::string kUsbAttribut{"usb"};
inline const std::string kSb{"sb"};

// Parts of messages.
inline const std::string kUnbekanntesAttribut{"Unbekanntes Attribut "};
inline const std::string kInElement{" in Element "};

}  // namespace erkl
}  // namespace qor2
}  // namespace tavo
