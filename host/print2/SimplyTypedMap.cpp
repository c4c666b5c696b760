/*
 * Reads and writes typed entries by name and prints them with a type prefix. The getters go
 * through findEntry and then the matching TypedValue::get, so a missing name and a value of
 * another type both give false; the setters replace the whole value, its type included.
 */
#include "host/print2/SimplyTypedMap.h"

#include <sstream>

namespace tavo {
namespace print2 {

std::string TypedValue::toDisplay() const {
  std::ostringstream out;
  // The prefix keeps values with equal text apart: the string 3 gives s:3, the int 3 gives i:3.
  switch (typ_) {
    case Typ::String:
      out << "s:" << text_;
      break;
    case Typ::Int:
      out << "i:" << int_;
      break;
    case Typ::Unsigned:
      out << "u:" << unsigned_;
      break;
    case Typ::Double:
      out << "d:" << double_;
      break;
  }
  return out.str();
}

const TypedValue* EntryMap::findEntry(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

bool SimplyTypedMap::getStringVariable(const std::string& name, std::string& out) const {
  const TypedValue* v = findEntry(name);
  return v != nullptr && v->get(out);
}

bool SimplyTypedMap::getIntVariable(const std::string& name, int& out) const {
  const TypedValue* v = findEntry(name);
  // The type of out picks the overload of get; nothing is converted, so an entry stored as
  // unsigned 3 gives false here.
  return v != nullptr && v->get(out);
}

bool SimplyTypedMap::getUnsignedVariable(const std::string& name, unsigned int& out) const {
  const TypedValue* v = findEntry(name);
  return v != nullptr && v->get(out);
}

void SimplyTypedMap::setStringVariable(const std::string& name, const std::string& value) {
  setEntry(name, TypedValue::ofString(value));
}

void SimplyTypedMap::setIntVariable(const std::string& name, int value) {
  setEntry(name, TypedValue::ofInt(value));
}

void SimplyTypedMap::setUnsignedVariable(const std::string& name, unsigned int value) {
  setEntry(name, TypedValue::ofUnsigned(value));
}

void SimplyTypedMap::dump(std::ostream& out) const {
  for (const auto& [name, value] : getEntries()) out << name << '=' << value.toDisplay() << '\n';
}

}  // namespace print2
}  // namespace tavo
