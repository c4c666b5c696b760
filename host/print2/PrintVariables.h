// The names of the print variables that the engine and the print classes
// share, and the engine's text splitter.
//
//   lokal->setStringVariable(getPrintOutput_VAR_FIELD_VALUE(), "1.234,56");  // "feld.wert"
//
// Thread-safety: the names are constants built on first use.
#pragma once

#include <string>
#include <vector>

namespace tavo {
namespace print2 {

// The field variables the template prints.
const std::string& getPrintOutput_VAR_FIELD_SBKEY();    // "feld.sbkey"
const std::string& getPrintOutput_VAR_FIELD_SB();       // "feld.sb"
const std::string& getPrintOutput_VAR_FIELD_VALUE();    // "feld.wert"
const std::string& getPrintOutput_VAR_FIELD_KZ();       // "feld.kz"
const std::string& getPrintOutput_VAR_FIELD_KZVALUE();  // "feld.kzwert"
// Global (scope 1) variables kept across fields.
const std::string& getContext_KEY_LETZTER_SB();
const std::string& getContext_KEY_FELDMITKZ_NUMMER();
// The int print mode: 0 unknown, 1 preview, 2 live, 3 debug.
const std::string& getTAVOPRINT2_CONTEXT_PRINT_MODE();

// The parts of text between the separators ("a,,b" gives "a", "", "b"); an
// empty text gives no part.
std::vector<std::string> PrintUtil_splitStringX(const std::string& text, const std::string& separator);

}  // namespace print2
}  // namespace tavo
