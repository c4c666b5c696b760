// QorLoggerAdapter: the rules runtime's logger over the host logger. Every
// text gets the prefix "QOR  "; debug and trace messages are enabled only
// while the host settings switch the runtime's debug option on.
//
//   QorLoggerAdapter logger(context.getHostContext());
//   validator.checkAll(block, {}, ergebnis, modus, logger);
//
// Ownership: the settings object stays the host's. Thread-safety: the
// settings factory is looked up once per process under the language's
// thread-safe static initialisation; one adapter serves one run.
#pragma once

#include <string>

#include "host/IHostContext.h"
#include "host/ISettings.h"
#include "rules/engine/ILogger.h"

namespace tavo {
namespace qor2 {

class QorLoggerAdapter : public briselrules_35_0::ILogger {
 public:
  explicit QorLoggerAdapter(plugin2::iface::IHostContext* context);

  void debug(const std::string& message) const override;  // level 1
  void info(const std::string& message) const override;   // level 1
  void trace(const std::string& message) const override;  // level 0
  void warn(const std::string& message) const override;   // level 3
  void error(const std::string& message) const override;  // level 4
  void fatal(const std::string& message) const override;  // level 4
  // The runtime's debug switch: the settings' integer option, off when it
  // cannot be read.
  bool isDebugEnabled() const override;
  bool isInfoEnabled() const override { return true; }
  bool isTraceEnabled() const override { return isDebugEnabled(); }
  bool isWarnEnabled() const override { return true; }
  bool isErrorEnabled() const override { return true; }
  bool isFatalEnabled() const override { return true; }

 private:
  const plugin2::iface::ISettings* settings_;
};

}  // namespace qor2
}  // namespace tavo
