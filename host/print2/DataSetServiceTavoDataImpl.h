// DataSetServiceTavoDataImpl: the print engine's service over the print data
// of the block being rendered. It builds the data items from the plug-in's
// IPrintDaten, knows the item being rendered and finds items by Kennung.
//
//   auto service = dynamicPtrCast<DataSetServiceTavoDataImpl>(
//       state.getService(DataSetServiceTavoDataImpl::getDataSetServiceName()));
//   BaseIntrusivePtr<DataField> item;
//   if (service && service->getDataItem("3000901", item)) use(item->getWert());
//
// Thread-safety: none; the rendering thread only.
// Ownership: the print data is not owned and must outlive the service.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/IPrintDaten.h"
#include "host/print2/BaseObject.h"
#include "host/print2/DataField.h"

namespace tavo {
namespace print2 {

class DataSetServiceTavoDataImpl : public BaseObject {
 public:
  explicit DataSetServiceTavoDataImpl(plugin2::iface::IPrintDaten* printDaten);

  // The name the service is registered under in the format state.
  static const std::string& getDataSetServiceName();

  plugin2::iface::IPrintDaten* getPrintDaten() const { return printDaten_; }
  // The item being rendered; null outside a field.
  BaseIntrusivePtr<DataField> getCurrentDataItem() const { return current_; }
  void setCurrentDataItem(BaseIntrusivePtr<DataField> item) { current_ = std::move(item); }

  // The item of a field given by its Kennung (field key such as "3000901")
  // or its path (beginning with "/"); the first instance of the field.
  bool getDataItem(const std::string& kennung, BaseIntrusivePtr<DataField>& out) const;

  // Engine side: an item the engine knows beside the print data (such as a
  // debug item with its own properties); getDataItem answers it first.
  void setDataItem(const std::string& kennung, BaseIntrusivePtr<DataField> item);

  // An item for one value of the block, with its meta data from the print
  // data; mzi > 0 marks a row of a multi-line area.
  BaseIntrusivePtr<DataItemDataField> erzeugeDataItem(const plugin2::iface::IPrintIdentifier& id,
                                                      const std::string& wert, int mzi = 0) const;
  // Items for every value of the block, in the block's order.
  std::vector<BaseIntrusivePtr<DataItemDataField>> getDataItems() const;

 private:
  plugin2::iface::IPrintDaten* printDaten_;
  BaseIntrusivePtr<DataField> current_;
  std::map<std::string, BaseIntrusivePtr<DataField>> weitereItems_;
};

}  // namespace print2
}  // namespace tavo
