/*
 * Answers yes-or-no questions about print variables and expands ${name} references in text. A
 * condition fetches its parameters as strings, reads variables through leseVariablenText and
 * compares either the text or, after expansion, whole numbers. Expansion asks leseVariablenText
 * for each name and runs again on the value it gets. No result is kept, so an answer reflects the
 * variables at the moment of the call.
 */
#include "host/print2/HostBedingungen.h"

#include <cerrno>
#include <cstdlib>

#include "host/print2/PrintException.h"

namespace tavo {
namespace print2 {

namespace {

// References inside values are followed this far (a value naming itself
// would go on forever).
constexpr int kMaxVerweisTiefe = 8;

bool holeVariablen(const FormatState& state, BaseIntrusivePtr<FormatStateVariables>& out) {
  return state.getVariables(out, 2) || state.getVariables(out, 1);
}

// With a = "7", "x${a}y" gives "x", then "7", then the tail "y". Inserted text is not scanned
// again at this level; only the recursive call looks for references in it.
std::string ersetze(const std::string& text, const FormatState& state, int tiefe) {
  std::string ergebnis;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find("${", pos);
    if (start == std::string::npos) break;
    const std::size_t ende = text.find('}', start + 2);
    if (ende == std::string::npos) break;
    // The backslash is dropped and the reference copied unread. Testing start > pos also keeps
    // start - 1 from running below zero when the text opens with "${".
    if (start > pos && text[start - 1] == '\\') {
      ergebnis.append(text, pos, start - 1 - pos);
      ergebnis.append(text, start, ende + 1 - start);
    } else {
      ergebnis.append(text, pos, start - pos);
      std::string wert;
      if (leseVariablenText(state, text.substr(start + 2, ende - start - 2), wert)) {
        // The outer call has tiefe 0, so a = "${a}" is followed until tiefe 8, where the raw
        // "${a}" is inserted and the recursion ends.
        ergebnis += tiefe < kMaxVerweisTiefe ? ersetze(wert, state, tiefe + 1) : wert;
      }
    }
    pos = ende + 1;
  }
  ergebnis.append(text, pos, std::string::npos);
  return ergebnis;
}

bool alsZahl(const std::string& text, long long& out) {
  if (text.empty()) return false;
  // strtoll sets errno on overflow but does not clear it, so an old error would reject a good
  // number. Text left after the digits also fails: "1.234" stops at the point.
  errno = 0;
  char* ende = nullptr;
  const long long wert = std::strtoll(text.c_str(), &ende, 10);
  if (errno != 0 || ende == nullptr || *ende != '\0') return false;
  out = wert;
  return true;
}

bool istJa(const std::string& text) { return text == "ja" || text == "Ja" || text == "JA"; }

}  // namespace

bool leseVariablenText(const FormatState& state, const std::string& name, std::string& out) {
  BaseIntrusivePtr<FormatStateVariables> variablen;
  if (!holeVariablen(state, variablen)) return false;
  // A typed read fails when the value has another type, so the tries in turn find which of the
  // three is stored.
  if (variablen->getStringVariable(name, out)) return true;
  int i = 0;
  if (variablen->getIntVariable(name, i)) {
    out = std::to_string(i);
    return true;
  }
  unsigned int u = 0;
  if (variablen->getUnsignedVariable(name, u)) {
    out = std::to_string(u);
    return true;
  }
  return false;
}

std::string ersetzeVariablen(const std::string& text, const FormatState& state) {
  return ersetze(text, state, 0);
}

bool Bedingung_istWahr::evaluate(FormatState&, void*) { return true; }

bool Bedingung_variablenWert::evaluate(FormatState& state, void*) {
  std::string name, soll, negiert, ist;
  getParameter("varname", name);
  getParameter("varstringwert", soll);
  // An unset variable counts as unequal even to an empty varstringwert, so negiert="ja" answers
  // true for it.
  const bool gleich = leseVariablenText(state, name, ist) && ist == soll;
  return getParameter("negiert", negiert) && istJa(negiert) ? !gleich : gleich;
}

bool Bedingung_istGesetzt::evaluate(FormatState& state, void*) {
  std::string name, wert;
  return getParameter("varname", name) && leseVariablenText(state, name, wert) && !wert.empty();
}

bool Bedingung_arithmetisch::evaluate(FormatState& state, void*) {
  std::string wert1, operation, wert2;
  getParameter("wert1", wert1);
  getParameter("operation", operation);
  getParameter("wert2", wert2);
  long long a = 0, b = 0;
  const bool zahlen =
      alsZahl(ersetzeVariablen(wert1, state), a) && alsZahl(ersetzeVariablen(wert2, state), b);
  // Non-numbers answer false for "ungleich" too, while an unknown operation throws whatever the
  // values are.
  if (operation == "groesser") return zahlen && a > b;
  if (operation == "kleiner") return zahlen && a < b;
  if (operation == "gleich") return zahlen && a == b;
  if (operation == "ungleich") return zahlen && a != b;
  if (operation == "groesserGleich") return zahlen && a >= b;
  if (operation == "kleinerGleich") return zahlen && a <= b;
  throw PrintException("Unbekannte Operation \"" + operation + "\" in Bedingung_arithmetisch", __FILE__,
                       __LINE__);
}

BaseIntrusivePtr<formatting::finder::FormatConditionalAssignmentPredicate> erzeugeHostBedingung(
    const std::string& klassenname) {
  if (klassenname == "Bedingung_istWahr") return BaseIntrusivePtr<Bedingung_istWahr>(new Bedingung_istWahr);
  if (klassenname == "Bedingung_variablenWert") {
    return BaseIntrusivePtr<Bedingung_variablenWert>(new Bedingung_variablenWert);
  }
  if (klassenname == "Bedingung_istGesetzt") {
    return BaseIntrusivePtr<Bedingung_istGesetzt>(new Bedingung_istGesetzt);
  }
  if (klassenname == "Bedingung_arithmetisch") {
    return BaseIntrusivePtr<Bedingung_arithmetisch>(new Bedingung_arithmetisch);
  }
  return {};
}

}  // namespace print2
}  // namespace tavo
