// The properties of the two VAT data kinds that the processing-information
// factories put into a new ProcessingInfoService.
//
//   auto* s = new qor2::ProcessingInfoService(context);
//   fillUStProperties(*s);   // "USt_2015"
//
// Thread-safety: no shared state.
#pragma once

#include "comp/tavoqor2/ProcessingInfoService.h"

namespace tavo {
namespace ust {

// "USt_2015": the return itself.
void fillUStProperties(qor2::ProcessingInfoService& service);
// "UStDueOxu_2015": the data take-over variant.
void fillUStDueOxuProperties(qor2::ProcessingInfoService& service);

}  // namespace ust
}  // namespace tavo
