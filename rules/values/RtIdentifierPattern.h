// RtIdentifierPattern: a field reference parsed from text, with -1 for the
// indices to fill in from an iteration state.
//
//   RtIdentifierPattern p = parseIdentifierPattern("3003304[-1,1]");
//   RtInternalIdentifier id = p.instantiate({4}, 0);   // 3003304, {4, 1}, Usb -2
//
// Accepted forms: name[indices] (Usb code 1) and name[usbCode][indices];
// anything else raises std::invalid_argument.
// Thread-safety: a value. Ownership: owns its fields.
#pragma once

#include <string>
#include <vector>

#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

struct RtIdentifierPattern {
  std::string name;
  std::vector<int> indizes;  // -1 = fill in
  int usbCode = 1;

  // Every -1 at a position inside `zustand` takes the entry at that position.
  // The Usb is `usb` when the pattern's code is -1 and `usb` is not 0, else -2.
  RtInternalIdentifier instantiate(const std::vector<int>& zustand, int usb) const;
  // Positions of the -1 entries.
  std::vector<int> collectWildcards() const;

  bool operator==(const RtIdentifierPattern& o) const {
    return name == o.name && indizes == o.indizes && usbCode == o.usbCode;
  }
};

RtIdentifierPattern parseIdentifierPattern(const std::string& text);

}  // namespace briselrules_35_0
