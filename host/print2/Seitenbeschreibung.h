// Seitenbeschreibung: the print template (page description) as the engine
// reads it: a tree of elements with their attributes, parsed from the XML
// text with everything outside the text kept out (the settings of
// util/xml/XmlLimits.h: no DOCTYPE, no DTD, no external entities, no schema)
// and the nesting bounded.
//
//   std::unique_ptr<VorlagenKnoten> wurzel = leseSeitenbeschreibung(text);
//   for (const VorlagenKnoten* k : wurzel->kinder("registrierklasse")) use(k->attribut("klassenname"));
//
// A text that is no well-formed XML, names a DOCTYPE or nests deeper than
// kMaxVorlagenTiefe throws PrintException with a German text.
// Thread-safety: parsing may run on any thread; a tree is read-only after.
// Ownership: a node owns its children.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavo {
namespace print2 {

// No template comes near this; it bounds the walks over the tree.
constexpr std::size_t kMaxVorlagenTiefe = 100;

struct VorlagenKnoten {
  std::string name;
  std::map<std::string, std::string> attribute;
  std::vector<std::unique_ptr<VorlagenKnoten>> alleKinder;

  // The attribute's value, empty when absent.
  std::string attribut(const std::string& attributName) const;
  bool hatAttribut(const std::string& attributName) const { return attribute.count(attributName) != 0; }
  // The child elements of that name, in document order.
  std::vector<const VorlagenKnoten*> kinder(const std::string& elementName) const;
  // The first child element of that name; null when there is none.
  const VorlagenKnoten* kind(const std::string& elementName) const;
};

// The root element of the text.
std::unique_ptr<VorlagenKnoten> leseSeitenbeschreibung(const std::string& text);

}  // namespace print2
}  // namespace tavo
