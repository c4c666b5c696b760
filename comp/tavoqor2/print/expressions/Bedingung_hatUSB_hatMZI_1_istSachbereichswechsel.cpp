#include "comp/tavoqor2/print/expressions/Basic_Bedingung.h"

namespace tavo {
namespace print2 {

namespace {
// Where the print engine reports this condition's failure.
const char* const kDatei =
    R"(comp\tavoqor2\print\expressions\Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel.cpp)";
constexpr int kZeile = 52;
}  // namespace

bool Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel::evaluate(FormatState& state, void*) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getDataSetService(state, service)) return false;
  BaseIntrusivePtr<DataField> item = service->getCurrentDataItem();
  auto field = dynamicPtrCast<DataItemDataField>(item);
  // No item at all is left to the tests below, which answer false for it.
  if (item && !field) wirfKeinDataItem(kDatei, kZeile);
  return hatMZI_1(item) && istSachbereichswechsel(state) && hatUSB(field, state);
}

}  // namespace print2
}  // namespace tavo
