/*
 * Asks the host settings for the transfer-format version and maps a version to its namespace URI;
 * the overload that takes a context chains both steps.
 */
#include "comp/tavoqor2/BriselXmlVersion.h"

#include "host/HostFactories.h"
#include "host/SettingsKeys.h"

namespace tavo {
namespace qor2 {

namespace iface = plugin2::iface;

int getBriselXmlVersion(iface::IHostContext* context) {
  auto factory = iface::getFactory<iface::kFactorySettings>();
  if (factory == nullptr) return kBriselXmlVersionStandard;
  // The settings object stays the host's.
  const iface::ISettings* settings = factory(context);
  if (settings == nullptr) return kBriselXmlVersionStandard;
  int version = 0;
  // getInt reports success as 0. A version read successfully is returned without a range check, so
  // getSchemaNamespace must cope with any number.
  if (settings->getInt(iface::keys::kBriselXmlVersion, version) != 0) return kBriselXmlVersionStandard;
  return version;
}

std::string getSchemaNamespace(int version) {
  if (version == 11) return "urn:brisel:transfer:11";
  return "Nicht unterstuetzt";
}

std::string getSchemaNamespace(iface::IHostContext* context) {
  return getSchemaNamespace(getBriselXmlVersion(context));
}

}  // namespace qor2
}  // namespace tavo
