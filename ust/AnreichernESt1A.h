// Copies the Telenummer and the return-transmission data of a VAT
// declaration into the fields 0100070 to 0100076 of the Datenteil ESt1A.
//
//   erkl.addStep(std::make_shared<tavo::qor2::AnreichernESt1A>(meta));
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "comp/tavoqor2/ProcessingSteps.h"
#include "comp/tavoqor2/QORIdentifier.h"
#include "rules/engine/IMetaEntity.h"

namespace tavo {
namespace qor2 {

class AnreichernESt1A : public IErklProcessingStep {
 public:
  // Looks the seven fields up once; one the meta data lacks is looked up
  // again when it is written, and raises then.
  explicit AnreichernESt1A(const briselrules_35_0::IMetaDatenartVZApp* meta);
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "AnreichernESt1A"; }

 private:
  static constexpr std::size_t kFelder = 7;
  const briselrules_35_0::IMetaDatenartVZApp* meta_;
  // The fields 0100070 to 0100076 in order; empty where the look-up failed.
  std::array<std::optional<QORIdentifier>, kFelder> ziele_;
};

}  // namespace qor2
}  // namespace tavo
