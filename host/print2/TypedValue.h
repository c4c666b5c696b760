// TypedValue: one value of the print engine's typed maps and data-item
// properties: a string, an int, an unsigned int, or (for values the engine
// keeps but the plug-in does not publish) a double.
//
//   TypedValue v = TypedValue::ofInt(3);
//   if (v.isInt()) use(v.getInt());
//
// Thread-safety: a value type.
#pragma once

#include <string>

namespace tavo {
namespace print2 {

class TypedValue {
 public:
  enum class Typ { String, Int, Unsigned, Double };

  TypedValue() = default;
  static TypedValue ofString(std::string text) {
    TypedValue v;
    v.typ_ = Typ::String;
    v.text_ = std::move(text);
    return v;
  }
  static TypedValue ofInt(int value) {
    TypedValue v;
    v.typ_ = Typ::Int;
    v.int_ = value;
    return v;
  }
  static TypedValue ofUnsigned(unsigned int value) {
    TypedValue v;
    v.typ_ = Typ::Unsigned;
    v.unsigned_ = value;
    return v;
  }
  static TypedValue ofDouble(double value) {
    TypedValue v;
    v.typ_ = Typ::Double;
    v.double_ = value;
    return v;
  }

  Typ getTyp() const { return typ_; }
  bool isString() const { return typ_ == Typ::String; }
  bool isInt() const { return typ_ == Typ::Int; }
  bool isUnsigned() const { return typ_ == Typ::Unsigned; }
  bool isDouble() const { return typ_ == Typ::Double; }
  const std::string& getString() const { return text_; }
  int getInt() const { return int_; }
  unsigned int getUnsigned() const { return unsigned_; }
  double getDouble() const { return double_; }

  // Each: true and out set when the value has that type; out is left alone
  // otherwise.
  bool get(std::string& out) const { return take(isString(), text_, out); }
  bool get(int& out) const { return take(isInt(), int_, out); }
  bool get(unsigned int& out) const { return take(isUnsigned(), unsigned_, out); }

  bool operator==(const TypedValue& o) const {
    return typ_ == o.typ_ && text_ == o.text_ && int_ == o.int_ && unsigned_ == o.unsigned_ &&
           double_ == o.double_;
  }
  // "s:text", "i:3", "u:3", "d:0.5": for dumps and test messages.
  std::string toDisplay() const;

 private:
  template <class T>
  static bool take(bool passt, const T& wert, T& out) {
    if (passt) out = wert;
    return passt;
  }

  Typ typ_ = Typ::String;
  std::string text_;
  int int_ = 0;
  unsigned int unsigned_ = 0;
  double double_ = 0;
};

}  // namespace print2
}  // namespace tavo
