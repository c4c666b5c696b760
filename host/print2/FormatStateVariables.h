// FormatStateVariables: one variable store of the print engine. Scope 1 is
// the global store of a rendering; scope 2 is a stack of frames (form, block,
// MZI area, field), each a store whose reads fall through to the frame below
// and finally to the global store, while writes stay in the frame itself.
//
//   BaseIntrusivePtr<FormatStateVariables> lokal;
//   if (state.getVariables(lokal, 2)) lokal->setStringVariable("feld.wert", "12");
//
// Thread-safety: none; the rendering thread only.
// Ownership: shared through intrusive pointers; a frame keeps its parent.
#pragma once

#include <string>

#include "host/print2/BaseObject.h"
#include "host/print2/SimplyTypedMap.h"

namespace tavo {
namespace print2 {

class FormatStateVariables : public BaseObject {
 public:
  explicit FormatStateVariables(int contextId, BaseIntrusivePtr<FormatStateVariables> parent = {});

  // Typed reads through this store and the stores below it: the nearest
  // store holding the name answers; true when its value has the asked type
  // (out is left alone otherwise).
  bool getStringVariable(const std::string& name, std::string& out) const;
  bool getIntVariable(const std::string& name, int& out) const;
  bool getUnsignedVariable(const std::string& name, unsigned int& out) const;
  // Presence of a variable of any type, through the stores below as well.
  bool hasVariable(const std::string& name) const;

  void setStringVariable(const std::string& name, const std::string& value);
  void setIntVariable(const std::string& name, int value);
  void setUnsignedVariable(const std::string& name, unsigned int value);

  int getContextId() const { return contextId_; }
  const BaseIntrusivePtr<FormatStateVariables>& getParent() const { return parent_; }
  // Only the variables written into this store.
  const EntryMap::Entries& getOwnVariables() const { return own_.getEntries(); }
  void dump(std::ostream& out) const override;

 private:
  const TypedValue* find(const std::string& name) const;

  int contextId_;
  BaseIntrusivePtr<FormatStateVariables> parent_;
  SimplyTypedMap own_;
};

}  // namespace print2
}  // namespace tavo
