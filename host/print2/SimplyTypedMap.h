// EntryMap and SimplyTypedMap: a map from name to typed value, as the print
// engine hands it to components (their template parameters) and fixations
// (their own variables and the export variables).
//
//   SimplyTypedMap m;
//   m.setStringVariable("exportModus", "MAPPING");
//   std::string modus;
//   if (m.getStringVariable("exportModus", modus)) use(modus);
//
// Thread-safety: none. Ownership: values are copies.
#pragma once

#include <map>
#include <string>

#include "host/print2/BaseObject.h"
#include "host/print2/TypedValue.h"

namespace tavo {
namespace print2 {

class EntryMap {
 public:
  using Entries = std::map<std::string, TypedValue>;

  bool hasEntry(const std::string& name) const { return entries_.count(name) != 0; }
  // Null when the name has no entry.
  const TypedValue* findEntry(const std::string& name) const;
  void setEntry(const std::string& name, TypedValue value) { entries_[name] = std::move(value); }
  bool removeEntry(const std::string& name) { return entries_.erase(name) != 0; }
  const Entries& getEntries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  Entries entries_;
};

class SimplyTypedMap : public BaseObject, public EntryMap {
 public:
  // Each getter: true when the name holds a value of that type; out is left
  // alone otherwise.
  bool getStringVariable(const std::string& name, std::string& out) const;
  bool getIntVariable(const std::string& name, int& out) const;
  bool getUnsignedVariable(const std::string& name, unsigned int& out) const;
  void setStringVariable(const std::string& name, const std::string& value);
  void setIntVariable(const std::string& name, int value);
  void setUnsignedVariable(const std::string& name, unsigned int value);
  bool hasVariable(const std::string& name) const { return hasEntry(name); }
  void dump(std::ostream& out) const override;
};

}  // namespace print2
}  // namespace tavo
