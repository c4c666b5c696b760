/*
 * Writes a data field as one line of text for dumps and defines the names under which an item's
 * properties are published. Code that fills a property map and code that searches one should both
 * take the names from these getters, so that the spelling lives in one place.
 */
#include "host/print2/DataField.h"

namespace tavo {
namespace print2 {

void DataField::dump(std::ostream& out) const { out << "DataField " << kennung_ << '=' << wert_; }

// The function-local static is built on the first call, so a getter also works during the static
// initialisation of other units, and the returned reference stays valid afterwards.
#define TAVO_PRINT2_PROPERTY(getter, text)            \
  const std::string& DataItemSetTavoData2::getter() { \
    static const std::string name(text);              \
    return name;                                      \
  }

TAVO_PRINT2_PROPERTY(getPropertyFeldkennung, "Feldkennung")
TAVO_PRINT2_PROPERTY(getPropertyKennzahl, "Kennzahl")
TAVO_PRINT2_PROPERTY(getPropertyKennzahl_ignoriert, "KennzahlIgnoriert")
TAVO_PRINT2_PROPERTY(getPropertyLfdnr_vordruck, "LfdNrVordruck")
TAVO_PRINT2_PROPERTY(getPropertyMzi, "Mzi")
TAVO_PRINT2_PROPERTY(getPropertySachbereich, "Sachbereich")
TAVO_PRINT2_PROPERTY(getPropertySonderdruck, "Sonderdruck")
TAVO_PRINT2_PROPERTY(getPropertyUntersachbereich, "Untersachbereich")
TAVO_PRINT2_PROPERTY(getPropertyWert, "Wert")
TAVO_PRINT2_PROPERTY(getPropertyWertlaenge, "Wertlaenge")
TAVO_PRINT2_PROPERTY(getPropertyFormat, "Format")
TAVO_PRINT2_PROPERTY(getPropertyAnzahlnachkommastellen, "AnzahlNachkommastellen")
TAVO_PRINT2_PROPERTY(getPropertyIndex, "Index")
TAVO_PRINT2_PROPERTY(getPropertyFeldformat, "Feldformat")
TAVO_PRINT2_PROPERTY(getPropertyErste_seite_feld, "ErsteSeiteFeld")

#undef TAVO_PRINT2_PROPERTY

}  // namespace print2
}  // namespace tavo
