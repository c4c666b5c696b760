// IIdentifier: one field instance as the host and the runtime exchange it.
// A field is named by its field name or path; one index per repetition level
// and the Usb (the numbered sub-area) pick the instance.
//
//   const IIdentifier& id = ...;
//   if (id.getUsb() == kNichtAngegeben) { /* field outside any Usb */ }
//   std::unique_ptr<IIdentifier> copy(id.clone());
//
// Thread-safety: implementations are values used by one thread at a time.
// Ownership: `clone` hands a new heap object to the caller, who deletes it.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace briselrules_35_0 {

// Index values with a fixed meaning wherever index vectors are combined.
enum SpecialIndex : int {
  kBeliebig = 0,         // any instance (internal identifiers only)
  kAusZustand = -1,      // taken from the current iteration state ("e")
  kNichtAngegeben = -2,  // no Usb, or no instance number
  kAusQualifier = -4,    // instance named by the identifier's qualifier
  kNichtBestimmt = -5,   // index-field text that names no group
  kTextEbene = -6,       // level iterates over texts instead of numbers
};

class IIdentifier {
 public:
  virtual ~IIdentifier() = default;
  virtual const std::string& getName() const = 0;
  virtual const std::vector<int>& getIndizes() const = 0;
  // -2 for a field outside any Usb.
  virtual int getUsb() const = 0;
  virtual IIdentifier* clone() const = 0;

 protected:
  IIdentifier() = default;
  IIdentifier(const IIdentifier&) = default;
  IIdentifier& operator=(const IIdentifier&) = default;
};

// The identifiers a rule references; they belong to the caller of the sink.
using IIdentifierSet = std::set<const IIdentifier*>;

}  // namespace briselrules_35_0
