/*
 * Fills the export variables for the printout of a tax return. The evaluation fetches the data
 * service, the request and the return's own data first and gives up before any export when one of
 * them is missing. It then lets BaseFixation2 write the common variables and adds what is specific
 * to a return: issue date, document type, number lines, period, telephone and output file name.
 * The steps share their results through the export map, so some read back what must already be
 * there: the issue date looks for the transmission date, the telephone for the document type.
 */
#include "comp/tavoqor2/print/fixations/ErklVorbereitung.h"

#include "comp/tavoqor2/print/PrintLog.h"
#include "comp/tavoqor2/print/fixations/BaseFixation2.h"
#include "comp/tavoqor2/print/fixations/FixierungsWert.h"
#include "host/IPrintParameter.h"
#include "util/StringUtil.h"
#include "util/TavoDate.h"

namespace tavo {
namespace print2 {

using plugin2::iface::IPrintDaten;
using qor2::printLog;

namespace {

const char* const kUnbekanntesFormat = "Steuerfalldaten liegen in einem unbekannten Format vor";

// The type is read back from the exports, so it must be set before this is asked; while it is
// unset the text stays empty and the answer is false.
bool istFZDoderKEeU(const SimplyTypedMap& export_) {
  std::string typ;
  export_.getStringVariable("export.dokument.typ", typ);
  return typ == "FZD" || typ == "KEeU";
}

}  // namespace

void ErklVorbereitung::evaluate(FormatState& state, std::list<std::string> argumente,
                                SimplyTypedMap& fixierung, SimplyTypedMap& export_) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  // Without a data service the evaluation ends without a log entry and leaves the exports as they
  // were.
  if (!getDataSetService(state, service)) return;
  const IPrintDaten* printDaten = service->getPrintDaten();
  const plugin2::iface::IRequest* anfrage = qor2::getDruckAnfrage(printDaten);
  if (anfrage == nullptr) {
    printLog(
        qor2::kLogFehler,
        "Keine Steuerfalldaten vorhanden. Besteht eine TavoData Anbindung? Klasse nicht funktionsfaehig!");
    return;
  }
  // Checked before the first export, because the steps below dereference this pointer and the
  // request without asking again.
  const auto* erkl = qor2::getDruckErklDaten(printDaten);
  if (erkl == nullptr) {
    printLog(qor2::kLogFehler, kUnbekanntesFormat);
    return;
  }

  businesslogic::BaseFixation2 basis;
  // A PrintException from here is not caught, so none of the following exports would then be made.
  basis.evaluate(state, argumente, fixierung, export_);
  basis.exportFinanzamtname(printDaten, export_);
  basis.exportSteuernamen(service, fixierung, export_);
  basis.exportUnterfallart(erkl->getUnterfallart(), export_);

  std::string datum;
  export_.getStringVariable("export.meta.datenuebermittlung.datum", datum);
  // A transmission date already exported wins; the machine's date, such as 31.05.2024, is taken
  // only when there is none.
  if (datum.empty()) {
    printLog(qor2::kLogInfo, "Lokale Rechnerzeit ermitteln.");
    datum = util::TavoDate().format("%d.%m.%Y");
  }
  export_.setStringVariable("export.meta.ausfertigungsdatum", datum);

  const std::string bescheid = erkl->getBescheid();
  std::string langform;
  // The long form applies when the return says "ja" or "1"; the field is looked up only if it says
  // neither, and a field that is not found counts as no.
  const bool lang =
      bescheid == "ja" || bescheid == "1" || (leseFeldwert(state, "0100076", langform) && langform == "1");
  basis.exportDokumentTyp(anfrage->isAuthentifiziert(), lang, "1031_lang", "1031_kurz", "1030_lang",
                          "1030_kurz", "1030_unterschriftlinie", fixierung, export_);

