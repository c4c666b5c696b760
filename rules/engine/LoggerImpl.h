// LoggerImpl: the silent logger of the runtime's throw-away runs: every
// level is off and every message is dropped.
//
//   LoggerImpl still;
//   ValidationLogger log(&still);   // builds no text
//
// Thread-safety: stateless. Ownership: none.
#pragma once

#include <string>

#include "rules/engine/ILogger.h"

namespace briselrules_35_0 {

class LoggerImpl : public ILogger {
 public:
  void debug(const std::string&) const override {}
  void info(const std::string&) const override {}
  void trace(const std::string&) const override {}
  void warn(const std::string&) const override {}
  void error(const std::string&) const override {}
  void fatal(const std::string&) const override {}
  bool isDebugEnabled() const override { return false; }
  bool isInfoEnabled() const override { return false; }
  bool isTraceEnabled() const override { return false; }
  bool isWarnEnabled() const override { return false; }
  bool isErrorEnabled() const override { return false; }
  bool isFatalEnabled() const override { return false; }
};

}  // namespace briselrules_35_0
