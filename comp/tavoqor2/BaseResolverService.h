// The base of the schema resolvers: hands the host the XML schemas that a
// plug-in carries, looked up by file name in a table of the derived
// resolver. The data go out as stored (a zlib stream); the host inflates
// them.
//
//   const char* daten = nullptr;
//   int inflated = 0, stored = 0;
//   if (resolver.resolveSchema("jeb_000002_11.xsd", daten, inflated, stored)) ...
//
// Thread-safety: keeps no state between calls; the table is constant.
// Ownership: owns the host context; the table and its data are static.
#pragma once

#include <cstddef>
#include <string>

#include "comp/tavoqor2/BasePluginService.h"
#include "host/IServices.h"

namespace tavo {
namespace qor2 {

// One schema a resolver carries: its file name and the function that returns
// the stored data and sets both sizes.
struct SchemaEintrag {
  const char* dateiName;
  const char* (*daten)(int& inflatedSize, int& storedSize);
};

class BaseResolverService : public BasePluginService<plugin2::iface::ISchemaResolverService> {
 public:
  // table may be null when count is 0; it must outlive the service.
  BaseResolverService(plugin2::iface::IHostContext* context, const SchemaEintrag* table, std::size_t count);

  // The first entry whose file name equals the name byte for byte. The
  // inflated size is always reset to 0; without a match the data pointer and
  // the stored size stay as they were.
  bool resolveSchema(const std::string& name, const char*& data, int& inflatedSize,
                     int& storedSize) const override;
  std::string getSchemaVersion() const override;  // "NN"
  std::string getSchemaVariant() const override;  // empty

 private:
  const SchemaEintrag* table_;
  std::size_t count_;
};

}  // namespace qor2
}  // namespace tavo
