// The host's result codes (host/ResultCodes.h) under the names the plug-in
// uses, in its own namespace.
#pragma once

#include "host/ResultCodes.h"

namespace tavo {
namespace qor2 {

using plugin2::iface::kDatenNichtImErwartetenFormat;
using plugin2::iface::kDruckOderNdsFehler;
using plugin2::iface::kFehlerGefunden;
using plugin2::iface::kInternerFehler;
using plugin2::iface::kKeineAuswahllisten;
using plugin2::iface::kMehrereNutzdaten;
using plugin2::iface::kMehrereNutzdatenbloecke;
using plugin2::iface::kNdsSchreibFehler;
using plugin2::iface::kNurHinweiseGefunden;
using plugin2::iface::kNutzdatenTicketMehrfach;
using plugin2::iface::kOk;
using plugin2::iface::kPdfNichtSchreibbar;
using plugin2::iface::kSelbstGefuelltesFeldGeliefert;
using plugin2::iface::kUngueltigerEmpfaenger;
using plugin2::iface::kUngueltigerRueckuebermittlungsSchluessel;
using plugin2::iface::kXmlLeseFehler;

}  // namespace qor2
}  // namespace tavo
