// Text tools on arbitrary bytes: the UTF-8 functions, anchored matching, the
// input as a pattern of its own, and the ISO-8859-15 conversion. Nothing may
// crash, and what does not throw must be consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "rules/values/Pattern.h"
#include "rules/values/StringUtils.h"
#include "rules/values/UniversalStringTranscoder.h"

using namespace briselrules_35_0;

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// Run once before the first input, by libFuzzer and by the corpus replayer.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::size_t points = countCodePoints(text);
  check(points <= text.size());
  const std::size_t start = size > 0 ? data[0] % 8 : 0;
  const std::size_t count = size > 1 ? data[1] % 32 : 0;
  const std::string cut = substringCodePoints(text, start, count);
  check(cut.size() <= 3 * count);
  check(countCodePoints(cut) <= count);
  for (std::ptrdiff_t position = 0; position >= 0;) {
    const std::ptrdiff_t before = position;
    decodeUtf8(position, text);
    if (position == before) break;
    check(position == -1 || static_cast<std::size_t>(position) <= text.size());
  }

  for (bool utf : {true, false}) {
    Matcher anything(text, getCachedPattern("(.*)", utf));
    if (anything.matches()) check(anything.group(1) == text);
    try {
      const Pattern own(text, utf);
      Matcher self(text, own);
      self.matches();
      self.group(1);
      while (self.find()) {
      }
    } catch (const std::runtime_error&) {
    }
  }

  try {
    UniversalStringTranscoder transcoder(true);
    const std::string iso = transcoder.toIso(text);
    // At most one byte per code point: the transcoder drops invisible
    // formatting characters (e.g. U+200B) that ISO-8859-15 lacks.
    check(iso.size() <= points);
    UniversalStringTranscoder back(false);
    check(transcoder.fromXmlCh(back.toXmlCh(iso)).size() >= iso.size());
  } catch (const TranscodingError&) {
  }
  return 0;
}
