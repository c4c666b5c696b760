/*
 * Turns a textual field reference into a pattern and fills the pattern's open places from an
 * iteration state. Parsing cuts the text at each '[' and strips the last character of every
 * bracket piece.
 */
#include "rules/values/RtIdentifierPattern.h"

#include <stdexcept>

#include "rules/internal/GanzeZahl.h"
#include "rules/values/IIdentifier.h"
#include "rules/values/IndexVektor.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

std::string ohneLetztes(const std::string& s) { return s.empty() ? s : s.substr(0, s.size() - 1); }

}  // namespace

RtIdentifierPattern parseIdentifierPattern(const std::string& text) {
  const std::vector<std::string> t = split(text, '[');
  if (t.size() < 2 || t.size() > 3) {
    throw std::invalid_argument("Ungueltiges Feldmuster: <" + text + ">");
  }
  RtIdentifierPattern p;
  p.name = t.front();
  // The index list is the last piece in both forms; a Usb code sits between it and the name only
  // when there are three pieces.
  p.indizes = parseIndexListe(ohneLetztes(t.back()));
  p.usbCode = t.size() == 3 ? internal::parseGanzeZahl(ohneLetztes(t[1])) : 1;
  return p;
}

RtInternalIdentifier RtIdentifierPattern::instantiate(const std::vector<int>& zustand, int usb) const {
  std::vector<int> werte = indizes;
  // Fixed entries use up a position as well: {-1, 1} with state {4, 7} gives {4, 1}. A -1 beyond
  // the end of the state stays -1.
  for (std::size_t i = 0; i < werte.size() && i < zustand.size(); ++i) {
    if (werte[i] == kAusZustand) werte[i] = zustand[i];
  }
  const int u = usbCode == kAusZustand && usb != 0 ? usb : static_cast<int>(kNichtAngegeben);
  return RtInternalIdentifier(name, std::move(werte), u);
}

std::vector<int> RtIdentifierPattern::collectWildcards() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < indizes.size(); ++i) {
    if (indizes[i] == kAusZustand) out.push_back(static_cast<int>(i));
  }
  return out;
}

}  // namespace briselrules_35_0
