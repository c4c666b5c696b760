// Test logger: records every message with its level, in order, and fails the
// test when a level that is switched off receives a message (the runtime must
// ask the level query before it builds a text).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "rules/engine/ILogger.h"

namespace ust_test {

// Calls on this logger end in one of two private helpers: level queries go through frage, which
// notes the level name and answers its switch, and messages go through schreibe, which checks the
// same switch and stores a LogZeile. The switches are set at construction. Queries and messages
// land in separate lists, so a test can check the order within each list but not between the two.
struct LogZeile {
  std::string level;
  std::string text;
  bool operator==(const LogZeile& o) const { return level == o.level && text == o.text; }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LogZeile. Failed comparisons then print "warn: text" instead of raw bytes.
inline void PrintTo(const LogZeile& z, std::ostream* os) { *os << z.level << ": " << z.text; }

class FakeLogger : public briselrules_35_0::ILogger {
 public:
  struct Levels {
    bool debug = false, info = false, trace = false, warn = false, error = false, fatal = false;
  };

  FakeLogger() = default;
  explicit FakeLogger(Levels levels) : levels_(levels) {}
  // The values are positional and rely on the order of the fields in Levels.
  static FakeLogger alles() { return FakeLogger(Levels{true, true, true, true, true, true}); }

  void debug(const std::string& m) const override { schreibe("debug", levels_.debug, m); }
  void info(const std::string& m) const override { schreibe("info", levels_.info, m); }
  void trace(const std::string& m) const override { schreibe("trace", levels_.trace, m); }
  void warn(const std::string& m) const override { schreibe("warn", levels_.warn, m); }
  void error(const std::string& m) const override { schreibe("error", levels_.error, m); }
  void fatal(const std::string& m) const override { schreibe("fatal", levels_.fatal, m); }
  bool isDebugEnabled() const override { return frage("debug", levels_.debug); }
  bool isInfoEnabled() const override { return frage("info", levels_.info); }
  bool isTraceEnabled() const override { return frage("trace", levels_.trace); }
  bool isWarnEnabled() const override { return frage("warn", levels_.warn); }
  bool isErrorEnabled() const override { return frage("error", levels_.error); }
  bool isFatalEnabled() const override { return frage("fatal", levels_.fatal); }

  const std::vector<LogZeile>& zeilen() const { return zeilen_; }
  const std::vector<std::string>& fragen() const { return fragen_; }
  // Const like the logging calls, which is why both lists are mutable. The switches stay as they
  // are.
  void leere() const {
    zeilen_.clear();
    fragen_.clear();
  }

 private:
  void schreibe(const char* level, bool an, const std::string& m) const {
    // EXPECT_TRUE does not end the test, so the message is still stored and shows up in zeilen().
    EXPECT_TRUE(an) << "message on disabled level " << level << ": " << m;
    zeilen_.push_back({level, m});
  }
  bool frage(const char* level, bool an) const {
    fragen_.emplace_back(level);
    return an;
  }

  Levels levels_;
  mutable std::vector<LogZeile> zeilen_;
  mutable std::vector<std::string> fragen_;
};

}  // namespace ust_test
