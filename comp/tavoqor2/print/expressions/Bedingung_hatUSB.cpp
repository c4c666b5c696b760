#include "comp/tavoqor2/print/expressions/Basic_Bedingung.h"

namespace tavo {
namespace print2 {

namespace {
// Where the print engine reports this condition's failure.
const char* const kDatei = R"(comp\tavoqor2\print\expressions\Bedingung_hatUSB.cpp)";
constexpr int kZeile = 64;
}  // namespace

bool Bedingung_hatUSB::evaluate(FormatState& state, void*) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  BaseIntrusivePtr<FormatStateVariables> global;
  if (!getDataSetService(state, service) || !getVariables(state, 1, global)) return false;
  if (istDokumenttypFZDoderKEeU(*global)) return false;
  // Only an item of the new data API knows its Untersachbereich; no item counts as the old kind.
  auto field = dynamicPtrCast<DataItemDataField>(service->getCurrentDataItem());
  if (!field) wirfKeinDataItem(kDatei, kZeile);
  return hatUSB(field, state);
}

}  // namespace print2
}  // namespace tavo
