/*
 * Answers property lookups from a sorted map that starts with one preset entry; the first value
 * stored under a name stays for good.
 */
#include "comp/tavoqor2/ProcessingInfoService.h"

namespace tavo {
namespace qor2 {

namespace {
const char* const kIsBetaVersion = "isBetaVersion";
}  // namespace

ProcessingInfoService::ProcessingInfoService(plugin2::iface::IHostContext* context)
    : BasePluginService(context), properties_{{kIsBetaVersion, "false"}} {}

bool ProcessingInfoService::getProperty(const std::string& name, std::string& value) const {
  auto it = properties_.find(name);
  if (it == properties_.end()) return false;
  value = it->second;
  return true;
}

void ProcessingInfoService::setProperty(const std::string& name, const std::string& value) {
  if (name == kIsBetaVersion) return;
  // emplace leaves an existing entry as it is, so a repeated name is ignored silently.
  properties_.emplace(name, value);
}

}  // namespace qor2
}  // namespace tavo
