// PDF file names: each data block of a case is printed into a file of its
// own, named from the request's PDF name pattern.
//
//   std::string name = PrintUtils::getPdfDateiname(context, "out/a_%t.pdf", "T1", true);  // "out/a_T1.pdf"
//
// Thread-safety: none needed; every call builds its own host path object.
#pragma once

#include <string>

#include "host/IHostContext.h"

namespace tavo {
namespace qor2 {

class PrintUtils {
 public:
  // With more than one block the ticket goes into the name: in place of every
  // "%t", or appended with "_" to the base name. The empty text when the
  // host offers no path object, or when the ticket could lead the name out
  // of its folder (a path separator or ".." in it).
  static std::string getPdfDateiname(plugin2::iface::IHostContext* hostContext, const std::string& muster,
                                     const std::string& nutzdatenTicket, bool mehrereBloecke);
};

}  // namespace qor2
}  // namespace tavo
