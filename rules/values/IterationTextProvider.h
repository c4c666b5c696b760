// IterationTextProvider: what an iteration with a text level asks for the
// values of that level. The run's validation state lists the values of the
// index fields under a given instance prefix.
//
//   std::vector<std::string> werte = provider.texteFuer({"/A/Land"}, {-2, 3});
//
// Thread-safety: called by the iterating thread only.
// Ownership: intervals hold a non-owning pointer; the provider outlives them.
#pragma once

#include <string>
#include <vector>

namespace briselrules_35_0 {

class IterationTextProvider {
 public:
  virtual ~IterationTextProvider() = default;
  // The texts of the level, in iteration order. `prefix`: the Usb and the
  // indices of the levels above the text level.
  virtual std::vector<std::string> texteFuer(const std::vector<std::string>& indexFelder,
                                             const std::vector<int>& prefix) const = 0;
};

}  // namespace briselrules_35_0
