// The host's result codes: what the service operations of a plug-in answer
// and what the host's own objects (the key check) give. 0 is success; the
// host lets a case go on after 0, kFehlerGefunden and kNurHinweiseGefunden.
//
//   if (code == kFehlerGefunden) ...  // the checks found errors
//
// One table for the host, its driver and the plug-in.
#pragma once

#include <cstdint>

namespace tavo {
namespace plugin2 {
namespace iface {

constexpr std::int32_t kOk = 0;
constexpr std::int32_t kDruckOderNdsFehler = 610001001;
constexpr std::int32_t kFehlerGefunden = 610001002;
constexpr std::int32_t kNurHinweiseGefunden = 610001003;
constexpr std::int32_t kKeineAuswahllisten = 610001008;
constexpr std::int32_t kDatenNichtImErwartetenFormat = 610001017;
constexpr std::int32_t kInternerFehler = 610001032;
constexpr std::int32_t kUngueltigerEmpfaenger = 610001038;
constexpr std::int32_t kUngueltigerRueckuebermittlungsSchluessel = 610001048;
constexpr std::int32_t kNutzdatenTicketMehrfach = 610001865;
constexpr std::int32_t kNdsSchreibFehler = 610301001;
constexpr std::int32_t kXmlLeseFehler = 610301006;
constexpr std::int32_t kSelbstGefuelltesFeldGeliefert = 610301106;
constexpr std::int32_t kMehrereNutzdaten = 610301109;
constexpr std::int32_t kMehrereNutzdatenbloecke = 610301110;
constexpr std::int32_t kPdfNichtSchreibbar = 610501004;

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
