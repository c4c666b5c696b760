// The schema resolver of the VAT return: hands the host the outer transfer
// schema "brisel11_jeb_000002_extern.xsd" and the declaration-data schema
// "jeb_000002_11.xsd", both as zlib streams.
//
//   SchemaResolverService r(context);
//   std::string location;
//   r.getSchemaLocation(location);   // "./brisel11_jeb_000002_extern.xsd" with XML version 11
//
// Thread-safety: keeps no state between calls. Ownership: owns the context.
#pragma once

#include <string>

#include "comp/tavoqor2/BaseResolverService.h"

namespace tavo {
namespace ust {

class SchemaResolverService : public qor2::BaseResolverService {
 public:
  explicit SchemaResolverService(plugin2::iface::IHostContext* context);

  // Only for version 11 of the transfer format; otherwise false and the
  // location unchanged.
  bool getSchemaLocation(std::string& location) const override;
  bool getExtraSchemaLocation(std::string& location) const override;  // false
  std::string getSchemaVersion() const override;                      // "000002"
};

}  // namespace ust
}  // namespace tavo
