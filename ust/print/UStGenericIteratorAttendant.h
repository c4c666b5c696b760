// UStGenericIteratorAttendant: the field attendant of the VAT return; on top
// of the return's field variables it counts, in the global store, the
// fields that carry a Kennzahl (the print conditions single out the first).
//
//   template: <komponente name="MainIteratorAttendant" klasse="UStGenericIteratorAttendant"/>
//
// Thread-safety: one rendering thread. Ownership: the print engine's.
#pragma once

#include "comp/tavoqor2/print/ErklIteratorAttendant.h"

namespace tavo {
namespace ust {

class UStGenericIteratorAttendant : public print2::ErklIteratorAttendant {
 public:
  void beginField(print2::FormatState& state, void* x,
                  print2::BaseIntrusivePtr<print2::DataField> item) override;
};

}  // namespace ust
}  // namespace tavo
