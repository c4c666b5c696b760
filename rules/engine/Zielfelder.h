// The text form of field lists in the meta data of a data take-over:
// items separated by ";", each a field name and its indices in brackets.
//
//   std::vector<RtInternalIdentifier> f = parseZielfelder("3000601[1,-1];3000602[2]");
//   // {("3000601", {1, -1}, Usb -2), ("3000602", {2}, Usb -2)}
//
// An index -1 stands for the next free index. Throws std::invalid_argument
// for an index that is no number.
// Thread-safety: a pure function. Ownership: the result is a value.
#pragma once

#include <string>
#include <vector>

#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

// "" gives no templates; an item without "[" is a name without indices.
std::vector<RtInternalIdentifier> parseZielfelder(const std::string& text);

}  // namespace briselrules_35_0
