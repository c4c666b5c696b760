#include "comp/tavoqor2/QorLoggerAdapter.h"

#include "comp/tavoqor2/PluginLogger.h"
#include "host/HostFactories.h"
#include "host/SettingsKeys.h"

namespace tavo {
namespace qor2 {

namespace iface = plugin2::iface;

namespace {

const iface::ISettings* hostSettings(iface::IHostContext* context) {
  static const iface::FactoryTraits<iface::kFactorySettings>::Func factory =
      iface::getFactory<iface::kFactorySettings>();
  return factory != nullptr ? factory(context) : nullptr;
}

void log(int level, const std::string& message) { logPlugin(level, "QOR  " + message); }

}  // namespace

QorLoggerAdapter::QorLoggerAdapter(iface::IHostContext* context) : settings_(hostSettings(context)) {}

void QorLoggerAdapter::debug(const std::string& message) const { log(kLogDebug, message); }
// The runtime's info lines are detail to the host: its debug level.
void QorLoggerAdapter::info(const std::string& message) const { log(kLogDebug, message); }
void QorLoggerAdapter::trace(const std::string& message) const { log(kLogTrace, message); }
void QorLoggerAdapter::warn(const std::string& message) const { log(kLogWarnung, message); }
void QorLoggerAdapter::error(const std::string& message) const { log(kLogFehler, message); }
void QorLoggerAdapter::fatal(const std::string& message) const { log(kLogFehler, message); }

bool QorLoggerAdapter::isDebugEnabled() const {
  if (settings_ == nullptr) return false;
  int wert = 0;
  return settings_->getIntOption(iface::keys::kQorDebug, wert) == 0 && wert != 0;
}

}  // namespace qor2
}  // namespace tavo
