/*
 * Records print elements and renders them as text, so that two drawings can be compared as
 * strings. Containers keep elements in the order they were added, and a print line's description
 * calls that of each element it holds. Any change to a separator or to the order of the values
 * changes the compared text.
 */
#include "host/print2/DruckElemente.h"

#include <sstream>

namespace tavo {
namespace print2 {

// Both vectors grow together, so the flag at index i belongs to the element at index i.
void DruckContainer::add(BaseIntrusivePtr<DruckElement> element, bool flag) {
  elemente_.push_back(std::move(element));
  flags_.push_back(flag);
}

// The horizontal and vertical subclasses print the same kind name; only the last number, 0 or 90,
// tells them apart.
std::string DruckLinie::beschreibe() const {
  std::ostringstream out;
  out << "DruckLinie " << x_ << ' ' << y_ << ' ' << laenge_ << ' ' << breite_ << ' ' << winkel_;
  return out.str();
}

DruckText::DruckText(float x, float y, std::string text, int groesse, int schriftart, bool fett, bool kursiv,
                     bool unterstrichen, int ausrichtung, bool folgend, int rahmen, int linie,
                     DruckPosition position, int farbe, int letzter)
    : x_(x),
      y_(y),
      text_(std::move(text)),
      groesse_(groesse),
      schriftart_(schriftart),
      fett_(fett),
      kursiv_(kursiv),
      unterstrichen_(unterstrichen),
      ausrichtung_(ausrichtung),
      folgend_(folgend),
      rahmen_(rahmen),
      linie_(linie),
      position_(std::move(position)),
      farbe_(farbe),
      letzter_(letzter) {}

std::string DruckText::beschreibe() const {
  std::ostringstream out;
  // The three style flags are written as digits without separators: bold and underlined but not
  // italic reads "101".
  out << "DruckText " << x_ << ' ' << y_ << " \"" << text_ << "\" " << groesse_ << ' ' << schriftart_ << ' '
      << fett_ << kursiv_ << unterstrichen_ << ' ' << ausrichtung_ << ' ' << folgend_ << ' ' << rahmen_ << ' '
      << linie_ << " pos=" << position_.getText() << ' ' << farbe_ << ' ' << letzter_
      << " breite=" << breite_;
  return out.str();
}

std::string DruckZeile::beschreibe() const {
  std::ostringstream out;
  out << "DruckZeile pos=" << info_.getConstraint() << ':' << info_.getPosition().getText()
      << " rel=" << relativ1_ << '/' << relativ2_;
  // Only the first line of an element gets this indent. A nested DruckZeile indents its own
  // elements by the same two spaces, so deeper levels look like direct children.
  for (const auto& e : getElemente()) out << "\n  " << e->beschreibe();
  return out.str();
}

}  // namespace print2
}  // namespace tavo
