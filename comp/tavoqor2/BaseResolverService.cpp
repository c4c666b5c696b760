/*
 * Finds a schema by a linear scan over the derived resolver's table and lets the matching entry's
 * function supply the data and both sizes.
 */
#include "comp/tavoqor2/BaseResolverService.h"

namespace tavo {
namespace qor2 {

// A null table forces the count to 0, so the scan does not touch the pointer.
BaseResolverService::BaseResolverService(plugin2::iface::IHostContext* context, const SchemaEintrag* table,
                                         std::size_t count)
    : BasePluginService(context), table_(table), count_(table != nullptr ? count : 0) {}

bool BaseResolverService::resolveSchema(const std::string& name, const char*& data, int& inflatedSize,
                                        int& storedSize) const {
  inflatedSize = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    if (name != table_[i].dateiName) continue;
    data = table_[i].daten(inflatedSize, storedSize);
    return true;
  }
  return false;
}

std::string BaseResolverService::getSchemaVersion() const { return "NN"; }

std::string BaseResolverService::getSchemaVariant() const { return std::string(); }

}  // namespace qor2
}  // namespace tavo
