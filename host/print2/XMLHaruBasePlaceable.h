// The placeable PDF template element: the base of template elements that the
// plug-in adds (for example a framed box). The engine configures the element
// from its template attributes (each registered with a type, a target and a
// set flag), asks for its print coordinates and calls render with a
// container that receives the element's print lines.
//
//   class Box : public output::pdf::XMLHaruBasePlaceable {
//     Box() { addAttributeParameter("titel", kText, &titel, &titelGesetzt); }
//     void render(HaruAusgabe&, DruckContainer& c, void*) override { c.add(new DruckZeile(...), true); }
//   };
//
// Thread-safety: none. Ownership: created by the engine through the factory;
// targets and flags are members of the element itself.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/print2/BaseObject.h"
#include "host/print2/DruckElemente.h"

namespace tavo {
namespace print2 {

// A template element with typed attributes.
class XMLConfigObject : public BaseObject {
 public:
  static constexpr int kText = 1;
  static constexpr int kInteger = 2;

  // Registers an attribute: the engine writes its value into target (a
  // std::string for kText, an int for kInteger) and sets *gesetzt.
  void addAttributeParameter(const std::string& name, int typ, void* target, bool* gesetzt);
  // Fills the registered attributes from the element's attributes; an
  // integer attribute that is no number stays unset. Unknown names are left.
  void configure(const std::map<std::string, std::string>& attribute);
  // The registered names, in order.
  std::vector<std::string> getAttributeNames() const;

 private:
  struct Parameter {
    std::string name;
    int typ;
    void* target;
    bool* gesetzt;
  };
  std::vector<Parameter> parameter_;
};

class XDBase : public XMLConfigObject {};

// The position attributes of a placeable element.
class XDBasePlaceable {
 public:
  virtual ~XDBasePlaceable() = default;

 protected:
  std::string name;
  int xpos = 0, ypos = 0, breite = 0, hoehe = 0;
  bool nameGesetzt = false, xposGesetzt = false, yposGesetzt = false, breiteGesetzt = false,
       hoeheGesetzt = false;
};

// The engine's PDF output channel of one rendering.
class HaruAusgabe {
 public:
  int getSeite() const { return seite_; }
  void setSeite(int seite) { seite_ = seite; }

 private:
  int seite_ = 1;
};

namespace output {
namespace pdf {

class XMLHaruBaseXMLConfigObject : public XDBase {};

class XMLHaruBasePlaceable : public XMLHaruBaseXMLConfigObject, public XDBasePlaceable {
 public:
  struct Abstaende {
    int oben = 0;
    int unten = 0;
  };

  XMLHaruBasePlaceable();
  // Registers the engine's own attributes (name, xpos, ypos, breite, hoehe).
  virtual void registerParameters();
  // The element's position: constraint 0 at its xpos when set.
  virtual bool getPrintCoordinates(HaruAusgabe& ausgabe, void* knoten, DruckPosInfo& info) const;
  virtual Abstaende getAbstaende() const { return {}; }
  virtual void render(HaruAusgabe& ausgabe, DruckContainer& container, void* knoten) = 0;

  int getXpos() const { return xpos; }
  int getYpos() const { return ypos; }
};

}  // namespace pdf
}  // namespace output
}  // namespace print2
}  // namespace tavo
