/*
 * Builds, compares and orders identifiers made of name, index vector and Usb. Equality and the
 * ordering use the same three fields, so ids that are equal are also one key in a sorted
 * container.
 */
#include "rules/values/RtExternalIdentifier.h"

#include <algorithm>
#include <utility>

namespace briselrules_35_0 {

RtExternalIdentifier::RtExternalIdentifier(const IIdentifier& other)
    : usb_(other.getUsb()), indizes_(other.getIndizes()), name_(other.getName()) {}

RtExternalIdentifier::RtExternalIdentifier(std::string name, std::vector<int> indizes, int usb)
    : usb_(usb), indizes_(std::move(indizes)), name_(std::move(name)) {}

RtExternalIdentifier::RtExternalIdentifier(std::string name, int index1, int index2, int usb)
    : usb_(usb), indizes_{index1, index2}, name_(std::move(name)) {}

RtExternalIdentifier* RtExternalIdentifier::clone() const { return new RtExternalIdentifier(*this); }

bool RtExternalIdentifier::operator==(const RtExternalIdentifier& other) const {
  return name_ == other.name_ && usb_ == other.usb_ && indizes_ == other.indizes_;
}

bool RtExternalIdentifier::operator<(const RtExternalIdentifier& other) const {
  // Names compare as text, so "10" sorts before "9". Usb decides only between equal names, the
  // indices only when Usb is equal too.
  if (const int c = name_.compare(other.name_); c != 0) return c < 0;
  if (usb_ != other.usb_) return usb_ < other.usb_;
  // Lexicographic order already puts a proper prefix first.
  return std::lexicographical_compare(indizes_.begin(), indizes_.end(), other.indizes_.begin(),
                                      other.indizes_.end());
}

IIdentifierSet zeigerMenge(const std::set<RtExternalIdentifier>& ids) {
  IIdentifierSet out;
  // The loop variable must stay a reference: the address of a copy would dangle after each pass.
  for (const RtExternalIdentifier& id : ids) out.insert(&id);
  return out;
}

}  // namespace briselrules_35_0
