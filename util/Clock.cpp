/*
 * Supplies the local time from a replaceable clock: readLocalClock calls the installed function,
 * or systemLocalClock while none is installed.
 */
#include "util/Clock.h"

#include <atomic>
#include <ctime>

namespace tavo::util {

namespace {

std::atomic<ClockFunction> installedClock{nullptr};

}  // namespace

LocalTime systemLocalClock() {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) local = std::tm{};
  timespec precise{};
  clock_gettime(CLOCK_REALTIME, &precise);
  // std::tm counts years from 1900 and months from 0. The nanoseconds are cut, not rounded:
  // 987654321 gives 987 milliseconds.
  return LocalTime{local.tm_year + 1900,
                   local.tm_mon + 1,
                   local.tm_mday,
                   local.tm_hour,
                   local.tm_min,
                   local.tm_sec,
                   static_cast<int>(precise.tv_nsec / 1000000)};
}

LocalTime readLocalClock() {
  const ClockFunction clock = installedClock.load(std::memory_order_acquire);
  return clock != nullptr ? clock() : systemLocalClock();
}

// Returns the previous clock so that the caller can put it back; nullptr restores the system
// clock.
ClockFunction setClock(ClockFunction clock) {
  return installedClock.exchange(clock, std::memory_order_acq_rel);
}

}  // namespace tavo::util
