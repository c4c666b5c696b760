/*
 * Sends log lines to the host's logger, which is fetched anew for each line, while a TraceScope
 * keeps the one it got at its start for both of its lines.
 */
#include "comp/tavoqor2/PluginLogger.h"

#include <utility>

#include "host/HostFactories.h"

namespace tavo {
namespace qor2 {

namespace iface = plugin2::iface;

iface::IHostLogger* getPluginLogger() {
  // A null answer is kept as well, so a factory offered after the first call goes unnoticed.
  static const iface::FactoryTraits<iface::kFactoryLogger>::Func factory =
      iface::getFactory<iface::kFactoryLogger>();
  return factory != nullptr ? factory() : nullptr;
}

void logPlugin(int level, const std::string& text) {
  if (iface::IHostLogger* logger = getPluginLogger()) logger->log(level, text);
}

TraceScope::TraceScope(int level, std::string name)
    : logger_(getPluginLogger()), level_(level), name_(std::move(name)) {
  // If this call throws, the object was never constructed and no exit line follows.
  if (logger_ != nullptr) logger_->log(level_, "{{ Einstieg >>" + name_ + "<<");
}

TraceScope::~TraceScope() {
  if (logger_ == nullptr) return;
  // A logger that throws must not end the process while an exception unwinds.
  try {
    logger_->log(level_, "}} Ausstieg >>" + name_ + "<<");
  } catch (const std::exception&) {
  }
}

}  // namespace qor2
}  // namespace tavo
