// PropertyPublisherAttendant: publishes every property of the current data
// item as a local (scope 2) print variable, under the property's own name
// (pass through) or, with the component parameter exportModus = "MAPPING",
// under the fixed "feld." name of the mapping table.
//
//   template: <komponente name="PropertyPublisherAttendant"> exportModus="MAPPING"
//   property "Wert" -> variable "feld.wert"
//
// Thread-safety: one rendering thread; the mapping table is a thread-safe
// function-local static.
// Ownership: created and released by the print engine.
#pragma once

#include <cstdint>
#include <string>

#include "host/print2/IteratorAttendant.h"

namespace tavo {
namespace print2 {

class PropertyPublisherAttendant : public IteratorAttendant {
 public:
  static constexpr std::int32_t kDurchreichen = 1;
  static constexpr std::int32_t kMapping = 2;

  void beginIteration(FormatState& state, void* x) override;
  void beginField(FormatState& state, void* x, BaseIntrusivePtr<DataField> field) override;
  // The variable name a property is published under; false when it has none.
  virtual bool getExportName(const std::string& property, std::string& exportName) const;

 protected:
  std::int32_t exportModus = kDurchreichen;
};

}  // namespace print2
}  // namespace tavo
