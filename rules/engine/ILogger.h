// ILogger: the diagnostics sink the caller hands to the runtime. Every place
// that builds a message asks the matching is...Enabled query first and builds
// the text only when it answers true.
//
//   if (logger.isDebugEnabled()) logger.debug("Fuege Fehler ein");
//
// Thread-safety: used by the caller's thread for one call; the queries must
// be cheap and stable during a run.
// Ownership: the runtime never owns a logger it is given.
#pragma once

#include <string>

namespace briselrules_35_0 {

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void debug(const std::string& message) const = 0;
  virtual void info(const std::string& message) const = 0;
  virtual void trace(const std::string& message) const = 0;
  virtual void warn(const std::string& message) const = 0;
  virtual void error(const std::string& message) const = 0;
  virtual void fatal(const std::string& message) const = 0;
  virtual bool isDebugEnabled() const = 0;
  virtual bool isInfoEnabled() const = 0;
  virtual bool isTraceEnabled() const = 0;
  virtual bool isWarnEnabled() const = 0;
  virtual bool isErrorEnabled() const = 0;
  virtual bool isFatalEnabled() const = 0;
};

}  // namespace briselrules_35_0
