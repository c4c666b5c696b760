// The engine's own print conditions, which a template names beside the
// plug-in's ("bedingung auswerten"), and the replacement of print variables
// in template texts.
//
//   <bedingung auswerten="Bedingung_istWahr"/>
//   <bedingung auswerten="Bedingung_variablenWert" varname="export.druckmodus" varstringwert="PREVIEW"/>
//   <bedingung auswerten="Bedingung_istGesetzt" varname="export.meta.telenummer"/>
//   <bedingung auswerten="Bedingung_arithmetisch" wert1="${feld.wert.laenge}" operation="groesser"
//   wert2="400"/>
//
//   std::string text = ersetzeVariablen("Finanzamt ${export.meta.finanzamtname}", state);
//
// Variables are read from the innermost scope-2 frame (which falls through
// to the global store), or from the global store outside any frame.
// Thread-safety: the rendering thread only; the conditions keep no state.
// Ownership: created by the engine; the caller owns what erzeugeHostBedingung gives.
#pragma once

#include <string>

#include "host/print2/BaseObject.h"
#include "host/print2/FormatConditionalAssignmentPredicate.h"
#include "host/print2/FormatState.h"

namespace tavo {
namespace print2 {

// Always true: the last alternative of a list.
class Bedingung_istWahr : public formatting::finder::FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState& state, void* kontext) override;
};

// The variable `varname` reads as `varstringwert`; `negiert`="ja" turns the
// answer round. An unset variable reads as no value.
class Bedingung_variablenWert : public formatting::finder::FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState& state, void* kontext) override;
};

// The variable `varname` is set and not empty (an empty text prints
// nothing, like an unset one).
class Bedingung_istGesetzt : public formatting::finder::FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState& state, void* kontext) override;
};

// `wert1` `operation` `wert2` on whole numbers, after replacing the
// variables in both values; "groesser", "kleiner", "gleich", "ungleich",
// "groesserGleich", "kleinerGleich". A value that is no number answers
// false; an unknown operation is a fault of the template (PrintException).
class Bedingung_arithmetisch : public formatting::finder::FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState& state, void* kontext) override;
};

// The engine's condition of that class name; null for any other name.
BaseIntrusivePtr<formatting::finder::FormatConditionalAssignmentPredicate> erzeugeHostBedingung(
    const std::string& klassenname);

// The text of a variable as the template prints it (an int in decimal);
// false when it is not set.
bool leseVariablenText(const FormatState& state, const std::string& name, std::string& out);

// Replaces every "${name}" by the variable's text (nothing when it is not
// set), the values' own references as well, a few levels deep (deeper ones
// stay as they stand). "\${name}"
// is left for the page stage as "${name}"; a "${" without "}" stays as it is.
std::string ersetzeVariablen(const std::string& text, const FormatState& state);

}  // namespace print2
}  // namespace tavo
