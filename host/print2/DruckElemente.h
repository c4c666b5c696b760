// The print elements a placeable template element hands to the engine: lines,
// texts and a print line (DruckZeile) that holds further elements. Here they
// only record what they were built with, so a test can compare a drawing
// element by element.
//
//   DruckZeile zeile(DruckPosInfo(0, DruckPosition("13")), DruckPosition());
//   zeile.add(new DruckLinieWaagrecht(1, 1, 176, 0.3f), true);
//   zeile.beschreibe();   // "DruckZeile pos=0:13 ...\n  DruckLinie 1 1 176 0.3 0"
//
// Thread-safety: none. Ownership: a container shares its elements.
#pragma once

#include <string>
#include <vector>

#include "host/print2/BaseObject.h"

namespace tavo {
namespace print2 {

// A position given as text (empty: left to the engine).
class DruckPosition {
 public:
  DruckPosition() = default;
  explicit DruckPosition(std::string text) : text_(std::move(text)) {}
  const std::string& getText() const { return text_; }

 private:
  std::string text_;
};

// A measure relative to the line, given as text.
class DruckPositionRel {
 public:
  explicit DruckPositionRel(std::string text) : text_(std::move(text)) {}
  const std::string& getText() const { return text_; }

 private:
  std::string text_;
};

// A position constraint and a position.
class DruckPosInfo {
 public:
  DruckPosInfo() = default;
  DruckPosInfo(int constraint, DruckPosition position)
      : constraint_(constraint), position_(std::move(position)) {}
  int getConstraint() const { return constraint_; }
  const DruckPosition& getPosition() const { return position_; }

 private:
  int constraint_ = 0;
  DruckPosition position_;
};

class DruckElement : public BaseObject {
 public:
  // One line per element: its kind and every construction argument.
  virtual std::string beschreibe() const = 0;
};

class DruckContainer {
 public:
  virtual ~DruckContainer() = default;
  virtual void add(BaseIntrusivePtr<DruckElement> element, bool flag);
  const std::vector<BaseIntrusivePtr<DruckElement>>& getElemente() const { return elemente_; }
  const std::vector<bool>& getFlags() const { return flags_; }

 private:
  std::vector<BaseIntrusivePtr<DruckElement>> elemente_;
  std::vector<bool> flags_;
};

class DruckLinie : public DruckElement {
 public:
  DruckLinie(float x, float y, float laenge, float breite, float winkel)
      : x_(x), y_(y), laenge_(laenge), breite_(breite), winkel_(winkel) {}
  std::string beschreibe() const override;

 private:
  float x_, y_, laenge_, breite_, winkel_;
};

class DruckLinieWaagrecht : public DruckLinie {
 public:
  DruckLinieWaagrecht(float x, float y, float laenge, float breite) : DruckLinie(x, y, laenge, breite, 0) {}
};

class DruckLinieSenkrecht : public DruckLinie {
 public:
  DruckLinieSenkrecht(float x, float y, float laenge, float breite) : DruckLinie(x, y, laenge, breite, 90) {}
};

class DruckText : public DruckElement {
 public:
  DruckText(float x, float y, std::string text, int groesse, int schriftart, bool fett, bool kursiv,
            bool unterstrichen, int ausrichtung, bool folgend, int rahmen, int linie, DruckPosition position,
            int farbe, int letzter);
  void setWidth(float breite) { breite_ = breite; }
  std::string beschreibe() const override;

 private:
  float x_, y_;
  std::string text_;
  int groesse_, schriftart_;
  bool fett_, kursiv_, unterstrichen_;
  int ausrichtung_;
  bool folgend_;
  int rahmen_, linie_;
  DruckPosition position_;
  int farbe_, letzter_;
  float breite_ = 0;
};

class DruckZeile : public DruckElement, public DruckContainer {
 public:
  DruckZeile(DruckPosInfo info, DruckPosition position)
      : info_(std::move(info)), position_(std::move(position)) {}
  void setRelativ1(const DruckPositionRel& m) { relativ1_ = m.getText(); }
  void setRelativ2(const DruckPositionRel& m) { relativ2_ = m.getText(); }
  const DruckPosInfo& getPosInfo() const { return info_; }
  // The line's own description, then one indented line per element.
  std::string beschreibe() const override;

 private:
  DruckPosInfo info_;
  DruckPosition position_;
  std::string relativ1_;
  std::string relativ2_;
};

}  // namespace print2
}  // namespace tavo
