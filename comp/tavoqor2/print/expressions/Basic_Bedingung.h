// Basic_Bedingung and the print conditions of the return: the template
// chooses between layouts of a field with them ("bedingung auswerten"). Each
// condition decides from the engine's current data item and the global print
// variables (scope 1) that the fixation and the attendants keep.
//
//   <bedingung auswerten="Bedingung_hatKennzahl_istSachbereichswechsel"/>
//   <bedingung auswerten="Bedingung_istFZDoderKEeU" negiert="ja"/>
//
// A missing data-set service or global store is logged and answers false;
// the three Untersachbereich conditions throw IllegalStateException for an
// item of the old data API.
// Thread-safety: the rendering thread only; the conditions keep no state.
// Ownership: created and released by the print engine.
#pragma once

#include "host/print2/DataField.h"
#include "host/print2/DataSetServiceTavoDataImpl.h"
#include "host/print2/FormatConditionalAssignmentPredicate.h"
#include "host/print2/FormatState.h"
#include "host/print2/FormatStateVariables.h"

namespace tavo {
namespace print2 {

class Basic_Bedingung : public formatting::finder::FormatConditionalAssignmentPredicate {
 public:
  bool getDataSetService(FormatState& state, BaseIntrusivePtr<DataSetServiceTavoDataImpl>& out) const;
  bool getVariables(FormatState& state, int scope, BaseIntrusivePtr<FormatStateVariables>& out) const;
  bool hatKennzahl(const BaseIntrusivePtr<DataField>& item) const;
  bool hatMZI_1(const BaseIntrusivePtr<DataField>& item) const;
  bool hatUSB(const BaseIntrusivePtr<DataItemDataField>& field, FormatState& state) const;
  bool istSachbereichswechsel(FormatState& state) const;
};

#define TAVO_PRINT2_BEDINGUNG(name)                            \
  class name : public Basic_Bedingung {                        \
   public:                                                     \
    bool evaluate(FormatState& state, void* kontext) override; \
  };

TAVO_PRINT2_BEDINGUNG(Bedingung_nichtFuerFABestimmt)
TAVO_PRINT2_BEDINGUNG(Bedingung_hatKennzahl_istErstesFeld)
TAVO_PRINT2_BEDINGUNG(Bedingung_hatKennzahl_istSachbereichswechsel)
TAVO_PRINT2_BEDINGUNG(Bedingung_hatKennzahl_keinSachbereichswechsel)
TAVO_PRINT2_BEDINGUNG(Bedingung_hatMZI_1)
TAVO_PRINT2_BEDINGUNG(Bedingung_hatMZI_1_istSachbereichswechsel)
TAVO_PRINT2_BEDINGUNG(Bedingung_hatUSB)
TAVO_PRINT2_BEDINGUNG(Bedingung_hatUSB_hatKennzahl)
TAVO_PRINT2_BEDINGUNG(Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel)
TAVO_PRINT2_BEDINGUNG(Bedingung_mitSendAuthVersendet)
TAVO_PRINT2_BEDINGUNG(Bedingung_istFZDoderKEeU)

#undef TAVO_PRINT2_BEDINGUNG

// The global store holds the document type "FZD" or "KEeU".
bool istDokumenttypFZDoderKEeU(const FormatStateVariables& global);

// "DataField scheint nicht vom Typ DataItemDataField zu sein!" with the
// condition's source file and line.
[[noreturn]] void wirfKeinDataItem(const char* datei, int zeile);

}  // namespace print2
}  // namespace tavo
