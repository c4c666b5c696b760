/*
 * Checks the loggers of the rule engine against a recording FakeLogger, a clock set by the test,
 * and temporary streams. Calls go into a ValidationLogger whose rule messages depend on the levels
 * of the logger it wraps; the recorded lines, and in places the recorded level queries, are then
 * compared as whole lists. The fake clock keeps its time and its read count in globals, so a test
 * that relies on either sets it first. The last tests cover LoggerImpl and UldaLoggerImpl, the
 * latter with and without an inner logger.
 */
#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/LoggerImpl.h"
#include "rules/engine/UldaImpl.h"
#include "rules/engine/ValidationLogger.h"
#include "rules/values/RtExternalIdentifier.h"
#include "tests/support/FakeLogger.h"

namespace briselrules_35_0 {
namespace {

using boost::posix_time::microseconds;
using boost::posix_time::ptime;
using ust_test::FakeLogger;
using ust_test::LogZeile;

ptime gJetzt;
int gUhrGelesen = 0;
ptime festeUhr() {
  ++gUhrGelesen;
  return gJetzt;
}

const ptime kStart(boost::gregorian::date(2015, 6, 1), boost::posix_time::hours(8));

FakeLogger::Levels nurTrace() {
  FakeLogger::Levels l;
  l.trace = true;
  return l;
}

TEST(ValidationLogger, RuleTextsWithTraceOn) {
  const FakeLogger logger = FakeLogger::alles();
  // Puts the clock 1234567 microseconds past kStart, so each duration measured from kStart below
  // must show exactly that number.
  gJetzt = kStart + microseconds(1234567);
  const ValidationLogger log(&logger, &festeUhr);
  DatenImpl daten;
  const RtExternalIdentifier id("a/b/c", {1, 2, 3}, -2);

  log.logNichtAusgewertet("R1", "Feld leer.");
  log.logFeuert("R2", id, daten);
  log.logGeprueft("R3");
  log.logDauer("Die formale Pruefung benoetigt ", kStart);
  log.logRegelDauer("USt_30649", 1, kStart);
  log.logRegelDauer("USt_30649", 2, kStart);
  // This start lies one microsecond after the clock: 1234567 - 1234568 gives -1. A negative
  // duration is written as it is, not cut to zero.
  log.logDauer("Rueckwaerts", kStart + microseconds(1234568));

  const std::vector<LogZeile> expected = {
      {"info", "Regel <R1> wird nicht ausgewertet. Feld leer."},
      {"info", "Regel 'R2' feuert fuer '/[]/a[1]/b[2]/c[3]'"},
      {"trace", "Regel 'R3' wird geprueft."},
      {"trace", "Die formale Pruefung benoetigt : 1234567 microsec"},
      {"trace", "USt_30649: 1234567 microsec"},
      {"trace", "USt_30649(2): 1234567 microsec"},
      {"trace", "Rueckwaerts: -1 microsec"},
  };
  EXPECT_EQ(logger.zeilen(), expected);
}

TEST(ValidationLogger, TraceOffBuildsNothingAndReadsNoClock) {
  const FakeLogger logger;  // every level off: a message fails the test
  // The counter is global and other tests advance it too, so it must be zeroed here for the final
  // check to hold in any test order.
  gUhrGelesen = 0;
  const ValidationLogger log(&logger, &festeUhr);
  DatenImpl daten;
  const RtExternalIdentifier id("F", {1}, -2);
  const ptime start = log.startZeit();
  EXPECT_TRUE(start.is_not_a_date_time());
  log.logNichtAusgewertet("R", "g");
  log.logFeuert("R", id, daten);
  log.logGeprueft("R");
  log.logDauer("T ", start);
  log.logRegelDauer("R", 3, start);
  EXPECT_TRUE(logger.zeilen().empty());
  EXPECT_EQ(gUhrGelesen, 0);
  // Trace is the first thing asked, and nothing more is asked once it is off.
  for (const std::string& frage : logger.fragen()) EXPECT_EQ(frage, "trace");
}

TEST(ValidationLogger, InfoTextsNeedTheInfoLevelToo) {
  // Info stays off here, and a message on a level that is off fails the test. The two info texts
  // must therefore be held back although trace is on.
  const FakeLogger logger(nurTrace());
  const ValidationLogger log(&logger, &festeUhr);
  DatenImpl daten;
  log.logNichtAusgewertet("R", "g");
  log.logFeuert("R", RtExternalIdentifier("F", {1}, -2), daten);
  log.logGeprueft("R");
  EXPECT_EQ(logger.zeilen(), (std::vector<LogZeile>{{"trace", "Regel 'R' wird geprueft."}}));
}

TEST(ValidationLogger, StartZeitWithTraceOnReadsTheClock) {
  const FakeLogger logger(nurTrace());
  gJetzt = kStart;
  EXPECT_EQ(ValidationLogger(&logger, &festeUhr).startZeit(), kStart);
  const ptime echt = ValidationLogger(&logger).startZeit();
  EXPECT_FALSE(echt.is_special());
  // A start taken while trace was off still gives a line, and no overflow.
  ValidationLogger(&logger, &festeUhr).logDauer("T", ptime(boost::posix_time::not_a_date_time));
  ASSERT_EQ(logger.zeilen().size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test; the number after
  // the colon is left open.
  EXPECT_EQ(logger.zeilen()[0].text.rfind("T: ", 0), 0u);
}

TEST(ValidationLogger, ForwardsEveryLevelAndQuery) {
  const FakeLogger logger = FakeLogger::alles();
  const ValidationLogger log(&logger);
  EXPECT_EQ(log.getLogger(), &logger);
  log.info("i");
  log.trace("t");
  log.debug("d");
  log.error("e");
  log.fatal("f");
  log.warn("w");
  const std::vector<LogZeile> expected = {{"info", "i"},  {"trace", "t"}, {"debug", "d"},
                                          {"error", "e"}, {"fatal", "f"}, {"warn", "w"}};
  EXPECT_EQ(logger.zeilen(), expected);
  EXPECT_TRUE(log.isDebugEnabled() && log.isTraceEnabled() && log.isInfoEnabled() && log.isWarnEnabled() &&
              log.isErrorEnabled() && log.isFatalEnabled());
  // A null logger is accepted: the message vanishes, the trace query answers false, and startZeit
  // gives no time, just as with trace off.
  const ValidationLogger ohne(nullptr);
  ohne.info("x");
  EXPECT_FALSE(ohne.isTraceEnabled());
  EXPECT_TRUE(ohne.startZeit().is_not_a_date_time());
}

TEST(LoggerImpl, SilentAndOff) {
  const LoggerImpl still;
  const ValidationLogger log(&still);
  log.logFeuert("R", RtExternalIdentifier("F", {1}, -2), DatenImpl());
  still.fatal("x");
  EXPECT_FALSE(still.isDebugEnabled() || still.isInfoEnabled() || still.isTraceEnabled() ||
               still.isWarnEnabled() || still.isErrorEnabled() || still.isFatalEnabled());
}

std::string lies(std::FILE* f) {
  // The stream was last written to, and C requires a reposition before it may be read. rewind does
  // that and also returns to the first byte.
  std::rewind(f);
  std::string out;
  char puffer[256];
  std::size_t n = 0;
  while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0) out.append(puffer, n);
  return out;
}

TEST(UldaLoggerImpl, WithoutInnerLoggerWritesWarningsAndWorseToTheStream) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  const UldaLoggerImpl logger(nullptr, f);
  EXPECT_FALSE(logger.isDebugEnabled());
  EXPECT_FALSE(logger.isInfoEnabled());
  EXPECT_FALSE(logger.isTraceEnabled());
  EXPECT_TRUE(logger.isWarnEnabled());
  EXPECT_TRUE(logger.isErrorEnabled());
  EXPECT_TRUE(logger.isFatalEnabled());
  logger.debug("d");
  logger.info("i");
  logger.trace("t");
  logger.warn("w");
  logger.error("e");
  logger.fatal("f");
  EXPECT_EQ(lies(f), "WARN::w\nERROR::e\nFATAL::f\n");
  // The test closes the stream itself and the logger is destroyed only afterwards, so its
  // destructor must not use the stream.
  std::fclose(f);
}

TEST(UldaLoggerImpl, WithInnerLoggerCopiesLevelsOnceAndForwards) {
  FakeLogger::Levels l;
  l.debug = true;
  l.error = true;
  const FakeLogger inner(l);
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  const UldaLoggerImpl logger(&inner, f);
  // The constructor asks for each level once, in this order. The record is then emptied, so that a
  // later query passed on to the inner logger would show up.
  EXPECT_EQ(inner.fragen(), (std::vector<std::string>{"debug", "info", "trace", "warn", "error", "fatal"}));
  inner.leere();
  EXPECT_TRUE(logger.isDebugEnabled());
  EXPECT_FALSE(logger.isWarnEnabled());
  EXPECT_TRUE(logger.isErrorEnabled());
  EXPECT_TRUE(inner.fragen().empty());  // the own flags answer
  logger.debug("d");
  logger.error("e");
  EXPECT_EQ(inner.zeilen(), (std::vector<LogZeile>{{"debug", "d"}, {"error", "e"}}));
  EXPECT_EQ(lies(f), "");
  std::fclose(f);
}

}  // namespace
}  // namespace briselrules_35_0
