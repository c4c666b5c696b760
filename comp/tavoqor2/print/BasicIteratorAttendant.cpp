/*
 * Fills the variable stores from which the page layout is rendered, as the print engine reports
 * the start of blocks, areas, forms and fields. The callbacks share the store of scope 2: the
 * start of a block or MZI area sets a flag there, and the next field with an item consumes it to
 * get its extra spacing. For each field, the value goes through a formatter from the registry,
 * which yields a display text and a second text for the Kennzahl. A missing store or service is
 * logged rather than thrown, and a callback without its store does nothing further.
 */
#include "comp/tavoqor2/print/BasicIteratorAttendant.h"

#include "comp/tavoqor2/print/FieldContext.h"
#include "comp/tavoqor2/print/Formatter.h"
#include "comp/tavoqor2/print/PrintLog.h"
#include "comp/tavoqor2/print/SchluesselTexte.h"
#include "host/print2/PrintVariables.h"
#include "util/StringUtil.h"

namespace tavo {
namespace print2 {

namespace {

// Private signal between the callbacks: 1 means that the next field is the first of its block or
// area, 0 that the spacing has been given.
const char* const kFlag = "setzeAbstandVorErstemFeld";
const char* const kKeinLokalerBereich =
    "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch";

// A function-local static is built on first use, so the name does not depend on the initialization
// order of other translation units.
const std::string& abstandVariable() {
  static const std::string name("layout.pdf.zeilenabstand.erstesFeldImBlock");
  return name;
}

const std::string& platzDavorVariable() {
  static const std::string name("haru.platzDavor");
  return name;
}

}  // namespace

void BasicIteratorAttendant::beginBlock(FormatState& state, void*) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (!state.getVariables(lokal, 2)) {
    qor2::printLog(qor2::kLogFehler, kKeinLokalerBereich);
    return;
  }
  setzeAbstandVorErstemFeld(lokal);
}

void BasicIteratorAttendant::beginField(FormatState& state, void*, BaseIntrusivePtr<DataField> item) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (!state.getVariables(lokal, 2)) {
    qor2::printLog(qor2::kLogFehler, kKeinLokalerBereich);
    return;
  }
  // Leaving here keeps the flag at 1, so the spacing goes to the next field that has an item.
  if (!item) return;
  const std::string& kennung = item->getKennung();
  qor2::printLog(qor2::kLogDebug,
                 "Befuellung des Contexts mit Context-ID=" + util::toString(lokal->getContextId()) +
                     "mit Werten aus Feld mit Kennung = " + kennung);

  int erstesFeld = 0;
  // A store without the flag is treated like 0: the field gets no spacing of its own.
  if (lokal->getIntVariable(kFlag, erstesFeld) && erstesFeld == 1) {
    // Used when the page description defines no spacing. This counts on a failed lookup leaving
    // the text as it is.
    std::string abstand = "5";
    if (!lokal->getStringVariable(abstandVariable(), abstand)) {
      qor2::printLog(qor2::kLogDebug,
                     "Abstandswert nicht als Variable '" + abstandVariable() +
                         "' in der Seitenbeschreibung definiert - ignoriere und benutze Default: " + "5");
    }
    lokal->setStringVariable(platzDavorVariable(), abstand);
    BaseIntrusivePtr<FormatStateVariables> einheit;
    // Clears the flag once the spacing is stored; otherwise each later field of the block would be
    // treated as the first one again.
    if (state.getVariables(2, einheit)) einheit->setIntVariable(kFlag, 0);
  }

  // Set for every field with an item, whether or not it has a Sachbereich.
  lokal->setStringVariable(getPrintOutput_VAR_FIELD_SBKEY(), "99");
  if (item->hatSachbereich()) {
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_SB(), item->getSachbereich());
    qor2::printLog(qor2::kLogDebug, "\t" + getPrintOutput_VAR_FIELD_SB() + "\t:\t" + item->getSachbereich());
  } else {
    qor2::printLog(qor2::kLogDebug, "Kein Sachbereich fuer Feld mit ID=" + kennung + " gesetzt");
  }

  std::string anzeige;
  std::string zweiterText;
  // One call yields both texts. The display text is stored in every case, the second one only for
  // a field with a Kennzahl.
  formatiereWert(state, item, &anzeige, &zweiterText);
  lokal->setStringVariable(getPrintOutput_VAR_FIELD_VALUE(), anzeige);

  if (item->hatKennzahl()) {
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_KZ(), item->getKennzahl());
    qor2::printLog(qor2::kLogDebug, "\t" + getPrintOutput_VAR_FIELD_KZ() + "\t:\t" + item->getKennzahl());
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_KZVALUE(), zweiterText);
  } else {
    qor2::printLog(qor2::kLogDebug, "Keine Kennzahl fuer Feld mit ID=" + kennung + " gesetzt");
  }
}

// Virtual, so a subclass can replace the formatting while beginField keeps storing the results.
// Both out pointers are handed over by beginField as non-null; the display text is written without
// a check.
void BasicIteratorAttendant::formatiereWert(FormatState& state, BaseIntrusivePtr<DataField> item,
                                            std::string* anzeige, std::string* zweiterText) {
  using businesslogic::formatter::FieldContext;
  using businesslogic::formatter::Formatter;
  // The registry falls back to its String formatter for an unknown name, so the result needs no
  // null check.
  const Formatter* formatter = Formatter::getRegistry().lookup(item->getFeldformatName());
  // The context only borrows the item and the state; both must live until format returns, which
  // the arguments of this call ensure.
  FieldContext ctx(item.get());
  ctx.setFormatState(&state);
  ctx.setVeranlagungszeitraum(getVeranlagungszeitraum(state));
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  // Without the service the print data in the context stays null. The formatters that use it test
  // for that and then show the raw value.
  if (getDataSetService(state, service)) {
    ctx.setPrintDaten(service->getPrintDaten());
  } else {
    qor2::printLog(qor2::kLogFehler, "DataSetService nicht gefunden - wird ignoriert");
  }
  *anzeige = formatter->format(ctx, zweiterText);
}

