/*
 * Prepares and runs the PDF print of a case. getPageDescription finds the template text, first
 * through the settings and then by inflating the embedded bytes; printNutzdatenbloecke takes such
 * a text and makes one render call per block, each with its own PrintDaten. The two share no
 * state, so the caller fetches the template first, tests the result and passes the text on.
 */
#include "comp/tavoqor2/print/PrintUtils.h"

#include <zlib.h>

#include <exception>
#include <memory>

#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "comp/tavoqor2/print/DruckvorlageInformation.h"
#include "comp/tavoqor2/print/PrintDaten.h"
#include "comp/tavoqor2/print/PrintLog.h"
#include "host/HostFactories.h"
#include "host/INutzdaten.h"
#include "host/SettingsKeys.h"

namespace tavo {
namespace qor2 {
namespace PrintUtils {

namespace iface = plugin2::iface;

namespace {

iface::ISettings* einstellungen(iface::IHostContext* context) {
  auto make = iface::getFactory<iface::kFactorySettings>();
  if (make == nullptr) {
    printLog(kLogFehler, "Factory fuer Tavo-Einstellungen koennen nicht instanziiert werden");
    return nullptr;
  }
  return make(context);  // the host's; never deleted here
}

// The settings text names a file: its content replaces the text. Anything
// else than a file leaves the text as it is.
void ausDatei(iface::IHostContext* context, std::string& text) {
  auto make = iface::getFactory<iface::kFactoryFileSystemObject>();
  // A missing factory is carried on as a null object, so both causes end in the one error branch.
  // The object made here is deleted on return.
  std::unique_ptr<iface::IFileSystemObject> datei(make == nullptr ? nullptr : make(context));
  if (!datei) {
    printLog(kLogFehler, "Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden");
    return;
  }
  datei->setPath(text);
  if (datei->getKind() != iface::IFileSystemObject::kKindFile) return;
  printLog(
      kLogInfo,
      "Die in den Einstellungen uebergebene Druckvorlage enthaelt keine XML-Praeambel. Interpretiere sie als "
      "Dateipfad.");
  if (!datei->readAll(text)) {
    printLog(kLogFehler, "Die Druckvorlage \"" + datei->getPath() + "\" konnte nicht gelesen werden");
    // Whatever the failed read left behind is no template: fall back to the
    // embedded one.
    text.clear();
  }
}

}  // namespace

bool getPageDescription(iface::IHostContext* context, const unsigned char* vorlage, std::size_t laenge,
                        const DruckvorlageInformation& info, std::string& seitenbeschreibung) {
  seitenbeschreibung.clear();
  iface::ISettings* settings = einstellungen(context);
  if (settings == nullptr) {
    printLog(kLogFehler, "Kann Objekt fuer Tavo-Einstellungen nicht instanziieren");
  } else {
    if (settings->getString(iface::keys::kDruckvorlage, seitenbeschreibung) != 0) {
      printLog(kLogFehler,
               "Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden");
    }
    // The marker may stand anywhere in the text. Without it the text is tried as a path: a file
    // that can be read replaces it, a failed read empties it, and text that names no file stays
    // and is used as the template.
    if (seitenbeschreibung.find("<?xml") == std::string::npos) ausDatei(context, seitenbeschreibung);
  }
  if (!seitenbeschreibung.empty()) {
    printLog(kLogInfo, "tavo::qor2::PrintUtils::getPageDescription  Externe Druckvorlage verwendet");
    return true;
  }
  // info.groesse must be the size of the inflated template: a smaller buffer makes zlib return
  // Z_BUF_ERROR and the call give false, and the string is not cut to the length zlib writes back
  // into ausgabe.
  seitenbeschreibung.resize(info.groesse);
  uLongf ausgabe = info.groesse;
  // zlib takes a non-null output even for an empty capacity.
  Bytef leer = 0;
  Bytef* ziel = seitenbeschreibung.empty() ? &leer : reinterpret_cast<Bytef*>(&seitenbeschreibung[0]);
  static const Bytef kKeineDaten = 0;
  // A null template becomes zero bytes of input. That is no complete zlib stream, so the result is
  // false.
  const Bytef* quelle = vorlage == nullptr ? &kKeineDaten : vorlage;
  return uncompress(ziel, &ausgabe, quelle, vorlage == nullptr ? 0 : static_cast<uLong>(laenge)) == Z_OK;
}

int printNutzdatenbloecke(iface::IHostContext* context, iface::ICase* tavoCase, iface::IPrintJob* job,
                          print2::ObjectFactory* factory, iface::IPrintParameter* druckParameter,
                          const std::string& seitenbeschreibung, briselrules_35_0::IQOValidator* validator) {
  auto* liste = dynamic_cast<QORNutzdatenListe*>(tavoCase->getNutzdaten());
  if (liste == nullptr) {
    printLog(kLogFehler, "Keine Nutzdaten vorhanden");
    return kDruckOderNdsFehler;
  }
  const int n = static_cast<int>(liste->size());
  const bool mehrere = n > 1;
  printLog(kLogInfo, "Beginne PDF-Erstellung von " + std::to_string(n) + " Nutzdatenbloecken");
  // Stays 0 for an empty list, which therefore counts as success.
  int r = 0;
  for (int i = 0; i < n; ++i) {
    QORDaten* block = liste->at(static_cast<std::size_t>(i));
    iface::IRequest* request = tavoCase->getRequest();
    std::string dateiname =
        getPdfDateiname(context, request->getPdfDateiname(), block->getNutzdatenTicket(), mehrere);
    // Made anew for each block, so a suppression set through setSbKzUnterdrueckt during one render
    // does not reach the next. It is destroyed at the end of the turn, so the job must not keep
    // the pointer.
    PrintDaten daten(block, i, n, validator, request, druckParameter, dateiname);
    const std::string nummer = std::to_string(i);
    try {
      printLog(kLogDebug, "Beginn PDF-Erstellung des " + nummer + "-ten Nutzdatenblocks");
      r = job->render(tavoCase, &daten, factory, seitenbeschreibung, mehrere, 0);
    } catch (const std::exception& e) {
      printLog(kLogFehler,
               std::string("Es wurde eine Ausnahme beim Druck erzeugt und gefangen: ") + e.what());
      r = kDruckOderNdsFehler;
      break;
    }
    // With three blocks and a failure at index 1, the block at index 2 is not rendered and the
    // code from index 1 is returned.
    if (r != 0) {
      printLog(kLogFehler, "Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = " + std::to_string(r));
      break;
    }
    printLog(kLogDebug, "Beende PDF-Erstellung des " + nummer + "-ten Nutzdatenblocks: Keine Fehler");
  }
  printLog(kLogInfo,
           r != 0 ? "Beende PDF-Erstellung: Fehler sind aufgetreten" : "Beende PDF-Erstellung: Keine Fehler");
  return r;
}

std::string getDruckvorlageInformation(const DruckvorlageInformation& info) {
  return info.dateiname + "*" + info.label;
}

}  // namespace PrintUtils
}  // namespace qor2
}  // namespace tavo
