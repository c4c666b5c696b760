// ValidationLogger: the log of one validation run over the caller's ILogger:
// rule messages and timings with their fixed texts. Every text is built only
// after its level answered true, and the clock is read only with trace on, so
// a run with trace off builds no log text and reads no clock.
//
//   ValidationLogger log(&logger);
//   auto start = log.startZeit();            // not-a-date-time with trace off
//   ...
//   log.logRegelDauer("USt_30649", 1, start);  // "USt_30649: 17 microsec"
//
// Thread-safety: one thread, the run's.
// Ownership: wraps the logger without owning it; the logger must outlive it.
#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <string>

#include "rules/engine/IDaten.h"
#include "rules/engine/ILogger.h"
#include "rules/values/IIdentifier.h"

namespace briselrules_35_0 {

class ValidationLogger {
 public:
  using Zeitpunkt = boost::posix_time::ptime;
  using Uhr = Zeitpunkt (*)();

  // `uhr` gives the current local time (tests pass a fixed clock).
  explicit ValidationLogger(const ILogger* logger, Uhr uhr = &lokaleZeit);
  virtual ~ValidationLogger() { logger_ = nullptr; }

  // Rule messages; written with trace on (the first two at info level, which
  // must be on as well).
  virtual void logNichtAusgewertet(const std::string& regel, const std::string& grund) const;
  virtual void logFeuert(const std::string& regel, const IIdentifier& identifier, const IDaten& daten) const;
  virtual void logGeprueft(const std::string& regel) const;

  // Plain forwarding to the wrapped logger.
  virtual void info(const std::string& message) const;
  virtual void trace(const std::string& message) const;
  virtual void debug(const std::string& message) const;
  virtual void error(const std::string& message) const;
  virtual void fatal(const std::string& message) const;
  virtual void warn(const std::string& message) const;
  virtual bool isDebugEnabled() const;
  virtual bool isTraceEnabled() const;
  virtual bool isInfoEnabled() const;
  virtual bool isWarnEnabled() const;
  virtual bool isErrorEnabled() const;
  virtual bool isFatalEnabled() const;

  // The current time with trace on, else not-a-date-time.
  virtual Zeitpunkt startZeit() const;
  // "<text>: <microseconds> microsec" at trace level.
  virtual void logDauer(const std::string& text, const Zeitpunkt& start) const;
  // "<regel>[(<index>)]: <microseconds> microsec"; no suffix for index 1.
  virtual void logRegelDauer(const std::string& regel, int index, const Zeitpunkt& start) const;

  const ILogger* getLogger() const { return logger_; }

  static Zeitpunkt lokaleZeit();

 private:
  std::string dauerText(const Zeitpunkt& start) const;

  const ILogger* logger_;
  Uhr uhr_;
};

}  // namespace briselrules_35_0
