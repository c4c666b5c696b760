/*
 * Offers two embedded schemas through a fixed table handed to the base class, and names a schema
 * location only when the host context works with version 11 of the transfer format.
 */
#include "ust/SchemaResolverService.h"

#include <iterator>

#include "comp/tavoqor2/BriselXmlVersion.h"
#include "ust/schemas/EmbeddedSchemas.h"

namespace tavo {
namespace ust {

namespace {

const qor2::SchemaEintrag kSchemaTabelle[] = {
    {"brisel11_jeb_000002_extern.xsd", &schemas::briselJebExtern},
    {"jeb_000002_11.xsd", &schemas::jebErklaerung},
};

}  // namespace

SchemaResolverService::SchemaResolverService(plugin2::iface::IHostContext* context)
    : BaseResolverService(context, kSchemaTabelle, std::size(kSchemaTabelle)) {}

bool SchemaResolverService::getSchemaLocation(std::string& location) const {
  if (qor2::getBriselXmlVersion(getContext()) != 11) return false;
  // Apart from the leading "./" this is the first name in kSchemaTabelle, so a renamed schema has
  // to be changed in both places.
  location = "./brisel11_jeb_000002_extern.xsd";
  return true;
}

bool SchemaResolverService::getExtraSchemaLocation(std::string&) const { return false; }

std::string SchemaResolverService::getSchemaVersion() const { return "000002"; }

}  // namespace ust
}  // namespace tavo
