// The print conditions without Untersachbereich; each checks store and
// service in its own order, which decides the line logged when one is missing.
#include "comp/tavoqor2/print/PrintLog.h"
#include "comp/tavoqor2/print/expressions/Basic_Bedingung.h"
#include "host/print2/PrintVariables.h"
#include "util/Utf8.h"

namespace tavo {
namespace print2 {

namespace {

// A missing variable and a different text both give false, so a caller that must tell them apart
// has to read the variable itself.
bool hatText(const FormatStateVariables& global, const char* name, const char* text) {
  std::string wert;
  return global.getStringVariable(name, wert) && wert == text;
}

}  // namespace

// The first matching rule decides: server mode gives false, document type "FZD" gives false, a
// stored print mode other than 2 gives true, and otherwise the signature flag decides. In client
// mode, print mode 1 is therefore true, while print mode 2 with the flag "nein" is false.
bool Bedingung_nichtFuerFABestimmt::evaluate(FormatState& state, void*) {
  BaseIntrusivePtr<FormatStateVariables> global;
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getVariables(state, 1, global) || !getDataSetService(state, service)) return false;
  std::string modus;
  const bool modusGesetzt = global->getStringVariable("export.tavoprint.betriebsmodus", modus);
  if (modusGesetzt && modus == "server") return false;
  // An unknown operating mode is logged and does not end the evaluation; the rules below still
  // decide and may give true.
  if (!modusGesetzt || modus == "unbekannt") {
    qor2::printLog(
        qor2::kLogFehler,
        "Es liegt keine Information ueber den Betriebsmodus vor - wird ignoriert bzw. es wird davon "
        "ausgegangen, dass fuer FA bestimmt ist");
  }
  if (hatText(*global, "export.dokument.typ", "FZD")) return false;
  int druckmodus = 0;
  // A missing print mode does not decide here but falls through to the signature flag, just as
  // mode 2 does.
  if (global->getIntVariable(getTAVOPRINT2_CONTEXT_PRINT_MODE(), druckmodus) && druckmodus != 2) return true;
  std::string signiert;
  if (global->getStringVariable("export.steuerfall.istSigniert", signiert)) return signiert == "ja";
  qor2::printLog(
      qor2::kLogFehler,
      "Es liegt keine Information vor, ob der Steuerfall signiert ist - wird ignoriert bzw. es wird "
      "davon ausgegangen, dass fuer FA bestimmt ist");
  return false;
}

// Asks the field counter before the item: with counter 1 the Kennzahl decides, while a missing
// counter or a 2 is false at once.
bool Bedingung_hatKennzahl_istErstesFeld::evaluate(FormatState& state, void*) {
  BaseIntrusivePtr<FormatStateVariables> global;
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getVariables(state, 1, global) || !getDataSetService(state, service)) return false;
  int nummer = 0;
  if (!global->getIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), nummer) || nummer != 1) return false;
  return hatKennzahl(service->getCurrentDataItem());
}

bool Bedingung_hatKennzahl_istSachbereichswechsel::evaluate(FormatState& state, void*) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getDataSetService(state, service)) return false;
  // The order spares items without Kennzahl the Sachbereich test and its log lines.
  return hatKennzahl(service->getCurrentDataItem()) && istSachbereichswechsel(state);
}

bool Bedingung_hatKennzahl_keinSachbereichswechsel::evaluate(FormatState& state, void*) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getDataSetService(state, service)) return false;
  // An item with a Kennzahl but no Sachbereich gives true here, because istSachbereichswechsel()
  // answers false for it.
  return hatKennzahl(service->getCurrentDataItem()) && !istSachbereichswechsel(state);
}

bool Bedingung_hatMZI_1::evaluate(FormatState& state, void*) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getDataSetService(state, service)) return false;
  return hatMZI_1(service->getCurrentDataItem());
}

bool Bedingung_hatMZI_1_istSachbereichswechsel::evaluate(FormatState& state, void*) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getDataSetService(state, service)) return false;
  // For an item whose Mzi is not 1 the Sachbereich is not compared at all.
  return hatMZI_1(service->getCurrentDataItem()) && istSachbereichswechsel(state);
}

// The date counts by its presence, whatever its text, whereas the signature flag must read exactly
// "ja".
bool Bedingung_mitSendAuthVersendet::evaluate(FormatState& state, void*) {
  BaseIntrusivePtr<FormatStateVariables> global;
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getVariables(state, 1, global) || !getDataSetService(state, service)) return false;
  return global->hasVariable("export.meta.datenuebermittlung.datum") &&
         hatText(*global, "export.steuerfall.istSigniert", "ja");
}

bool Bedingung_istFZDoderKEeU::evaluate(FormatState& state, void*) {
  BaseIntrusivePtr<FormatStateVariables> global;
  // A missing store answers false before "negiert" is read, so the inversion does not apply to it.
  if (!getVariables(state, 1, global)) return false;
  const bool typ = istDokumenttypFZDoderKEeU(*global);
  std::string negiert;
  // Upper case on both sides accepts "ja", "Ja" and "JA"; without the parameter nothing is
  // inverted.
  const bool umkehren = getParameter("negiert", negiert) && util::toUpper(negiert) == util::toUpper("ja");
  // The inequality inverts on demand: type true with umkehren true gives false, type false with
  // umkehren true gives true.
  return typ != umkehren;
}

}  // namespace print2
}  // namespace tavo
