// The processing-information service: fixed properties that tell the host
// how a data kind may be transmitted and printed. The factory exports fill
// it; "isBetaVersion" is preset to "false" and can not be changed.
//
//   ProcessingInfoService s(context);
//   s.setProperty("datenArt", "USt");
//   std::string v;
//   s.getProperty("datenArt", v);   // true, v == "USt"
//
// Thread-safety: filled once by the factory; afterwards read-only.
// Ownership: owns the host context (BasePluginService).
#pragma once

#include <map>
#include <string>

#include "comp/tavoqor2/BasePluginService.h"
#include "host/IServices.h"

namespace tavo {
namespace qor2 {

class ProcessingInfoService : public BasePluginService<plugin2::iface::IProcessingInfoService> {
 public:
  explicit ProcessingInfoService(plugin2::iface::IHostContext* context);

  // false and value untouched when the name is not present.
  bool getProperty(const std::string& name, std::string& value) const override;
  // Keeps the first value of a name; "isBetaVersion" is never changed.
  void setProperty(const std::string& name, const std::string& value) override;

 private:
  std::map<std::string, std::string> properties_;
};

}  // namespace qor2
}  // namespace tavo
