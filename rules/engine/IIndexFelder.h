// IIndexFelder: the index-field side of a run's field index, as the
// validation state uses it. It sees every loaded value and, once all values
// are loaded, names the index-field instances that the loaded groups imply
// (index fields the data leaves out although their group is there).
//
//   IndexFelderAdapter<Register> felder(register);
//   zustand.setIndexFelder(&felder);
//
// A state without one loads no implied instances; data kinds without index
// fields need none.
// Thread-safety: one thread, the run's.
// Ownership: the adapter refers to the register without owning it.
#pragma once

#include <set>
#include <string>

#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class IIndexFelder {
 public:
  virtual ~IIndexFelder() = default;
  // A loaded value (as converted by the field's format).
  virtual void registriereWert(const RtInternalIdentifier& identifier, const std::string& wert) = 0;
  // Asked once, after every value is loaded.
  virtual std::set<RtInternalIdentifier> impliziteIndexfelder() = 0;
};

// Lets any register with these two operations serve the state.
template <class Register>
class IndexFelderAdapter : public IIndexFelder {
 public:
  explicit IndexFelderAdapter(Register& r) : r_(r) {}
  void registriereWert(const RtInternalIdentifier& identifier, const std::string& wert) override {
    r_.registriereWert(identifier, wert);
  }
  std::set<RtInternalIdentifier> impliziteIndexfelder() override { return r_.impliziteIndexfelder(); }

 private:
  Register& r_;
};

}  // namespace briselrules_35_0
