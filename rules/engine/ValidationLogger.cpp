/*
 * Guards rule messages and timings with a level check before building their text. A measurement
 * begins with startZeit and ends in logDauer or logRegelDauer, which take the difference through
 * dauerText. The level queries answer false without a logger, so code behind a true answer uses
 * logger_ without a null check of its own.
 */
#include "rules/engine/ValidationLogger.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>

#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
const ValidationLogger::Zeitpunkt& keineZeit() {
  static const ValidationLogger::Zeitpunkt wert(boost::posix_time::not_a_date_time);
  return wert;
}

}  // namespace

ValidationLogger::ValidationLogger(const ILogger* logger, Uhr uhr) : logger_(logger), uhr_(uhr) {}

ValidationLogger::Zeitpunkt ValidationLogger::lokaleZeit() {
  return boost::posix_time::microsec_clock::local_time();
}

void ValidationLogger::logNichtAusgewertet(const std::string& regel, const std::string& grund) const {
  if (!isTraceEnabled() || !isInfoEnabled()) return;
  logger_->info("Regel <" + regel + "> wird nicht ausgewertet. " + grund);
}

// The field's description is asked from the data after the level check, so a run without trace
// does not pay for that look-up.
void ValidationLogger::logFeuert(const std::string& regel, const IIdentifier& identifier,
                                 const IDaten& daten) const {
  if (!isTraceEnabled() || !isInfoEnabled()) return;
  logger_->info("Regel '" + regel + "' feuert fuer '" + daten.getFeldBezeichnung(identifier) + "'");
}

void ValidationLogger::logGeprueft(const std::string& regel) const {
  if (!isTraceEnabled()) return;
  logger_->trace("Regel '" + regel + "' wird geprueft.");
}

// The plain methods do not ask for the level; the wrapped logger decides whether to write. Without
// a logger the message is dropped.
void ValidationLogger::info(const std::string& message) const {
  if (logger_ != nullptr) logger_->info(message);
}
void ValidationLogger::trace(const std::string& message) const {
  if (logger_ != nullptr) logger_->trace(message);
}
void ValidationLogger::debug(const std::string& message) const {
  if (logger_ != nullptr) logger_->debug(message);
}
void ValidationLogger::error(const std::string& message) const {
  if (logger_ != nullptr) logger_->error(message);
}
void ValidationLogger::fatal(const std::string& message) const {
  if (logger_ != nullptr) logger_->fatal(message);
}
void ValidationLogger::warn(const std::string& message) const {
  if (logger_ != nullptr) logger_->warn(message);
}

bool ValidationLogger::isDebugEnabled() const { return logger_ != nullptr && logger_->isDebugEnabled(); }
bool ValidationLogger::isTraceEnabled() const { return logger_ != nullptr && logger_->isTraceEnabled(); }
bool ValidationLogger::isInfoEnabled() const { return logger_ != nullptr && logger_->isInfoEnabled(); }
bool ValidationLogger::isWarnEnabled() const { return logger_ != nullptr && logger_->isWarnEnabled(); }
bool ValidationLogger::isErrorEnabled() const { return logger_ != nullptr && logger_->isErrorEnabled(); }
bool ValidationLogger::isFatalEnabled() const { return logger_ != nullptr && logger_->isFatalEnabled(); }

// With trace off the clock function is not called. The placeholder does no harm, because the
// methods that take it test the same level before calculating.
ValidationLogger::Zeitpunkt ValidationLogger::startZeit() const {
  return isTraceEnabled() ? uhr_() : keineZeit();
}

// Reads the clock a second time, so the call marks the end of the measured span. The count is
// signed: a local clock set back in between gives a negative number.
std::string ValidationLogger::dauerText(const Zeitpunkt& start) const {
  const std::int64_t mikro = (uhr_() - start).total_microseconds();
  return ": " + toString(mikro) + " microsec";
}

void ValidationLogger::logDauer(const std::string& text, const Zeitpunkt& start) const {
  if (!isTraceEnabled()) return;
  logger_->trace(text + dauerText(start));
}

void ValidationLogger::logRegelDauer(const std::string& regel, int index, const Zeitpunkt& start) const {
  if (!isTraceEnabled()) return;
  // With 17 microseconds, rule R gives "R: 17 microsec" for index 1 and "R(3): 17 microsec" for
  // index 3.
  const std::string suffix = index == 1 ? std::string() : "(" + toString(index) + ")";
  logger_->trace(regel + suffix + dauerText(start));
}

}  // namespace briselrules_35_0
