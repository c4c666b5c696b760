// IPluginRegistrar: what the host hands to the plug-in's initialisation: the
// plug-in reports its versions and registers each service under the name of
// the factory export that creates it.
//
// Ownership: the host keeps the registrar; results are not reported back.
#pragma once

#include <map>
#include <string>

namespace tavo {
namespace plugin2 {
namespace iface {

// Service ids of registerService.
constexpr int kServiceSelectList = 1;
constexpr int kServiceDataProcessing = 2;
constexpr int kServiceProcessingInfo = 4;
constexpr int kServiceSchemaResolver = 7;

class IPluginRegistrar {
 public:
  virtual ~IPluginRegistrar() = default;
  virtual void setVersions(const std::string& produktVersion, const std::string& dateiVersion,
                           const std::string& utilVersion) = 0;
  virtual void registerService(int serviceId, const std::string& factoryName, const std::string& datenart,
                               const std::map<std::string, std::string>& properties) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
