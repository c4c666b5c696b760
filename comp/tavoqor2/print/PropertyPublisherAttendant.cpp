/*
 * Publishes the properties of a data item as print variables. beginIteration picks the naming mode
 * from the parameters; beginField then walks the item's properties, asks getExportName for the
 * variable name and writes the value to the local variable store by its type. The mode is kept in
 * exportModus between the calls, so beginIteration has to run before the first field. A property
 * without an export name or with an unsupported type is logged and skipped, and the others are
 * still published.
 */
#include "comp/tavoqor2/print/PropertyPublisherAttendant.h"

#include <map>

#include "comp/tavoqor2/print/PrintLog.h"
#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace tavo {
namespace print2 {

namespace {

// Used in mapping mode only. The entry for the index property is a prefix ending in a dot, to
// which getExportName adds the rest. The entries ending in wird.nicht.exportiert are published as
// well, under just that name, since only an empty name is skipped.
const std::map<std::string, std::string>& exportNamen() {
  static const std::map<std::string, std::string> tabelle{
      {DataItemSetTavoData2::getPropertyFeldkennung(), "feld.kennung"},
      {DataItemSetTavoData2::getPropertyKennzahl(), "feld.kennzahl"},
      {DataItemSetTavoData2::getPropertyKennzahl_ignoriert(), "feld.kennzahlIgnoriert"},
      {DataItemSetTavoData2::getPropertyLfdnr_vordruck(), "feld.lfdnrvordruck"},
      {DataItemSetTavoData2::getPropertyMzi(), "feld.mzi"},
      {DataItemSetTavoData2::getPropertySachbereich(), "feld.sachbereich"},
      {DataItemSetTavoData2::getPropertySonderdruck(), "feld.sonderdruck"},
      {DataItemSetTavoData2::getPropertyUntersachbereich(), "feld.untersachbereich"},
      {DataItemSetTavoData2::getPropertyWert(), "feld.wert"},
      {DataItemSetTavoData2::getPropertyWertlaenge(), "feld.wert.laenge"},
      {DataItemSetTavoData2::getPropertyFormat(), "feld.format"},
      {DataItemSetTavoData2::getPropertyAnzahlnachkommastellen(), "feld.anzahlNachkommastellen"},
      {DataItemSetTavoData2::getPropertyIndex(), "feld.index."},
      {DataItemSetTavoData2::getPropertyFeldformat(), "feld.feldformat.wird.nicht.exportiert"},
      {DataItemSetTavoData2::getPropertyErste_seite_feld(), "feld.ersteSeiteFeld.wird.nicht.exportiert"},
  };
  return tabelle;
}

}  // namespace

void PropertyPublisherAttendant::beginIteration(FormatState&, void*) {
  std::string modus;
  // Set first, so that the mode of an earlier iteration does not linger when the parameter is
  // absent. "mapping" in upper or lower case selects the table; other values keep the
  // pass-through.
  exportModus = kDurchreichen;
  if (getParameters().getStringVariable("exportModus", modus) && util::toUpper(modus) == "MAPPING") {
    exportModus = kMapping;
  }
}

void PropertyPublisherAttendant::beginField(FormatState& state, void*, BaseIntrusivePtr<DataField> field) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  BaseIntrusivePtr<FormatStateVariables> global;
  const bool hatLokal = state.getVariables(lokal, 2);
  state.getVariables(global, 1);
  // Without a local store there is nowhere to publish to.
  if (!hatLokal) {
    qor2::printLog(qor2::kLogFehler, "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch");
    return;
  }
  auto item = dynamicPtrCast<DataItemDataField>(field);
  if (!item || item->getProperties() == nullptr) {
    qor2::printLog(
        qor2::kLogFehler,
        "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem neuen "
        "Data API benutzt werden!");
    return;
  }
  for (const auto& [name, wert] : *item->getProperties()) {
    std::string exportName;
    if (!getExportName(name, exportName)) {
      qor2::printLog(qor2::kLogFehler, "Fehlende Information, worunter die Property [" + name +
                                           "] veroeffentlicht werden soll - wird ignoriert");
      continue;
    }
    if (wert.isString()) {
      lokal->setStringVariable(exportName, wert.getString());
    } else if (wert.isInt()) {
      lokal->setIntVariable(exportName, wert.getInt());
    } else if (wert.isUnsigned()) {
      lokal->setUnsignedVariable(exportName, wert.getUnsigned());
    } else {
      qor2::printLog(qor2::kLogWarnung, "Property nicht exportiert: " + name);
    }
  }
}

bool PropertyPublisherAttendant::getExportName(const std::string& property, std::string& exportName) const {
  if (exportModus == kDurchreichen) {
    exportName = property;
    return true;
  }
  if (exportModus != kMapping) {
    qor2::printLog(qor2::kLogFehler, "Unbekannter Exportmodus: " + util::toString(exportModus));
    return false;
  }
  const auto& tabelle = exportNamen();
  const std::string& index = DataItemSetTavoData2::getPropertyIndex();
  // Tested before the exact lookup, because names with something behind the prefix have no entry
  // of their own in the table. If the prefix is P, then P followed by 2 leaves the rest "2" and
  // gives feld.index.2.
  if (util::startsWith(property, index)) {
    auto it = tabelle.find(index);
    const std::string rest = property.substr(index.size());
    exportName = it == tabelle.end() ? rest : it->second + rest;
    return true;
  }
  auto it = tabelle.find(property);
  // The false makes beginField log the property and go on with the next one.
  if (it == tabelle.end() || it->second.empty()) return false;
  exportName = it->second;
  return true;
}

}  // namespace print2
}  // namespace tavo
