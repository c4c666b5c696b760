/*
 * Supplies shared variable names as string constants and cuts text at a separator.
 */
#include "host/print2/PrintVariables.h"

namespace tavo {
namespace print2 {

// The function-local static is built on the first call, so a getter also works during the static
// initialisation of other source files.
#define TAVO_PRINT2_NAME(getter, text)   \
  const std::string& getter() {          \
    static const std::string name(text); \
    return name;                         \
  }

TAVO_PRINT2_NAME(getPrintOutput_VAR_FIELD_SBKEY, "feld.sbkey")
TAVO_PRINT2_NAME(getPrintOutput_VAR_FIELD_SB, "feld.sb")
TAVO_PRINT2_NAME(getPrintOutput_VAR_FIELD_VALUE, "feld.wert")
TAVO_PRINT2_NAME(getPrintOutput_VAR_FIELD_KZ, "feld.kz")
TAVO_PRINT2_NAME(getPrintOutput_VAR_FIELD_KZVALUE, "feld.kzwert")
TAVO_PRINT2_NAME(getContext_KEY_LETZTER_SB, "context.letzterSachbereich")
TAVO_PRINT2_NAME(getContext_KEY_FELDMITKZ_NUMMER, "context.feldMitKennzahlNummer")
TAVO_PRINT2_NAME(getTAVOPRINT2_CONTEXT_PRINT_MODE, "context.druckmodus")

#undef TAVO_PRINT2_NAME

std::vector<std::string> PrintUtil_splitStringX(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  // An empty separator would match at start without moving it on, and the loop would not end.
  if (separator.empty()) return {text};
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type pos = text.find(separator, start);
    if (pos == std::string::npos) {
      // A separator at the end leaves start at text.size(), where substr is still valid and adds
      // an empty last part: "a," gives "a" and "".
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, pos - start));
    start = pos + separator.size();
  }
}

}  // namespace print2
}  // namespace tavo
