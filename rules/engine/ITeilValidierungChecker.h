// ITeilValidierungChecker: the partial-check dispatch of a generated rule
// module: runs the rules whose error is reported on one field, given by its
// internal field number.
//
//   checker.check(ctx, interneFeldnummer, instanzIndex);
//
// Thread-safety: one run, one thread. Ownership: the module's.
#pragma once

#include <vector>

namespace briselrules_35_0 {

class MainValidatorController;

class ITeilValidierungChecker {
 public:
  virtual ~ITeilValidierungChecker() = default;
  virtual void check(MainValidatorController& ctx, int interneFeldnummer,
                     const std::vector<long>& instanzIndex) = 0;
};

}  // namespace briselrules_35_0
