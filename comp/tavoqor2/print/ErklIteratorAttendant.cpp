/*
 * Remembers the Sachbereich of the field just finished. A null item or a field without a
 * Sachbereich returns early, so the value remembered before stays in force across such fields.
 */
#include "comp/tavoqor2/print/ErklIteratorAttendant.h"

#include "comp/tavoqor2/print/PrintLog.h"
#include "host/print2/PrintVariables.h"

namespace tavo {
namespace print2 {

void ErklIteratorAttendant::endField(FormatState& state, void*, BaseIntrusivePtr<DataField> item) {
  if (!item || !item->hatSachbereich()) return;
  BaseIntrusivePtr<FormatStateVariables> global;
  if (!getVariables(state, 1, global)) return;
  const std::string& name = getContext_KEY_LETZTER_SB();
  global->setStringVariable(name, item->getSachbereich());
  qor2::printLog(qor2::kLogDebug, "Setze >" + name + "< auf >" + item->getSachbereich() + "<");
}

}  // namespace print2
}  // namespace tavo
