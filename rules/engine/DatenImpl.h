// DatenImpl: in-memory data of the runtime's throw-away runs: a map from
// identifier to value text, walked in identifier order by DatenIteratorImpl.
// Also home of the display path every data block can use for its messages.
//
//   DatenImpl daten;
//   daten.setWert(RtExternalIdentifier("a/b/c", {1, 2, 3}, -2), "42");
//   daten.getFeldBezeichnung(id);   // "/[]/a[1]/b[2]/c[3]"
//
// Thread-safety: one thread.
// Ownership: owns its values; createIterator hands a new iterator to the
// caller, which must not outlive the data.
#pragma once

#include <map>
#include <string>

#include "rules/engine/IDaten.h"
#include "rules/engine/IDatenIterator.h"
#include "rules/values/RtExternalIdentifier.h"

namespace briselrules_35_0 {

// "/[" Usb "]/" then the name's segments with their indices in brackets; the
// middle segments carry an index only when there are as many indices as
// segments. Nothing is written for Usb -2 or for an index that is missing.
std::string feldBezeichnung(const IIdentifier& identifier);

class DatenImpl : public IDaten {
 public:
  using Werte = std::map<RtExternalIdentifier, std::string>;

  DatenImpl() = default;

  std::string getWert(const IIdentifier& identifier) const override;
  std::string getFeldBezeichnung(const IIdentifier& identifier) const override;
  IDatenIterator* createIterator() const override;
  // The first value stored for an identifier stays.
  void setWert(const IIdentifier& identifier, std::string wert) override;

  const Werte& getWerte() const { return werte_; }

 private:
  Werte werte_;
};

class DatenIteratorImpl : public IDatenIterator {
 public:
  explicit DatenIteratorImpl(const DatenImpl& daten)
      : position_(daten.getWerte().begin()), ende_(daten.getWerte().end()), daten_(&daten) {}

  bool hasNext() const override { return position_ != ende_; }
  // No effect at the end.
  void next() override {
    if (position_ != ende_) ++position_;
  }
  // Null at the end.
  const IIdentifier* getIdentifier() const override {
    return position_ != ende_ ? &position_->first : nullptr;
  }
  // "" at the end.
  std::string getWert() const override {
    return position_ != ende_ ? daten_->getWert(position_->first) : std::string();
  }

 private:
  DatenImpl::Werte::const_iterator position_;
  DatenImpl::Werte::const_iterator ende_;
  const DatenImpl* daten_;
};

}  // namespace briselrules_35_0
