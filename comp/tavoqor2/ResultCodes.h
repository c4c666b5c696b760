// Result codes of the service operations, in the host's code space.
#pragma once

#include <cstdint>

namespace tavo {
namespace qor2 {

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

}  // namespace qor2
}  // namespace tavo
