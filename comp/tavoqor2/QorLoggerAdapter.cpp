#include "comp/tavoqor2/QorLoggerAdapter.h"

#include <cstddef>
#include <string>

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

// The prefixed line goes through one buffer per thread, so that a line costs
// no allocation of its own; a buffer grown by a very long line is let go.
void log(int level, const std::string& message) {
  iface::IHostLogger* logger = getPluginLogger();
  if (logger == nullptr) return;
  constexpr std::size_t kBehalten = 4096;
  thread_local std::string zeile;
  zeile.assign("QOR  ", 5);
  zeile += message;
  logger->log(level, zeile);
  if (zeile.capacity() > kBehalten) std::string().swap(zeile);
}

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
