/*
 * Turns the mode constants into the texts that the test-case document prints and gives a new mode
 * its date.
 */
#include "rules/engine/ValidierungsModus.h"

#include <boost/date_time/gregorian/gregorian.hpp>

namespace briselrules_35_0 {

std::string Pruefungsart::name(std::int32_t art) {
  switch (art) {
    case nurFormalOhnePflichtFeldPruefung:
      return "nurFormalOhnePflichtFeldPruefung";
    case gesamtPruefungMitAbbruchBeiFormalenFehlern:
      return "gesamtPruefungMitAbbruchBeiFormalenFehlern";
    case gesamtPruefung:
      return "gesamtPruefung";
    default:
      return "";
  }
}

std::string Regelart::name(std::int32_t art) {
  switch (art) {
    case FEHLER:
      return "FEHLER";
    case HINWEIS:
      return "HINWEIS";
    case ALLE:
      return "ALLE";
    default:
      return "";
  }
}

// The clock is read once, here. A run past midnight keeps its date, and copies take it over; the
// other defaults stand at the members.
ValidierungsModus::ValidierungsModus() : aktuellesDatumFuerTest(boost::gregorian::day_clock::local_day()) {}

}  // namespace briselrules_35_0
