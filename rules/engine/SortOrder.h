// The order of one sort key of a repeated group in the data kind's sort
// information ("SortInfo"): the sorter distinguishes ascending (0) from any
// other value (descending).
//
//   MetaSortInfo info{{"/A/B", {{"Name", SortOrder_def::AUFSTEIGEND}}}};
//
// A plain enumeration.
#pragma once

namespace briselrules_35_0 {

struct SortOrder_def {
  // Any int of the generated tables is a valid value.
  enum Type : int { AUFSTEIGEND = 0, ABSTEIGEND = 1 };
};

}  // namespace briselrules_35_0
