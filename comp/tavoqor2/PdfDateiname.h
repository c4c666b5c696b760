// PdfDateiname: the PDF file name of one data block. Each block of a case
// is printed into a file of its own, named from the request's PDF name
// pattern; the processing chain checks the names for write access before
// anything is printed, and the print road (comp/tavoqor2/print/PrintUtils.h)
// hands them to the host's print engine.
//
//   std::string name = PrintUtils::getPdfDateiname(context, "out/a_%t.pdf", "T1", true);  // "out/a_T1.pdf"
//
// PrintUtils is a namespace, not a class, so that the file-name rule lives
// in the framework library and the print road in its print library, under
// the one name.
// Thread-safety: any thread; every call builds its own host objects.
// Ownership: nothing passed in is kept or deleted.
#pragma once

#include <string>

#include "host/IHostContext.h"

namespace tavo {
namespace qor2 {
namespace PrintUtils {

// With more than one block the ticket goes into the name: in place of every
// "%t", or appended with "_" to the base name. The empty text when the
// host offers no path object, or when the ticket could lead the name out
// of its folder (a path separator or ".." in it).
std::string getPdfDateiname(plugin2::iface::IHostContext* hostContext, const std::string& muster,
                            const std::string& nutzdatenTicket, bool mehrereBloecke);

}  // namespace PrintUtils
}  // namespace qor2
}  // namespace tavo
