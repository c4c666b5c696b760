/*
 * Answers the current year from a replaceable function pointer, or from the local clock while that
 * is null.
 */
#include "rules/values/AktuellesJahr.h"

#include <atomic>
#include <ctime>

namespace briselrules_35_0 {
namespace {

std::atomic<JahrQuelle> g_quelle{nullptr};

int jahrDerSystemuhr() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm lokal{};
  if (localtime_r(&jetzt, &lokal) == nullptr) {
    return 1970;
  }
  return lokal.tm_year + 1900;
}

}  // namespace

int aktuellesJahr() {
  // Loaded once, so a concurrent reset to nullptr cannot fall between test and call.
  const JahrQuelle quelle = g_quelle.load(std::memory_order_acquire);
  return quelle != nullptr ? quelle() : jahrDerSystemuhr();
}

JahrQuelle setJahrQuelle(JahrQuelle quelle) { return g_quelle.exchange(quelle, std::memory_order_acq_rel); }

}  // namespace briselrules_35_0
