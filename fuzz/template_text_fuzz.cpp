// Template texts, ranges and identifier patterns from arbitrary bytes: every
// malformed text must be rejected with an exception, and whatever parses must
// resolve and iterate without undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/RtIdentifierTemplate.h"
#include "rules/values/IterationCursor.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/RtIdentifierPattern.h"

using namespace briselrules_35_0;

namespace {

void walk(const RtIdentifierTemplate& t) {
  const IterationState state({3, 2, 1, 0, -6}, "DE");
  try {
    const auto interval = makeIterationInterval(t, state);
    interval->isLarge();
    interval->count();
    int n = 0;
    for (IterationCursor c(*interval); c.hasNext() && n < 256; ++n) c.next();
  } catch (const std::exception&) {
  }
  try {
    const RtInternalIdentifier id = makeInternalIdentifier(t, state);
    feldBezeichnung(RtExternalIdentifier(id.getPath(), id.getIndizes(), id.getUsb()));
  } catch (const std::exception&) {
  }
}

}  // namespace

// Run once before the first input, by libFuzzer and by the corpus replayer.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    walk(parseTemplateText(text));
  } catch (const std::exception&) {
  }
  try {
    parseRange(text);
  } catch (const std::exception&) {
  }
  try {
    const RtIdentifierPattern p = parseIdentifierPattern(text);
    p.instantiate({1, 2}, -1);
  } catch (const std::exception&) {
  }
  return 0;
}
