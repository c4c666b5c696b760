// IValidatorIntern: a rule set as a validation run calls it. A generated
// rules class implements it; the run passes its rule context.
//
//   regeln.initialize(ctx);              // full run only, once
//   regeln.checkAll(ctx, modus);         // every rule of the mode's Regelart
//   regeln.check(ctx, modus, felder);    // partial run: the rules of these fields
//
// In the identifiers of `check` an index or Usb of 0 means any instance.
// Thread-safety: the context belongs to one run on one thread.
// Ownership: the run owns the context; the rule set keeps no pointer to it.
#pragma once

#include <map>
#include <string>

#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class MainValidatorController;
class ValidierungsModus;

class IValidatorIntern {
 public:
  virtual ~IValidatorIntern() = default;
  virtual void initialize(MainValidatorController& ctx) = 0;
  virtual void checkAll(MainValidatorController& ctx, const ValidierungsModus& modus) = 0;
  virtual void check(MainValidatorController& ctx, const ValidierungsModus& modus,
                     const std::map<std::string, RtInternalIdentifier>& felder) = 0;
};

// A rule set without rules.
class ValidatorInternDummy : public IValidatorIntern {
 public:
  void initialize(MainValidatorController&) override {}
  void checkAll(MainValidatorController&, const ValidierungsModus&) override {}
  void check(MainValidatorController&, const ValidierungsModus&,
             const std::map<std::string, RtInternalIdentifier>&) override {}
};

}  // namespace briselrules_35_0
