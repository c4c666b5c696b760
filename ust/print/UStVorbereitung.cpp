/*
 * Prepares the variables from which the VAT return's template prints. evaluate takes the request
 * and the declaration data from the data-set service, derives the document type from the year, the
 * request's flags and field 3002602, and writes its results into export_. The type selects one of
 * the two tables of adviser fields, so it must be settled before they are exported.
 * ErklVorbereitung then runs on the same maps, and the signature date comes last.
 */
#include "ust/print/UStVorbereitung.h"

#include <boost/shared_ptr.hpp>
#include <memory>

#include "comp/tavoqor2/print/DruckQuelle.h"
#include "comp/tavoqor2/print/PluginName.h"
#include "comp/tavoqor2/print/PrintLog.h"
#include "comp/tavoqor2/print/fixations/ErklVorbereitung.h"
#include "comp/tavoqor2/print/fixations/FixierungsWert.h"
#include "util/StringUtil.h"
#include "util/Version.h"

namespace tavo {
namespace ust {

using plugin2::iface::IPrintDaten;
using print2::BaseIntrusivePtr;
using qor2::printLog;

namespace {

// One row pairs a field's identifier in the data with the export variable that receives it.
struct Mitwirkung {
  const char* kennung;
  const char* variable;
};

// The adviser's fields and their plain names.
const Mitwirkung kMitwirkung[] = {
    {"3002501", "export.mitwirkung.nachname"},        {"3002502", "export.mitwirkung.vorname"},
    {"3002503", "export.mitwirkung.strasse"},         {"3002504", "export.mitwirkung.ort"},
    {"3002506", "export.mitwirkung.mandantennummer"}, {"3002508", "export.mitwirkung.freitext"},
    {"3002509", "export.mitwirkung.bearbeiterk"},
};

// The same fields at the end of the form, in the order they are printed
// there; each keeps its own name with ".ende".
const Mitwirkung kMitwirkungEnde[] = {
    {"3002501", "export.mitwirkung.nachname.ende"},        {"3002502", "export.mitwirkung.vorname.ende"},
    {"3002503", "export.mitwirkung.strasse.ende"},         {"3002504", "export.mitwirkung.ort.ende"},
    {"3002508", "export.mitwirkung.freitext.ende"},        {"3002509", "export.mitwirkung.bearbeiterk.ende"},
    {"3002506", "export.mitwirkung.mandantennummer.ende"},
};

std::string produktVersion() {
  // The unique_ptr owns the object that createProductVersion hands over and frees it once the text
  // is made, also when toString throws.
  std::unique_ptr<util::Version> version(util::createProductVersion());
  return version->toString();
}

}  // namespace

void UStVorbereitung::evaluate(print2::FormatState& state, std::list<std::string> argumente,
                               print2::SimplyTypedMap& fixierung, print2::SimplyTypedMap& export_) {
  qor2::PrintTraceScope trace(qor2::kLogTrace, "tavo::ust::UStVorbereitung::evaluate");
  BaseIntrusivePtr<print2::DataSetServiceTavoDataImpl> service;
  if (!getDataSetService(state, service)) return;
  BaseIntrusivePtr<print2::FormatStateVariables> global;
  // Name and version go to the global store before the data checks below, so they are published
  // even when one of those ends evaluate early.
  if (getVariables(state, 1, global)) {
    global->setStringVariable("tavo.print.PluginName", qor2::getDruckPluginName());
    global->setStringVariable("tavo.print.PluginVersion", produktVersion());
  }
  IPrintDaten* printDaten = service->getPrintDaten();
  const plugin2::iface::IRequest* anfrage = qor2::getDruckAnfrage(printDaten);
  if (anfrage == nullptr) {
    printLog(
        qor2::kLogFehler,
        "Keine Steuerfalldaten vorhanden. Besteht eine TavoData Anbindung? Klasse nicht funktionsfaehig!");
    return;
  }
  const auto* erkl = qor2::getDruckErklDaten(printDaten);
  if (erkl == nullptr) {
    printLog(qor2::kLogFehler, "Nutzdaten liegen in einem unerwarteten Format vor");
    return;
  }

  const int vz = util::parseInt(erkl->getZeitraum());
  std::string typ;
  bool beraterFeld = false;
  if (vz >= 2016) {
    std::string pfad;
    boost::shared_ptr<plugin2::iface::IPrintDatenIterator> it;
    // The order of the chain matters: getFeldnameZuKennung supplies pfad, which getFeldIterator
    // needs. beraterFeld says that the field was found and has an iterator, not that its value is
    // 1; the value decides only on the adviser text.
    beraterFeld =
        printDaten->getFeldnameZuKennung("3002602", pfad) && printDaten->getFeldIterator(pfad, it) && it;
    if (beraterFeld && it->hasNext() && it->getWert() == "1") {
      export_.setStringVariable("export.mitwirkung.berater",
                                print2::fixierungsWert(fixierung, "mitwirkung.berater"));
    }
  }
  // Before 2017 typ stays empty. From then on the first match wins: a request without document
  // type beats the adviser field, which beats authentication. An authenticated return for 2017
  // becomes KEeU without field 3002602 and FZD with it.
  if (vz >= 2017) {
    if (anfrage->isOhneDokumenttyp()) {
      typ.clear();
    } else if (beraterFeld) {
      typ = "FZD";
      printDaten->setSbKzUnterdrueckt(true);
    } else if (anfrage->isAuthentifiziert()) {
      printDaten->setSbKzUnterdrueckt(true);
      typ = "KEeU";
    } else {
      typ = "KE";
    }
    // This depends on beraterFeld, not on typ, so the text is also blank for a request without
    // document type that has the field.
    export_.setStringVariable(
        "export.block103031.beschreibung.zusatz",
        beraterFeld ? std::string() : print2::fixierungsWert(fixierung, "block103031_beschreibung_zusatz"));
  }
  export_.setStringVariable("export.dokument.typ", typ);

  if (typ != "FZD" && typ != "KEeU") {
    for (const Mitwirkung& m : kMitwirkung) exportDataField(state, m.kennung, export_, m.variable, true, "");
  } else {
    bool exportiert = false;
    for (const Mitwirkung& m : kMitwirkungEnde) {
      // The call stands left of || so that it runs for each row; the other way round, the first
      // success would skip the remaining fields.
      exportiert = exportDataField(state, m.kennung, export_, m.variable, true, "") || exportiert;
    }
    // FZD marks the end block even when no field was exported, while KEeU needs at least one.
    if (typ == "FZD" || exportiert) export_.setStringVariable("export.mitwirkung.ende", "ja");
  }

  print2::ErklVorbereitung erklVorbereitung;
  erklVorbereitung.evaluate(state, argumente, fixierung, export_);

  // An authenticated request gets no signature date from here, whichever type was chosen above.
  if (!anfrage->isAuthentifiziert()) {
    exportDataField(state, "3002901", export_, "export.unterschriftendatum", true, "");
  }
}

// There is nothing to release, as the class has no fields and evaluate leaves its results in the
// caller's maps and the global store.
void UStVorbereitung::finalize(print2::FormatState&) {
  qor2::PrintTraceScope trace(qor2::kLogTrace, "tavo::ust::UStVorbereitung::finalize");
}

}  // namespace ust
}  // namespace tavo