  exportHerstellerId(printDaten, fixierung, export_);
  exportSteuernummerOderOrdnungsbegriff(service, printDaten, fixierung, export_);
  export_.setStringVariable("export.meta.telenummer", erkl->getTeleNummer());
  export_.setStringVariable("export.meta.vorgang", erkl->getVorgang());
  exportVeranlagungszeitraumKurzform(erkl->getZeitraum(), export_);
  exportMitwirkungTelefon(service, fixierung, export_);
  export_.setStringVariable("export.meta.copyright", erkl->getCopyright());
  exportAusgabedateiname(*anfrage, *erkl, export_);
}

void ErklVorbereitung::finalize(FormatState&) {}

void ErklVorbereitung::exportHerstellerId(const IPrintDaten* printDaten, const SimplyTypedMap& fixierung,
                                          SimplyTypedMap& export_) {
  const plugin2::iface::IRequest* anfrage = qor2::getDruckAnfrage(printDaten);
  if (anfrage == nullptr) {
    printLog(qor2::kLogFehler, "Steuerfall ist nicht gesetzt!");
    return;
  }
  // An empty identifier prints as a single blank, without the configured prefix.
  const std::string id = anfrage->getKennung();
  export_.setStringVariable(
      "export.schluesselbereich.herstellerid",
      id.empty() ? " " : fixierungsWert(fixierung, "schluesselbereich.prefixFuerSteuerIds") + id);
}

// Chooses by the kind of number what the first page, its _sb variant and the later pages show. The
// result is false only when the return's data are missing; an unknown kind is logged, leaves the
// three variables unset and still gives true.
bool ErklVorbereitung::exportSteuernummerOderOrdnungsbegriff(
    const BaseIntrusivePtr<DataSetServiceTavoDataImpl>&, const IPrintDaten* printDaten,
    const SimplyTypedMap& fixierung, SimplyTypedMap& export_) {
  const auto* erkl = qor2::getDruckErklDaten(printDaten);
  if (erkl == nullptr) {
    printLog(qor2::kLogFehler, kUnbekanntesFormat);
    return false;
  }
  const std::string art = erkl->getOrdNrArt();
  const std::string stnr = erkl->getStNr();
  if (art == "S") {
    // The line is always set: with what the host's conversion left in its
    // output, whatever it answered.
    std::string gedruckt;
    // Without print parameters the converted number stays empty, and trimming then leaves just the
    // prefix without its trailing blank.
    if (const plugin2::iface::IPrintParameter* parameter = printDaten->getDruckParameter()) {
      parameter->konvertiereSteuernummer(stnr, gedruckt);
    }
    const std::string text = util::trim(fixierungsWert(fixierung, "prefix.steuernummer") + gedruckt);
    export_.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1", text);
    export_.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1_sb", text);
    export_.setStringVariable("steuernummer_oder_ordnungsbegriff_seite2ff", text);
  } else if (art == "O") {
    const std::string prefix = fixierungsWert(fixierung, "prefix.ordnungsbegriff");
    const std::string ersteSeite = fixierungsWert(fixierung, "ordnungsbegriff.text.stb_erste_seite_druck");
    // A configured text replaces the number on the first page only; later pages always carry the
    // number. With prefix "Nr. ", number "77" and text "siehe unten", page one shows "Nr. siehe
    // unten" and the others "Nr. 77".
    export_.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1",
                              prefix + (ersteSeite.empty() ? stnr : ersteSeite));
    export_.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1_sb", " ");
    export_.setStringVariable("steuernummer_oder_ordnungsbegriff_seite2ff", prefix + stnr);
  } else {
    printLog(qor2::kLogFehler, "Weder Steuernummer noch Ordnungsbegriff sind verfuegbar!");
  }
  return true;
}

void ErklVorbereitung::exportVeranlagungszeitraumKurzform(const std::string& zeitraum,
                                                          SimplyTypedMap& export_) {
  export_.setStringVariable("export.meta.veranlagungszeitraum", zeitraum);
  // Takes the third and fourth characters, so "2023" becomes "23"; a four-digit year is expected.
  export_.setStringVariable("export.meta.veranlagungszeitraum.kurzform", zeitraum.substr(2, 2));
}

void ErklVorbereitung::exportMitwirkungTelefon(const BaseIntrusivePtr<DataSetServiceTavoDataImpl>& service,
                                               const SimplyTypedMap& fixierung, SimplyTypedMap& export_) {
  std::string kennung;
  const bool bekannt = fixierung.getStringVariable("mitwirkung.telefon.feldid", kennung);
  BaseIntrusivePtr<DataField> item;
  // The order matters: the field is looked up only once its identifier is configured and the
  // service is known to exist. Otherwise the telephone variable is left untouched.
  if (!bekannt || !service || !service->getDataItem(kennung, item)) {
    printLog(qor2::kLogDebug, "Daten für das Feld " + kennung +
                                  " (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden.");
    return;
  }
  const std::string prefix = fixierungsWert(fixierung, "mitwirkung.telefon.prefixWennNumerisch");
  // The document type decides which of two variables receives the number; the other one is not
  // written here.
  const std::string name = istFZDoderKEeU(export_) ? "export.mitwirkung.aufbereiteteTelefonNr.ende"
                                                   : "export.mitwirkung.aufbereiteteTelefonNr";
  const std::string& wert = item->getWert();
  // The prefix is added only to a purely numeric value: with "Tel. ", "0301234" becomes "Tel.
  // 0301234", while "030/1234" is exported unchanged.
  export_.setStringVariable(name, !prefix.empty() && util::isDigitsOnly(wert) ? prefix + wert : wert);
}

void ErklVorbereitung::exportAusgabedateiname(const plugin2::iface::IRequest& anfrage,
                                              const qor2::IDruckErklDaten& block, SimplyTypedMap& export_) {
  std::string name = block.getStNr();
  const std::string id = block.getID();
  const std::string idEhefrau = block.getIDEhefrau();
  // Each identifier brings its own underscore, so a missing one leaves no gap: "123", "A" and "B"
  // give "123_A_B", without "A" it is "123_B".
  if (!id.empty()) name += "_" + id;
  if (!idEhefrau.empty()) name += "_" + idEhefrau;
  // A fresh object will do, since BaseFixation2 keeps no state between calls.
  businesslogic::BaseFixation2 basis;
  basis.exportAusgabedateiname(anfrage, block.getZeitraum(), name, export_);
}

// On failure the output text is left as it was, so callers must check the result before using it.
bool ErklVorbereitung::leseFeldwert(FormatState& state, const std::string& kennung, std::string& wert) {
  BaseIntrusivePtr<DataSetServiceTavoDataImpl> service;
  BaseIntrusivePtr<DataField> item;
  if (!getDataSetService(state, service) || !service->getDataItem(kennung, item)) return false;
  wert = item->getWert();
  return true;
}

}  // namespace print2
}  // namespace tavo
