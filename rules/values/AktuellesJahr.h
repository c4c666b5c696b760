// The current calendar year as the checks of the value layer see it (the
// Czech VAT-id rule and the century of two-digit years). It comes from the
// local-time system clock unless a source was injected, so tests can fix the
// year instead of depending on today's date. The utility library reads its
// own clock (util/Clock.h); a test of code that reads both fixes both at once
// with tests/support/FesteUhr.h.
//
//   int jahr = briselrules_35_0::aktuellesJahr();          // e.g. 2026
//   briselrules_35_0::setJahrQuelle([] { return 2015; });  // tests only
//   briselrules_35_0::setJahrQuelle(nullptr);              // system clock again
//
// Thread-safety: the source is held atomically; injecting while other threads
// check values is allowed but makes their year depend on timing.
#pragma once

namespace briselrules_35_0 {

using JahrQuelle = int (*)();

// Returns the year of the injected source, or of the local-time clock.
int aktuellesJahr();

// Replaces the source of the current year (nullptr: the clock again) and
// returns the one that was injected before.
JahrQuelle setJahrQuelle(JahrQuelle quelle);

}  // namespace briselrules_35_0
