#include "ust/print/UStGenericIteratorAttendant.h"

#include "comp/tavoqor2/print/PrintLog.h"
#include "host/print2/PrintVariables.h"
#include "util/StringUtil.h"

namespace tavo {
namespace ust {

using print2::BaseIntrusivePtr;
using print2::FormatStateVariables;

void UStGenericIteratorAttendant::beginField(print2::FormatState& state, void* x,
                                             BaseIntrusivePtr<print2::DataField> item) {
  BaseIntrusivePtr<FormatStateVariables> global;
  // Without the global store the counter cannot be kept: the field is left out.
  if (!getVariables(state, 1, global)) return;
  print2::BasicIteratorAttendant::beginField(state, x, item);
  if (!item || !item->hatKennzahl()) return;
  const std::string& name = print2::getContext_KEY_FELDMITKZ_NUMMER();
  int n = 0;
  global->getIntVariable(name, n);
  qor2::printLog(qor2::kLogDebug, "Setze " + name + " auf : " + util::toString(n + 1));
  global->setIntVariable(name, n + 1);
}

}  // namespace ust
}  // namespace tavo
