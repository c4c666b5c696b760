// ValidierungsModus: the mode of one validation run: what the run does
// (Pruefungsart), which rules run (Regelart), the date the rules take as
// today, the caller's display information and the tax-office definitions
// of the predefined field types.
//
//   ValidierungsModus modus;                  // gesamtPruefung, ALLE, today
//   modus.regelart = Regelart::FEHLER;
//   modus.defdatenSteuernummer = &defdaten;   // not owned
//
// Thread-safety: a value; one thread at a time.
// Ownership: the tax-office definitions belong to the caller and must
// outlive every run that uses the mode.
#pragma once

#include <cstdint>
#include <string>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "rules/values/DarstellungsInformation.h"

namespace briselrules_35_0 {

class IDefdatenSteuernummer;

struct Pruefungsart {
  enum : std::int32_t {
    nurFormalOhnePflichtFeldPruefung = 0,
    gesamtPruefungMitAbbruchBeiFormalenFehlern = 1,
    gesamtPruefung = 2,
  };
  // The name of a value; "" for any other value.
  static std::string name(std::int32_t art);
};

struct Regelart {
  enum : std::int32_t { FEHLER = 0, HINWEIS = 1, ALLE = 2 };
  // The name of a value; "" for any other value.
  static std::string name(std::int32_t art);
};

class ValidierungsModus {
 public:
  // gesamtPruefung, ALLE, no display information, no tax-office data, the
  // local date of today.
  ValidierungsModus();
  ValidierungsModus(const ValidierungsModus& other) = default;
  ValidierungsModus& operator=(const ValidierungsModus& other) = default;
  virtual ~ValidierungsModus() = default;

  const IDefdatenSteuernummer* defdatenSteuernummer = nullptr;
  DarstellungsInformation darstellungsInformation;
  std::int32_t pruefungsart = Pruefungsart::gesamtPruefung;
  std::int32_t regelart = Regelart::ALLE;
  boost::gregorian::date aktuellesDatumFuerTest;
};

}  // namespace briselrules_35_0
