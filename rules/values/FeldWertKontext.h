// FeldWertKontext: everything a field format's check of one value needs:
// the value, the field instance, the result sink and how to report, the
// display configuration, the tax-office data, the run's logger and data,
// and the flags that pick the message texts and tell whether the data is
// UTF-8.
//
//   FeldWertKontext k;
//   k.wert = "17501"; k.identifier = &id; k.ergebnis = &sink; k.daten = &daten;
//   k.konfiguration = &konfiguration; k.utf8 = true;
//   int r = format.validiere(k, meta);   // 0 valid, 1 formal error, 2 test id number
//
// The caller fills it for one check; formats only read it. It owns nothing:
// the pointers must stay valid for the check (defdaten and logger may be null).
#pragma once

#include <string>

namespace briselrules_35_0 {

class IIdentifier;
class IErgebnis;
class DarstellungsKonfiguration;
class IDefdatenSteuernummer;
class ValidationLogger;
class IDaten;

struct FeldWertKontext {
  std::string wert;
  const IIdentifier* identifier = nullptr;
  IErgebnis* ergebnis = nullptr;
  // Check only: report nothing, return the same result.
  bool keineMeldung = false;
  const DarstellungsKonfiguration* konfiguration = nullptr;
  const IDefdatenSteuernummer* defdaten = nullptr;
  const ValidationLogger* logger = nullptr;
  // Gives the display path of the field for messages.
  const IDaten* daten = nullptr;
  // Message texts of UldaFehlerLookup instead of DefaultFehlerLookup.
  bool uldaTexte = false;
  // The data is UTF-8: lengths in code points, patterns in UTF mode, texts
  // untranscoded. Otherwise texts go out as ISO-8859-15.
  bool utf8 = true;
};

}  // namespace briselrules_35_0
