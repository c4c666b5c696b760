// Fuzz target of what the driver reads itself before the plug-in sees
// anything: the form of a case text (JEB or NDS) and the command line (the
// bytes split at each zero byte into arguments). A refused command line
// (Aufruffehler) is an expected result; an accepted one names at least one
// file, or asks the services and names none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/driver/Lauf.h"
#include "host/driver/Optionen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tavo::driver::erkenneForm(text);
  std::vector<std::string> argumente;
  std::string::size_type anfang = 0;
  for (std::string::size_type null; (null = text.find('\0', anfang)) != std::string::npos; anfang = null + 1)
    argumente.push_back(text.substr(anfang, null - anfang));
  argumente.push_back(text.substr(anfang));
  try {
    const tavo::driver::Optionen o = tavo::driver::leseOptionen(argumente);
    if (!o.hilfe && o.dienste != o.dateien.empty()) std::abort();
  } catch (const tavo::driver::Aufruffehler&) {
  }
  return 0;
}
