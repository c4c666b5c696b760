// The local wall clock that SimpleDate, SimpleTime and TavoDate read.
//
//   tavo::util::LocalTime now = tavo::util::readLocalClock();
//
// In production the reading is the C runtime's calendar time converted to
// local time (localtime_r), with the millisecond from a separate reading of
// the real-time clock. Tests install a fixed clock with setClock (or the
// ScopedClock guard) so that nothing depends on today's date. The rules
// runtime reads the current year from a source of its own
// (rules/values/AktuellesJahr.h); a test of code that reads both fixes both at
// once with tests/support/FesteUhr.h.
//
// Thread-safety: readLocalClock may run on any thread; the installed function
// is swapped atomically, and installing one is meant for test set-up only.
#pragma once

namespace tavo::util {

struct LocalTime {
  int year;         // e.g. 2015
  int month;        // 1 to 12
  int day;          // 1 to 31
  int hour;         // 0 to 23
  int minute;       // 0 to 59
  int second;       // 0 to 60
  int millisecond;  // 0 to 999
};

using ClockFunction = LocalTime (*)();

// The system's local time.
LocalTime systemLocalClock();

// A reading of the installed clock (the system clock unless a test set one).
LocalTime readLocalClock();

// Installs `clock` (nullptr: the system clock again) and returns the one
// that was installed before.
ClockFunction setClock(ClockFunction clock);

// Installs a clock for the lifetime of the guard.
class ScopedClock {
 public:
  explicit ScopedClock(ClockFunction clock) : previous_(setClock(clock)) {}
  ~ScopedClock() { setClock(previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  ClockFunction previous_;
};

}  // namespace tavo::util
