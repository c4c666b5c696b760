/*
 * Carries a run from the case down to its data blocks: the loop takes the block list and the
 * request out of the case and hands the blocks in turn to its step, which may be the adapter that
 * narrows a block to its declaration form. Codes come back as return values and are combined block
 * by block.
 */
#include "comp/tavoqor2/ProcessingSteps.h"

#include <cstddef>

#include "comp/tavoqor2/HostObjects.h"
#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "comp/tavoqor2/ResultCodes.h"

namespace tavo {
namespace qor2 {

namespace iface = plugin2::iface;

std::int32_t ErklProcessingStepAdapter::process(iface::IRequest& request, QORDaten& daten,
                                                ProcessingContext& context,
                                                BearbeiteVorgangErgebnis& ergebnis) {
  if (auto* erkl = dynamic_cast<QORErklDaten*>(&daten))
    return step_->process(request, *erkl, context, ergebnis);
  logPlugin(kLogFehler, "Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten zur Validierung vor");
  return kDatenNichtImErwartetenFormat;
}

int ErklProcessingStepAdapter::countStepsOfType(const std::string& typeName) const {
  // The qualified call counts the adapter itself; the held step adds its own count, or 0 when
  // there is none.
  return INutzdatenProcessingStep::countStepsOfType(typeName) +
         (step_ ? step_->countStepsOfType(typeName) : 0);
}

std::int32_t LoopNutzdaten::process(iface::ICase& tavoCase, ProcessingContext& context,
                                    BearbeiteVorgangErgebnis& ergebnis) {
  const auto* liste = dynamic_cast<const QORNutzdatenListe*>(tavoCase.getNutzdaten());
  iface::IRequest* request = tavoCase.getRequest();
  // Checked before the loop, so no progress is reported when either is missing.
  if (liste == nullptr || request == nullptr) {
    logPlugin(kLogFehler, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor");
    return kDatenNichtImErwartetenFormat;
  }
  const HostProgress progress(context.getHostContext());
  const int anzahl = static_cast<int>(liste->size());
  std::int32_t code = kOk;
  for (int i = 0; i < anzahl; ++i) {
    progress.report(30, i, anzahl);
    QORDaten* daten = liste->at(static_cast<std::size_t>(i));
    if (daten == nullptr) {
      logPlugin(kLogFehler, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor");
      code = combineResultCodes(code, kDatenNichtImErwartetenFormat);
    } else {
      code = combineResultCodes(code, step_->process(*request, *daten, context, ergebnis));
    }
    if (!isContinuable(code)) break;
  }
  // Also reached after an early stop, so the last report is always the full count. Three blocks
  // report 0, 1 and 2 of 3, then 3 of 3; an empty list reports 0 of 0 and returns kOk.
  progress.report(30, anzahl, anzahl);
  return code;
}

int LoopNutzdaten::countStepsOfType(const std::string& typeName) const {
  return IProcessingStep::countStepsOfType(typeName) + (step_ ? step_->countStepsOfType(typeName) : 0);
}

}  // namespace qor2
}  // namespace tavo
