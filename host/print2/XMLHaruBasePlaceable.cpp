/*
 * Binds the XML attributes of a template element to typed members and derives a print position
 * from them. The constructor registers name, position and size. An element adds its own attributes
 * to the same list, and configure then walks that list, converts each text and raises the matching
 * set flag. getPrintCoordinates relies on such a flag, so configure has to run before it.
 */
#include "host/print2/XMLHaruBasePlaceable.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace tavo {
namespace print2 {

namespace {

// Takes the whole text or nothing: "12mm" and out-of-range numbers fail and leave out untouched.
// Empty text is refused first, because strtol would turn it into a valid-looking 0.
bool leseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  errno = 0;
  char* ende = nullptr;
  const long wert = std::strtol(text.c_str(), &ende, 10);
  if (errno != 0 || *ende != '\0' || wert < std::numeric_limits<int>::min() ||
      wert > std::numeric_limits<int>::max()) {
    return false;
  }
  out = static_cast<int>(wert);
  return true;
}

}  // namespace

void XMLConfigObject::addAttributeParameter(const std::string& name, int typ, void* target, bool* gesetzt) {
  parameter_.push_back({name, typ, target, gesetzt});
}

void XMLConfigObject::configure(const std::map<std::string, std::string>& attribute) {
  for (const Parameter& p : parameter_) {
    auto it = attribute.find(p.name);
    if (it == attribute.end() || p.target == nullptr) continue;
    bool ok = true;
    if (p.typ == kText) {
      *static_cast<std::string*>(p.target) = it->second;
    } else if (p.typ == kInteger) {
      ok = leseInt(it->second, *static_cast<int*>(p.target));
    } else {
      ok = false;
    }
    if (ok && p.gesetzt != nullptr) *p.gesetzt = true;
  }
}

std::vector<std::string> XMLConfigObject::getAttributeNames() const {
  std::vector<std::string> namen;
  for (const Parameter& p : parameter_) namen.push_back(p.name);
  return namen;
}

namespace output {
namespace pdf {

// During construction the call reaches this class's own registerParameters, never an override, so
// a derived element registers its attributes in its own constructor.
XMLHaruBasePlaceable::XMLHaruBasePlaceable() { registerParameters(); }

void XMLHaruBasePlaceable::registerParameters() {
  addAttributeParameter("name", kText, &name, &nameGesetzt);
  addAttributeParameter("xpos", kInteger, &xpos, &xposGesetzt);
  addAttributeParameter("ypos", kInteger, &ypos, &yposGesetzt);
  addAttributeParameter("breite", kInteger, &breite, &breiteGesetzt);
  addAttributeParameter("hoehe", kInteger, &hoehe, &hoeheGesetzt);
}

bool XMLHaruBasePlaceable::getPrintCoordinates(HaruAusgabe&, void*, DruckPosInfo& info) const {
  if (!xposGesetzt) return false;
  info = DruckPosInfo(0, DruckPosition(std::to_string(xpos)));
  return true;
}

}  // namespace pdf
}  // namespace output
}  // namespace print2
}  // namespace tavo
