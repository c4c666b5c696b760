// Fixes "today" for the lifetime of the object in both places the code reads
// it: the local clock of the utility library (TavoDate, SimpleDate,
// SimpleTime, time stamps) and the current year of the rules runtime (the
// Czech VAT-id check, the century of two-digit years). Restores what was
// installed before, so guards may nest.
//
//   ust_test::FesteUhr uhr({2016, 12, 31, 23, 59, 8, 7});
//
// For test binaries that link both libraries; the tests of the rules runtime
// alone use FesteJahresquelle.h. Install it before starting threads that read
// the clock.
#pragma once

#include <atomic>

#include "rules/values/AktuellesJahr.h"
#include "util/Clock.h"

namespace ust_test {

class FesteUhr {
 public:
  explicit FesteUhr(const tavo::util::LocalTime& jetzt)
      : jetzt_(jetzt),
        vorherigeZeit_(aktuelle().exchange(&jetzt_)),
        vorherigeUhr_(tavo::util::setClock(&lies)),
        vorherigeJahresquelle_(briselrules_35_0::setJahrQuelle(&liesJahr)) {}
  ~FesteUhr() {
    briselrules_35_0::setJahrQuelle(vorherigeJahresquelle_);
    tavo::util::setClock(vorherigeUhr_);
    aktuelle().store(vorherigeZeit_);
  }
  FesteUhr(const FesteUhr&) = delete;
  FesteUhr& operator=(const FesteUhr&) = delete;

 private:
  static std::atomic<const tavo::util::LocalTime*>& aktuelle() {
    static std::atomic<const tavo::util::LocalTime*> zeit{nullptr};
    return zeit;
  }
  static tavo::util::LocalTime lies() { return *aktuelle().load(); }
  static int liesJahr() { return aktuelle().load()->year; }

  const tavo::util::LocalTime jetzt_;
  const tavo::util::LocalTime* const vorherigeZeit_;
  const tavo::util::ClockFunction vorherigeUhr_;
  const briselrules_35_0::JahrQuelle vorherigeJahresquelle_;
};

}  // namespace ust_test
