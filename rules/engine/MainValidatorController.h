// MainValidatorController: the rule context of a validation run. Adds to
// the operators of RuntimeController the rule being evaluated and the
// insertion of its errors and hints: it builds the reported field
// identifier, fills the "$...$" placeholders of the message from the
// iteration state and the data, and hands the entry to the result sink as
// an error (Regelart 0) or a hint (any other Regelart).
//
//   ctx.beginneRegel("/UR/Innergemeinschaftliche_Erwerbe/USt_30656_UR", 0, 0);
//   ctx.fuegeMeldungEin("3100903", state, "30656", "Die angegebene Steuer ...");
//   catch (const std::runtime_error& e) { ctx.fuegeAusnahmeEin("3100903", erster, "30656", e); }
//
// Placeholders between two "$": "" gives "$"; "#LfdNr.AnlageNBez" the
// person of index 1; "#Usb" the external Usb; "#3+2" the last index plus 2;
// "#n" index n + 1 of the state; "#<template>" the last index of that
// instance; "<template>.Wert" its display value; "<template>" its display
// path between "$"; a template with "->" the value the state holds. An
// index past the end of the state raises std::runtime_error.
//
// Thread-safety: one run, one thread.
// Ownership: points to the run's objects without owning any of them.
#pragma once

#include <stdexcept>
#include <string>

#include "rules/engine/RuntimeController.h"

namespace briselrules_35_0 {

class CheckCommand;

class MainValidatorController : public RuntimeController {
 public:
  MainValidatorController(IErgebnis* ergebnis, ValidierungsZustand* zustand, ValidationLogger* logger,
                          const ValidierungsModus* modus, const IMetaDataValidierung* metaDaten,
                          CheckCommand* kommando);
  ~MainValidatorController() override;

  void regelNichtAusgewertet(const std::string& grund) override;

  // Every later report refers to this rule; usbAusIdentifier non-zero keeps
  // the Usb of a reported identifier as it is.
  void beginneRegel(const std::string& regelPfad, const int& regelart, int usbAusIdentifier);
  // The same for the literal paths of the generated rules: kept without a
  // temporary string.
  void beginneRegel(const char* regelPfad, const int& regelart, int usbAusIdentifier);

  void fuegeMeldungEin(const std::string& feldname, const IterationState& state, const std::string& fehlerId,
                       const std::string& meldung);
  void fuegeAusnahmeEin(const std::string& feldname, const IterationState& state, const std::string& fehlerId,
                        const std::runtime_error& ausnahme);
  void fuegeEin(const std::string& feldname, const IterationState& state, const std::string& fehlerId,
                int kategorie, const std::string& meldung);
  void fuegeFormalenFehlerEin(const std::string& feldname, const IterationState& state,
                              const std::string& fehlerSchluessel, int formaleFehlerId, int kategorie);

  std::string loeseMeldungAuf(const std::string& meldung, const IterationState& state) const;
  std::string loesePlatzhalterAuf(const std::string& platzhalter, const IterationState& state) const;

  // 0 when the named application condition holds for the instance, else 2;
  // a missing or failing condition raises ValidatorException.
  int pruefeApplikationsbedingung(const std::string& name, const RtInternalIdentifier& identifier);

  const std::string& getRegelPfad() const { return regelPfad; }
  int getRegelart() const { return regelart; }
  bool istUsbAusIdentifier() const { return usbAusIdentifier; }
  CheckCommand* getKommando() const { return kommando; }

 private:
  RtInternalIdentifier feldInstanz(const std::string& feldname, const IterationState& state) const;
  RtInternalIdentifier vorlagenInstanz(const std::string& text, const IterationState& state) const;

  std::string regelPfad;
  bool usbAusIdentifier = false;
  int regelart = 0;
  CheckCommand* kommando;
};

}  // namespace briselrules_35_0
