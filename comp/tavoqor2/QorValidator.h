// QorValidator: the block step that runs the generated rules on one data
// block through the validator facade and turns the outcome into a code:
// 610001002 when the run added errors, 610001003 when it added only hints,
// else 0; 610001032 when the facade fails with a ValidatorException.
//
//   auto pruefung = std::make_shared<QorValidator>(&validator);   // the facade
//   bloecke->addStep(pruefung);
//
// The rule kind follows the request: errors and hints "ALLE", hints only
// "HINWEIS", otherwise "FEHLER". A first-page request checks only the fields
// flagged "ErsteSeiteFeld" under "/ESt1A".
// Ownership: the facade is not owned and outlives the step. Thread-safety:
// one run, one thread.
#pragma once

#include <cstdint>
#include <string>

#include "comp/tavoqor2/ProcessingSteps.h"
#include "rules/engine/IApplikationsBed.h"
#include "rules/engine/IQOValidator.h"

namespace tavo {
namespace qor2 {

class QorValidator : public INutzdatenProcessingStep {
 public:
  explicit QorValidator(briselrules_35_0::IQOValidator* validator) : validator_(validator) {}

  std::int32_t process(plugin2::iface::IRequest& request, QORDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "QorValidator"; }

 private:
  // No application condition is ever registered.
  briselrules_35_0::ApplikationsBedingungen bedingungen_;
  briselrules_35_0::IQOValidator* validator_;
};

}  // namespace qor2
}  // namespace tavo
