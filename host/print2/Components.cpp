// The small members of the component base classes.
#include "host/print2/FormatConditionalAssignmentPredicate.h"
#include "host/print2/FormatFixationExternalClass.h"

namespace tavo {
namespace print2 {
namespace formatting {
namespace finder {

// A parameter set to empty text still counts as set: the answer is true and out becomes empty, so
// callers must test the result and not the text.
bool FormatConditionalAssignmentPredicate::getParameter(const std::string& name, std::string& out) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  out = it->second;
  return true;
}

// Replaces the whole map, so a name given by an earlier call but missing from this one no longer
// counts as set.
void FormatConditionalAssignmentPredicate::setParameters(std::map<std::string, std::string> parameters) {
  parameters_ = std::move(parameters);
}

}  // namespace finder
}  // namespace formatting

// The value lands behind the prefix: weiterer "Nr. " and a value "12" export "Nr. 12". A missing
// service, a missing item and an empty value all give false before export_ is touched, so the
// prefix is never exported alone.
bool FormatFixationExternalClass::exportDataField(FormatState& state, const std::string& kennung,
                                                  SimplyTypedMap& export_, const std::string& variable, bool,
                                                  const std::string& weiterer) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getDataSetService(state, service)) return false;
  BaseIntrusivePtr<DataField> item;
  if (!service->getDataItem(kennung, item) || item->getWert().empty()) return false;
  export_.setStringVariable(variable, weiterer + item->getWert());
  return true;
}

bool FormatFixationExternalClass::getDataSetService(FormatState& state,
                                                    BaseIntrusivePtr<DataSetServiceTavoDataImpl>& out) const {
  // A service of another type under this name ends like an unregistered one: the cast gives null
  // and out keeps its old value.
  auto service = dynamicPtrCast<DataSetServiceTavoDataImpl>(
      state.getService(DataSetServiceTavoDataImpl::getDataSetServiceName()));
  if (!service) return false;
  out = service;
  return true;
}

bool FormatFixationExternalClass::getVariables(FormatState& state, int scope,
                                               BaseIntrusivePtr<FormatStateVariables>& out) const {
  // The argument order picks the overload: with out first, scope 2 means the innermost frame of
  // whatever kind, not the nearest block or MZI frame.
  return state.getVariables(out, scope);
}

}  // namespace print2
}  // namespace tavo
