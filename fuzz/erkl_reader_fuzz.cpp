// Fuzz target of the tax-case reader: raw bytes in, read as JEB and as NDS.
// Any crash, leak or sanitizer report is a finding, and so is a range handed
// to the case that does not lie inside the input; refused cases are expected
// results.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "comp/tavoqor2/ErklaerungssteuerReader.h"
#include "comp/tavoqor2/QORErklDaten.h"
#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "host/SubstituteHost.h"
#include "tests/support/FakeErklMeta.h"
#include "tests/support/RecordingHost.h"

namespace {

namespace iface = tavo::plugin2::iface;
using ust_test::FakeCase;
using ust_test::FakeErklMeta;

// Adds up the lengths of the log texts and keeps nothing else, so the reader's logging runs at
// full length while the fuzzer stays quiet.
class CountingLogger : public iface::IHostLogger {
 public:
  void log(int, const std::string& text) override { size_ += text.size(); }

 private:
  std::size_t size_ = 0;
};

class NullProgress : public iface::IProgress {
 public:
  void report(int, int current, int total) override {
    // Progress has to stay within 0..total; a report of 0 of 0 passes, 3 of 2 aborts.
    if (current < 0 || current > total) std::abort();
  }
};

const FakeErklMeta& meta() {
  // Built once by the lambda and shared by all inputs; the last field has an empty text where the
  // other two have a path.
  static const FakeErklMeta m = [] {
    FakeErklMeta f;
    f.feld("3000601", "/USt2A/Allgemeine_Angaben/3000601");
    f.feld("3003303", "/UR/Umsaetze/3003303");
    f.feld("7777777", "");
    return f;
  }();
  return m;
}

void lies(const std::string& input, bool nds) {
  FakeCase tavoCase(input);
  tavo::qor2::ErklaerungssteuerReader reader(nullptr);
  const std::int32_t rc = nds ? reader.readNds(&tavoCase, &meta()) : reader.readJeb(&tavoCase, &meta());
  // A refused case must be left as it was: a call recorded on it before the error code came back
  // is a finding.
  if (rc != 0) {
    if (!tavoCase.calls.empty()) std::abort();
    return;
  }
  // The cast gives null for missing data as well as for data of another type, so one test covers
  // both.
  const auto* liste = dynamic_cast<tavo::qor2::QORNutzdatenListe*>(tavoCase.getNutzdaten());
  if (liste == nullptr || liste->size() != 1) std::abort();
  const std::int64_t offset = tavoCase.rangeOffset();
  // The signs are tested first because a negative value cast to unsigned would become huge. Two
  // non-negative 64-bit values cannot overflow the unsigned sum. With 15 bytes of input, offset 10
  // and length 5 pass, length 6 aborts.
  if (offset < 0 || tavoCase.range.length < 0 ||
      static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(tavoCase.range.length) > input.size()) {
    std::abort();
  }
  liste->dump();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CountingLogger logger;
  static const bool installed = [] {
    // The logger is static because the installed maker goes on handing out its address after this
    // call has returned.
    iface::SubstituteHost::setLogger([] { return static_cast<iface::IHostLogger*>(&logger); });
    iface::SubstituteHost::setProgress([](iface::IHostContext*) { return new NullProgress; });
    return true;
  }();
  (void)installed;
  const std::string input(reinterpret_cast<const char*>(data), size);
  // Both readings start from a fresh case and reader, so the first cannot influence the second.
  lies(input, false);
  lies(input, true);
  return 0;
}
