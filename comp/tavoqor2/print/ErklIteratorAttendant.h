// ErklIteratorAttendant: the field attendant of a return; after each field
// with a Sachbereich it keeps that Sachbereich in the global store, where
// the print conditions compare it with the next field's.
//
//   after a field with Sachbereich "11": global getContext_KEY_LETZTER_SB() = "11"
//
// Thread-safety: one rendering thread. Ownership: the print engine's.
#pragma once

#include "comp/tavoqor2/print/BasicIteratorAttendant.h"

namespace tavo {
namespace print2 {

class ErklIteratorAttendant : public BasicIteratorAttendant {
 public:
  void endField(FormatState& state, void* x, BaseIntrusivePtr<DataField> item) override;
};

}  // namespace print2
}  // namespace tavo
