// Copies the Telenummer and the return-transmission data of a VAT
// declaration into the fields 0100070 to 0100076 of the Datenteil ESt1A.
//
//   erkl.addStep(std::make_shared<tavo::qor2::AnreichernESt1A>(meta));
#pragma once

#include <cstdint>
#include <string>

#include "comp/tavoqor2/ProcessingSteps.h"
#include "rules/engine/IMetaEntity.h"

namespace tavo {
namespace qor2 {

class AnreichernESt1A : public IErklProcessingStep {
 public:
  explicit AnreichernESt1A(const briselrules_35_0::IMetaDatenartVZApp* meta) : meta_(meta) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "AnreichernESt1A"; }

 private:
  const briselrules_35_0::IMetaDatenartVZApp* meta_;
};

}  // namespace qor2
}  // namespace tavo
