// FormatFixationExternalClass: a fixation of the print template
// ("fixierungsklasse"): the engine calls evaluate once per rendering with the
// fixation's own variables and the export map, then finalize; the engine
// publishes the export variables as print variables afterwards.
//
//   class Vorbereitung : public FormatFixationExternalClass { ... };
//
// Thread-safety: the rendering thread only.
// Ownership: created by the engine through the ObjectFactory.
#pragma once

#include <list>
#include <string>

#include "host/print2/BaseObject.h"
#include "host/print2/DataSetServiceTavoDataImpl.h"
#include "host/print2/FormatState.h"
#include "host/print2/FormatStateVariables.h"
#include "host/print2/SimplyTypedMap.h"

namespace tavo {
namespace print2 {

class FormatFixationExternalClass : public BaseObject {
 public:
  virtual void evaluate(FormatState& state, std::list<std::string> argumente, SimplyTypedMap& fixierung,
                        SimplyTypedMap& export_) = 0;
  virtual void finalize(FormatState& state) = 0;
  // Copies the value of the item with that Kennung, behind the further text,
  // into the export variable; true when a value was exported. A missing
  // item is no error for an optional field.
  virtual bool exportDataField(FormatState& state, const std::string& kennung, SimplyTypedMap& export_,
                               const std::string& variable, bool optional, const std::string& weiterer);

 protected:
  bool getDataSetService(FormatState& state, BaseIntrusivePtr<DataSetServiceTavoDataImpl>& out) const;
  bool getVariables(FormatState& state, int scope, BaseIntrusivePtr<FormatStateVariables>& out) const;
};

}  // namespace print2
}  // namespace tavo
