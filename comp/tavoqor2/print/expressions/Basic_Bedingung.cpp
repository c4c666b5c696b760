/*
 * Supplies the tests from which the print conditions are combined: access to the data-set service
 * and a variable store, and questions about a data item's Kennzahl, Mzi, Untersachbereich and
 * Sachbereich. Each condition first fetches what it needs and gives up with false if that fails,
 * then passes the current item to these helpers. The helpers accept a missing item and answer
 * false for it. They read the global store but write nothing to it, so the last Sachbereich has to
 * be kept there by someone else.
 */
#include "comp/tavoqor2/print/expressions/Basic_Bedingung.h"

#include "comp/tavoqor2/print/PrintLog.h"
#include "host/print2/PrintException.h"
#include "host/print2/PrintVariables.h"
#include "util/StringUtil.h"

namespace tavo {
namespace print2 {

namespace {

const char* const kKeineDaten = "keine Daten vorhanden";

}  // namespace

// out is assigned on success alone; after false it still holds what the caller passed in, so
// callers return at once.
bool Basic_Bedingung::getDataSetService(FormatState& state,
                                        BaseIntrusivePtr<DataSetServiceTavoDataImpl>& out) const {
  const std::string& name = DataSetServiceTavoDataImpl::getDataSetServiceName();
  // The cast also yields null for a service of another class, which is then logged like a missing
  // one.
  auto service = dynamicPtrCast<DataSetServiceTavoDataImpl>(state.getService(name));
  if (!service) {
    qor2::printLog(
        qor2::kLogFehler,
        "Kann Service " + name + " zum Zugriff auf TavoData nicht auffinden - Bedingung wird ignoriert");
    return false;
  }
  out = service;
  return true;
}

bool Basic_Bedingung::getVariables(FormatState& state, int scope,
                                   BaseIntrusivePtr<FormatStateVariables>& out) const {
  if (!state.getVariables(out, scope)) {
    qor2::printLog(qor2::kLogFehler, "Kann auf den Variablenspeciher mit Gueltigkeitsbereich " +
                                         util::toString(scope) +
                                         " nicht zugreifen - Bedingung wird ignoriert!");
    return false;
  }
  return true;
}

// Accepts a null item, so callers can pass getCurrentDataItem() on unchecked.
bool Basic_Bedingung::hatKennzahl(const BaseIntrusivePtr<DataField>& item) const {
  if (!item) {
    qor2::printLog(qor2::kLogDebug, kKeineDaten);
    return false;
  }
  if (!item->hatKennzahl()) return false;
  qor2::printLog(qor2::kLogDebug, "eine kennzahl vorhanden ");
  return true;
}

// An Mzi other than 1, say 2, answers false without a log line, unlike a missing one. hatMzi() is
// asked before getMzi() so that the number is read only where there is one.
bool Basic_Bedingung::hatMZI_1(const BaseIntrusivePtr<DataField>& item) const {
  if (!item) {
    qor2::printLog(qor2::kLogDebug, kKeineDaten);
    return false;
  }
  if (!item->hatMzi()) {
    qor2::printLog(qor2::kLogDebug, "kein Mzi");
    return false;
  }
  if (item->getMzi() != 1) return false;
  qor2::printLog(qor2::kLogDebug, "Mzi ist 1");
  return true;
}

// Needs the service and the global store to be there even though the answer comes from the field.
bool Basic_Bedingung::hatUSB(const BaseIntrusivePtr<DataItemDataField>& field, FormatState& state) const {
  if (!field) {
    qor2::printLog(qor2::kLogDebug, kKeineDaten);
    return false;
  }
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  BaseIntrusivePtr<FormatStateVariables> global;
  if (!getDataSetService(state, service) || !getVariables(state, 1, global)) return false;
  // For these document types the answer is false whatever the field holds, so the field is not
  // asked.
  if (istDokumenttypFZDoderKEeU(*global)) return false;
  if (field->hatUntersachbereich()) {
    qor2::printLog(qor2::kLogDebug, "hat USB");
    return true;
  }
  qor2::printLog(qor2::kLogDebug, "hat kein USB");
  return false;
}

// Compares the current item's Sachbereich with the last one in the global store. A missing item,
// or one without Sachbereich, counts as no change, which also matters to the condition that
// negates this result.
bool Basic_Bedingung::istSachbereichswechsel(FormatState& state) const {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  BaseIntrusivePtr<FormatStateVariables> global;
  if (!getDataSetService(state, service) || !getVariables(state, 1, global)) return false;
  BaseIntrusivePtr<DataField> item = service->getCurrentDataItem();
  if (!item) {
    qor2::printLog(qor2::kLogDebug, kKeineDaten);
    return false;
  }
  if (!item->hatSachbereich()) {
    qor2::printLog(qor2::kLogDebug, "Kein aktueller Sachbereich");
    return false;
  }
  std::string letzter;
  // With nothing stored yet, the first item that has a Sachbereich counts as a change.
  if (!global->getStringVariable(getContext_KEY_LETZTER_SB(), letzter)) {
    qor2::printLog(qor2::kLogDebug, "Kein vorangangener Sachbereich");
    return true;
  }
  qor2::printLog(qor2::kLogDebug, "Letzter Sachbereich ist=" + letzter);
  if (item->getSachbereich() == letzter) return false;
  qor2::printLog(qor2::kLogDebug, "Aktueller Sachbereich ist=" + item->getSachbereich());
  return true;
}

// A store without a document type answers false. The comparison is case-sensitive, so "fzd" does
// not match.
bool istDokumenttypFZDoderKEeU(const FormatStateVariables& global) {
  std::string typ;
  return global.getStringVariable("export.dokument.typ", typ) && (typ == "FZD" || typ == "KEeU");
}

void wirfKeinDataItem(const char* datei, int zeile) {
  throw IllegalStateException("DataField scheint nicht vom Typ DataItemDataField zu sein!", datei, zeile);
}

}  // namespace print2
}  // namespace tavo
