// Builders that combine an iteration state with a field reference: the
// identifier a rule reports on, and the interval over one identifier's
// instances. The forms over operand templates sit beside RtIdentifierTemplate.
//
//   IterationState s({-2, 3, -6}, "DE");
//   RtInternalIdentifier id = makeInternalIdentifier("/A/B", s);
//   // Usb -2, indices {3, -4}, name qualifier "DE"
//
// Thread-safety: pure functions. Ownership: intervals go to the caller.
#pragma once

#include <memory>
#include <string>

#include "rules/values/IterationInterval.h"
#include "rules/values/IterationState.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

// Usb = state entry 0, indices = the other entries. The first -6 becomes -4
// and, with an empty qualifier, a name qualifier holding the state's text.
RtInternalIdentifier makeInternalIdentifier(const std::string& path, const IterationState& state,
                                            const std::string& text, const IdentifierQualifier& qualifier);
RtInternalIdentifier makeInternalIdentifier(const std::string& path, const IterationState& state);

// From and to are the Usb followed by the indices, each -1 replaced by the
// state's entry at that position (std::out_of_range when the state is too
// short); the text is the state's text.
std::unique_ptr<IterationInterval> makeIterationInterval(const RtInternalIdentifier& identifier,
                                                         const IterationState& state);

}  // namespace briselrules_35_0