void BasicIteratorAttendant::beginVordruck(FormatState& state, FormatTemplateInstanceAbstract* instanz,
                                           int nr) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (!getVariables(state, 2, lokal)) return;
  lokal->setStringVariable("vordrucknr", util::toString(nr));
  // A missing instance or template gives an empty name, which also overwrites the name of the
  // preceding form.
  const FormatTemplate* vorlage = instanz != nullptr ? instanz->getTemplate() : nullptr;
  lokal->setStringVariable("vordruck.name", vorlage != nullptr ? vorlage->getName() : std::string());
}

void BasicIteratorAttendant::beginUntersachbereich(FormatState& state, void*, int usb) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (!getVariables(state, 2, lokal)) return;
  lokal->setStringVariable("untersachbereich.aktuellerUSB", util::toString(usb));
}

void BasicIteratorAttendant::beginMziBereich(FormatState& state, void*, int mzi) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (!getVariables(state, 2, lokal)) return;
  lokal->setStringVariable("mzibereich.aktuellerMZI", util::toString(mzi));
  // An MZI area starts with a first field of its own, so the flag is set again even within a block
  // whose first field has already consumed it.
  setzeAbstandVorErstemFeld(lokal);
}

bool BasicIteratorAttendant::getDataSetService(FormatState& state,
                                               BaseIntrusivePtr<DataSetServiceTavoDataImpl>& out) const {
  const std::string& name = DataSetServiceTavoDataImpl::getDataSetServiceName();
  // The cast gives null both for an unknown service and for one of another type; out is assigned
  // only on success.
  auto service = dynamicPtrCast<DataSetServiceTavoDataImpl>(state.getService(name));
  if (!service) {
    qor2::printLog(qor2::kLogFehler,
                   "Kann Service " + name + " zum Zugriff auf TavoData nicht auffinden - wird ignoriert");
    return false;
  }
  out = service;
  return true;
}

// Wraps the lookup of the state with a log entry, so that callers can simply return on false.
// Scope 2 is the local store, scope 1 the global one.
bool BasicIteratorAttendant::getVariables(FormatState& state, int scope,
                                          BaseIntrusivePtr<FormatStateVariables>& out) const {
  if (!state.getVariables(out, scope)) {
    qor2::printLog(qor2::kLogFehler, "Kann auf den Variablenspeicher mit Gueltigkeitsbereich " +
                                         util::toString(scope) + " nicht zugreifen - wird ignoriert!");
    return false;
  }
  return true;
}

std::string BasicIteratorAttendant::getVeranlagungszeitraum(FormatState& state) const {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  std::string vz;
  // A failed lookup is not logged; the empty text goes on into the field context, where date
  // formatters append or compare it.
  if (state.getVariables(lokal, 2)) lokal->getStringVariable("export.meta.veranlagungszeitraum", vz);
  return vz;
}

void BasicIteratorAttendant::setzeAbstandVorErstemFeld(
    BaseIntrusivePtr<FormatStateVariables> variablen) const {
  if (variablen) variablen->setIntVariable(kFlag, 1);
}

std::string BasicIteratorAttendant::getRechtsformText(BaseIntrusivePtr<DataField> item) {
  const std::string& wert = item->getWert();
  // Keeps text with other characters away from parseInt, whose default 0 would otherwise be looked
  // up as if it were a key.
  if (!util::isDigitsOnly(wert)) return schluesselUnbekannt();
  return rechtsformText(util::parseInt(wert, 0));
}

std::string BasicIteratorAttendant::getReligionText(FormatState& state, BaseIntrusivePtr<DataField> item,
                                                    int veranlagungszeitraum) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  if (!getDataSetService(state, service)) return "";
  const std::string& schluessel = item->getWert();
  std::string kennung = item->getKennung();
  // Keeps only the part after the last slash, since the free-text key is derived from the bare
  // field key: "/A/B/123" becomes "123". A key without a slash is used whole.
  const std::string::size_type slash = kennung.rfind('/');
  if (slash != std::string::npos) kennung = kennung.substr(slash + 1);
  qor2::printLog(qor2::kLogDebug,
                 "Veranlagerungszeitraum fuer Religion: " + util::toString(veranlagungszeitraum));
  const std::string freitextKennung = freieReligionKennung(kennung);
  qor2::printLog(qor2::kLogDebug, "Religionskey wird ersetzt");
  // Every key but "10" is translated by the table for the year. Key "10" stands for a religion
  // entered as free text, which is read from a second field.
  if (schluessel != "10") return religionText(schluessel, veranlagungszeitraum);
  qor2::printLog(qor2::kLogDebug, "freieReligionField gelesen.");
  BaseIntrusivePtr<DataField> freitext;
  if (service->getDataItem(freitextKennung, freitext)) return freitext->getWert();
  // Fallback when the free-text field is missing; the spelling depends on the year: 2011 gives
  // "sonstige", 2012 gives "Sonstige".
  return veranlagungszeitraum < 2012 ? "sonstige" : "Sonstige";
}

}  // namespace print2
}  // namespace tavo
