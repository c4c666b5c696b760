// A rule context over a hand-loaded validation state: the toy data kind of
// ToyMeta with number fields A to E and a text field T in the part "UR",
// a repeated row field R (rows 1 to 5) in "UN", a date field DT and a
// date-range field DB; the state, the data, a recording sink and a
// recording logger, all wired to one MainValidatorController. The state
// keeps Usb numbers as they are loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rules/engine/DatenImpl.h"
#include "rules/engine/MainValidatorController.h"
#include "rules/engine/ValidationLogger.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/engine/ValidierungsZustand.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/FormatDefinitionDatum.h"
#include "rules/values/FormatDefinitionString.h"
#include "rules/values/FormatDefinitionZahl.h"
#include "rules/values/FormatParameter.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/RecordingErgebnis.h"
#include "tests/support/ToyMeta.h"

namespace ust_test {

inline const briselrules_35_0::FormatParameterZahl kToyZahl = {true, true, false, 12,    0,  2, -1,
                                                               1,    -1,   16,    false, "", ""};
inline const briselrules_35_0::FormatParameterString kToyText = {-1, 20, -1, 20, "", "", false, false};
inline const briselrules_35_0::FormatParameterDatum kToyDatum = {"dd.MM.yyyy", false, 0};
inline const briselrules_35_0::FormatParameterDatumBereich kToyBereich = {"dd.MM.yyyy", false, "-", 0};

inline void fuelleToyMeta(ToyMeta& meta) {
  using namespace briselrules_35_0;
  for (const char* n : {"A", "B", "C", "D", "E"}) {
    meta.feld(n, std::string("/UR/Abschnitt/") + n, {1, 1}, new FormatDefinitionZahl(kToyZahl));
  }
  meta.feld("T", "/UR/Abschnitt/T", {1, 1}, new FormatDefinitionString(kToyText));
  meta.feld("R", "/UN/Zeilen/R", {1, 5}, new FormatDefinitionZahl(kToyZahl));
  meta.feld("DT", "/UR/Abschnitt/DT", {1, 1}, new FormatDefinitionDatum(kToyDatum));
  meta.feld("DB", "/UR/Abschnitt/DB", {1, 1}, new FormatDefinitionDatumBereich(kToyBereich));
  meta.container("/UR", {"A", "B", "C", "D", "E", "T", "DT", "DB"});
  meta.container("/UN", {"R"});
}

// One field instance of the toy data kind: name, first index 1, row, Usb -2.
inline briselrules_35_0::RtInternalIdentifier instanz(const std::string& name, int zeile = 1) {
  return briselrules_35_0::RtInternalIdentifier(name, {1, zeile}, briselrules_35_0::kNichtAngegeben);
}

inline briselrules_35_0::RtIdentifierTemplate vorlage(const std::string& name, int von = 1, int bis = 1) {
  briselrules_35_0::RtIdentifierTemplateBuilder b;
  b.name(name).flag(1).usb(-2).index(1);
  if (von == bis) {
    b.index(von);
  } else {
    b.index(von, bis);
  }
  return b.baue();
}

struct RegelKontext {
  explicit RegelKontext(FakeLogger::Levels levels = {}) : logger(levels), vlogger(&logger) {
    fuelleToyMeta(meta);
    darstellung = std::make_unique<briselrules_35_0::DarstellungsKonfiguration>(
        ',', modus.darstellungsInformation, 2015);
    zustand = std::make_unique<briselrules_35_0::ValidierungsZustand>(&meta, &modus, darstellung.get());
    zustand->setDaten(&daten, nullptr);
    // Hand-loaded values carry internal Usb numbers already.
    zustand->setUsbNummerierung(&usbIdentitaet);
    ctx = std::make_unique<briselrules_35_0::MainValidatorController>(&ergebnis, zustand.get(), &vlogger,
                                                                      &modus, &meta, nullptr);
  }
  // Stores a value as delivered and converted alike.
  void lade(const std::string& name, const std::string& wert, int zeile = 1) {
    zustand->speichereWert(instanz(name, zeile), wert, wert);
  }
  void lehneAb(const std::string& name, int zeile = 1) {
    zustand->merkeAbgelehntIntern(instanz(name, zeile));
  }

  briselrules_35_0::IterationState state{{-2, 1, 1}, ""};
  ToyMeta meta;
  briselrules_35_0::ValidierungsModus modus;
  std::unique_ptr<briselrules_35_0::DarstellungsKonfiguration> darstellung;
  briselrules_35_0::DatenImpl daten;
  RecordingErgebnis ergebnis;
  FakeLogger logger;
  briselrules_35_0::ValidationLogger vlogger;
  briselrules_35_0::UsbIdentitaet usbIdentitaet;
  std::unique_ptr<briselrules_35_0::ValidierungsZustand> zustand;
  std::unique_ptr<briselrules_35_0::MainValidatorController> ctx;
};

}  // namespace ust_test
