// The result document "TavoBearbeiteVorgang": the errors and hints of a
// processing call as the host gets them back, and the reading of an earlier
// one so that its entries survive the next call.
//
//   BearbeiteVorgangErgebnis ergebnis = readErgebnisXml(text);  // XmlError
//   ...                                                          // the chain
//   if (isContinuable(code)) text = writeErgebnisXml(context, request, ergebnis);
//
// At most 20 errors and 20 hints are written unless the host settings say
// otherwise. An error without ticket gets the ticket "-", which comes back as
// "-" when read. Reading never loads a DTD or an external entity.
// Thread-safety: no shared state. Ownership: nothing is kept.
#pragma once

#include <string>

#include "comp/tavoqor2/BearbeiteVorgangErgebnis.h"
#include "host/ICase.h"
#include "host/IHostContext.h"

namespace tavo {
namespace qor2 {

// The default namespace of the result document.
extern const char* const kErgebnisNamespace;
constexpr int kStandardMaxMeldungen = 20;

std::string writeErgebnisXml(plugin2::iface::IHostContext* context, const plugin2::iface::IRequest& request,
                             const BearbeiteVorgangErgebnis& ergebnis);

// Errors and hints of an earlier result document (Telenummer and
// Ordnungsbegriff stay empty); an empty text gives an empty result. XmlError
// when the text cannot be read.
BearbeiteVorgangErgebnis readErgebnisXml(const std::string& text);

}  // namespace qor2
}  // namespace tavo
