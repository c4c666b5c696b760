// RtExternalIdentifier: the runtime's own IIdentifier, a plain value of
// name, index vector and Usb. Used as map key of in-memory data and in the
// entries handed to result sinks.
//
//   RtExternalIdentifier id("3003304", {1, 1}, kNichtAngegeben);
//   std::set<RtExternalIdentifier> ids{id};
//   IIdentifierSet view = zeigerMenge(ids);  // pointers into `ids`
//
// Thread-safety: a value; one thread at a time.
// Ownership: owns its fields; `clone` returns a heap copy the caller deletes.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

class RtExternalIdentifier : public IIdentifier {
 public:
  explicit RtExternalIdentifier(const IIdentifier& other);
  RtExternalIdentifier(const RtExternalIdentifier& other) = default;
  RtExternalIdentifier(std::string name, std::vector<int> indizes, int usb);
  RtExternalIdentifier(std::string name, int index1, int index2, int usb);
  RtExternalIdentifier& operator=(const RtExternalIdentifier& other) = default;
  ~RtExternalIdentifier() override = default;

  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndizes() const override { return indizes_; }
  int getUsb() const override { return usb_; }
  RtExternalIdentifier* clone() const override;
  virtual void setUsb(int usb) { usb_ = usb; }

  void setIndizes(const std::vector<int>& indizes) { indizes_ = indizes; }

  bool operator==(const RtExternalIdentifier& other) const;
  bool operator!=(const RtExternalIdentifier& other) const { return !(*this == other); }
  // Name first, then Usb, then indices (a shorter vector first on a tie).
  bool operator<(const RtExternalIdentifier& other) const;

 private:
  int usb_;
  std::vector<int> indizes_;
  std::string name_;
};

// Pointers to the elements of `ids`; valid as long as `ids` is unchanged.
IIdentifierSet zeigerMenge(const std::set<RtExternalIdentifier>& ids);

}  // namespace briselrules_35_0
