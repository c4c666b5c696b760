/*
 * Runs one call of the driver from its arguments to its exit status. The free fuehreAus parses the
 * options and checks the output paths, then hands over to a Lauf, which installs the host's
 * factories, loads the plug-in and either reports its small services or takes the cases one after
 * the other. Each case is read in the form erkenneForm finds, processed, written and, if wanted,
 * printed, all on one Fall object that carries the data between the service calls. A failed case
 * is reported and remembered in the status, but the cases after it still run.
 */
#include "host/driver/Lauf.h"

#include <memory>
#include <set>
#include <sstream>

#include "host/MapSettings.h"
#include "host/ResultCodes.h"
#include "host/SpurDruckauftrag.h"
#include "host/SubstituteHost.h"
#include "host/TabellenHostServices.h"
#include "host/driver/Dateien.h"
#include "host/driver/Dienstauskunft.h"
#include "host/driver/HostObjekte.h"
#include "host/driver/Optionen.h"
#include "host/driver/Plugin.h"

namespace tavo {
namespace driver {

namespace {

using iface::SubstituteHost;

using iface::kFehlerGefunden;
using iface::kNurHinweiseGefunden;
using iface::kOk;

std::string codeText(int code) {
  switch (code) {
    case kOk:
      return "Code 0 (ohne Befund)";
    case kFehlerGefunden:
      return "Code 610001002 (Fehler gefunden)";
    case kNurHinweiseGefunden:
      return "Code 610001003 (nur Hinweise gefunden)";
    default:
      return "Code " + std::to_string(code);
  }
}

// The colon counts as part of the name, so that erkenneForm can cut the prefix afterwards. Bytes
// from 0x80 up keep UTF-8 names whole; the cast is needed because char may be signed.
bool namensZeichen(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// The service of the id that the plug-in registers for the data kind, with
// its factory's name; none when it registers none.
template <class Service>
Dienst<Service> dienst(const Plugin& plugin, int serviceId, const std::string& datenart) {
  Dienst<Service> d;
  // Without an entry the factory name stays empty.
  if (const auto* e = plugin.eintrag(serviceId, datenart)) d.factory = e->factory;
  d.service = plugin.erzeuge<Service>(serviceId, datenart, new Kontext);
  return d;
}

// Takes every maker away again when the run ends: they refer to its objects.
struct MakerAufraeumen {
  // As a destructor it also runs when loading or processing throws.
  ~MakerAufraeumen() { SubstituteHost::reset(); }
};

// Holds all that lives as long as the run: the makers installed in SubstituteHost point into this
// object, and it keeps only references to the options and streams, which must outlive it.
class Lauf {
 public:
  // Translates the options once into request features, print options and settings; every Fall
  // later gets its own copy of the features.
  Lauf(const Optionen& o, std::ostream& out, std::ostream& err, bool terminal)
      : o_(o), out_(out), zeile_(err, terminal), logger_(o.logLevel, zeile_) {
    // Every data kind but UStDueOxu_2015 is requested as "USt". The services are still looked up
    // under the full name in o_.datenart.
    merkmale_.datenart = o.datenart == "UStDueOxu_2015" ? "UStDueOxu" : "USt";
    merkmale_.testmodus = o.testmodus;
    merkmale_.fehler = !o.ohneFehler;
    merkmale_.hinweise = !o.ohneHinweise;
    merkmale_.telenummer = o.telenummer;
    merkmale_.ordnungsbegriff = o.ordnungsbegriff;
    merkmale_.authentifiziert = o.authentifiziert;
    merkmale_.kennung = o.kennung;
    merkmale_.vorgang = o.vorgang;
    merkmale_.pdfDateiname = o.pdfName;
    merkmale_.pdfDatei = o.pdfDatei;
    merkmale_.ersteSeite = o.ersteSeite;
    merkmale_.vorschau = o.vorschau;
    merkmale_.ohneDokumenttyp = o.ohneDokumenttyp;
    merkmale_.uebermittlungszeitpunkt = o.uebermittelt;
    merkmale_.testmerker = o.testmerker;
    merkmale_.hashcode = o.hashcode;
    merkmale_.fusstext = o.fusstext;
    // A preview request is rendered in the engine's preview mode.
    if (o.vorschau) druckOptionen_.druckmodus = 1;
    // The driver prints as a client does.
    druckOptionen_.globaleVariablen["tavo.betriebsmodus"] = "2";
    settings_.setInt("ust2015.transfer.xmlVersion", o.xmlVersion);
    // A negative limit leaves the setting unset, while 0 is passed on as a real limit.
    if (o.maxFehler >= 0) settings_.setInt("ust2015.ergebnis.maxFehler", o.maxFehler);
    if (o.maxHinweise >= 0) settings_.setInt("ust2015.ergebnis.maxHinweise", o.maxHinweise);
    settings_.setIntOption("ust2015.qor.debug", o.regelDebug ? 1 : 0);
    // Empty: the embedded template; a host that has the setting answers it.
    settings_.setString("ust2015.druck.vorlage", o.druckvorlage);
  }

  // Installs the host's factories; they stay until the run ends.
  void bieteFactories() {
    // The logger and the settings are members lent out by pointer and must not be deleted by the
    // receiver. The other makers create a new object per call and keep no pointer to it.
    SubstituteHost::setLogger([this] { return static_cast<iface::IHostLogger*>(&logger_); });
    SubstituteHost::setSettings([this](iface::IHostContext*) { return &settings_; });
    // fortschrittsText_ is read when the plug-in asks for a progress object, not now, so each
    // object carries the label of the case then running.
    SubstituteHost::setProgress(
        [this](iface::IHostContext*) { return new Fortschritt(logger_, zeile_, fortschrittsText_); });
    SubstituteHost::setFilePath([](iface::IHostContext*) { return new Dateipfad; });
    SubstituteHost::setFileSystemObject([](iface::IHostContext*) { return new Dateisystemobjekt; });
    SubstituteHost::setPublicKeyCheck([](iface::IHostContext*) { return new Schluesselpruefung; });
    SubstituteHost::setHersteller([](iface::IHostContext*) { return new Hersteller; });
  }

  int fuehreAus(const std::string& pluginPfad) {
    // Declared before the plug-in and so destroyed after it: the factories are still there while
    // the plug-in goes down.
    MakerAufraeumen aufraeumen;
    // Must come before the plug-in is loaded and initialised, so that it finds its host from the
    // start.
    bieteFactories();
    Plugin plugin(pluginPfad);
    plugin.initialisiere();
    logger_.log(kLogInfo, "Pruefmodul " + pluginPfad + " geladen, Dateiversion " + plugin.dateiVersion() +
                              ", Produktversion " + plugin.produktVersion());
    for (const auto& e : plugin.registrierung().eintraege)
      logger_.log(kLogDebug, "Dienst " + std::to_string(e.id) + " " + e.factory + " fuer " + e.datenart +
                                 " registriert");
    // Reporting the services reads no case and creates no processing service.
    if (o_.dienste) return berichteDienste(plugin);
    std::unique_ptr<iface::IBriselDataProcessingService> service =
        plugin.datenverarbeitung(o_.datenart, new Kontext);
    bool alleFortsetzbar = true;
    const std::size_t n = o_.dateien.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Set before bearbeite, because the progress maker copies this label.
      fortschrittsText_ = "[" + std::to_string(i + 1) + "/" + std::to_string(n) + "] " + o_.dateien[i];
      zeile_.zeige(fortschrittsText_);
      // With several cases each result gets a heading with its path; a single result is printed
      // bare.
      if (!bearbeite(*service, o_.dateien[i], n > 1)) alleFortsetzbar = false;
    }
    zeile_.loesche();
    // The service goes while the plug-in that made it is still loaded.
    service.reset();
    return alleFortsetzbar ? kStatusOk : kStatusFallAbgebrochen;
  }

 private:
  int berichteDienste(const Plugin& plugin) {
    Dienste d;
    d.information = dienst<iface::IProcessingInfoService>(plugin, iface::kServiceProcessingInfo, o_.datenart);
    d.auswahlliste = dienst<iface::ISelectListService>(plugin, iface::kServiceSelectList, o_.datenart);
    d.schema = dienst<iface::ISchemaResolverService>(plugin, iface::kServiceSchemaResolver, o_.datenart);
    // The qualifier is needed: inside the class the plain name finds the member function.
    const bool gut = driver::berichteDienste(o_.datenart, d, o_.feldKennung, out_, zeile_);
    // Flushed before the test, since a full disk may show only when the buffer is written. A
    // failed stream outweighs a good answer in the status.
    out_ << std::flush;
    if (!out_) {
      zeile_.schreibe(
          "ust2015driver: Die Antworten der Dienste koennen nicht auf die Standardausgabe "
          "geschrieben werden");
      return kStatusFallAbgebrochen;
    }
    return gut ? kStatusOk : kStatusFallAbgebrochen;
  }

  void melde(const std::string& pfad, const std::string& text) { zeile_.schreibe(pfad + ": " + text); }

  // False when the document did not reach the output: a full disk, a
  // closed stream. The stream stays failed for the cases after it.
  bool gibAus(const std::string& pfad, const std::string& dokument, bool mitKopf) {
    // Output and error stream may share a terminal, where the document would otherwise start
    // behind the progress text.
    zeile_.loesche();
    if (mitKopf) out_ << "==> " << pfad << " <==\n";
    out_ << dokument;
    // Ends the last line so that the next heading starts on its own; an empty document adds
    // nothing.
    if (!dokument.empty() && dokument.back() != '\n') out_ << '\n';
    out_ << std::flush;
    return static_cast<bool>(out_);
  }

  // One case; false when it could not be read, processed or written.
  bool bearbeite(iface::IBriselDataProcessingService& service, const std::string& pfad, bool mitKopf) {
    std::string text;
    switch (leseFalldatei(pfad, text)) {
      case Leseergebnis::Gelesen:
        break;
      case Leseergebnis::Unlesbar:
        melde(pfad, "Datei kann nicht gelesen werden");
        return false;
      case Leseergebnis::KeineRegulaereDatei:
        melde(pfad, "Datei kann nicht gelesen werden, keine regulaere Datei");
        return false;
    }
    // An empty path in the result means that this output is not wanted.
    const Ausgabepfade ausgaben = ausgabepfade(o_, pfad);
    // The text is moved into the case; from here on it is read through getInput.
    Fall fall(std::move(text), merkmale_);
    const Form form = erkenneForm(fall.getInput());
    // An exception in here ends this case only, not the run.
    try {
      int code = form == Form::Nds ? service.readNds(&fall, nullptr) : service.readJeb(&fall, nullptr);
      // Reading must succeed outright, whereas processing may also end with errors or hints found,
      // as these still yield a result document.
      if (code != kOk) {
        melde(pfad, std::string("Fehler beim Lesen (") + (form == Form::Nds ? "NDS" : "JEB") + "), " +
                        codeText(code));
        return false;
      }
      if (!o_.nurNds) {
        std::string ergebnis;
        code = service.bearbeiteVorgang(&fall, &dienste_, &texte_, ergebnis);
        if (!isContinuable(code)) {
          melde(pfad, "Bearbeitung abgebrochen, " + codeText(code));
          return false;
        }
        if (!gibAus(pfad, ergebnis, mitKopf)) {
          melde(pfad, "Ergebnisdokument kann nicht auf die Standardausgabe geschrieben werden");
          return false;
        }
        if (!ausgaben.ergebnis.empty() && !schreibeErsetzend(ausgaben.ergebnis, ergebnis)) {
          melde(pfad, "Ergebnisdokument kann nicht nach " + ausgaben.ergebnis + " geschrieben werden");
          return false;
        }
      }
      if (!ausgaben.nds.empty()) {
        // The text comes back through the case: the service sets it with setNdsXml, and ndsXml
        // reads it below.
        const int ndsCode = service.writeNds(&fall, nullptr, nullptr);
        if (ndsCode != kOk) {
          melde(pfad, "Fehler beim Schreiben des NDS, " + codeText(ndsCode));
          return false;
        }
        if (!schreibeErsetzend(ausgaben.nds, fall.ndsXml())) {
          melde(pfad, "NDS kann nicht nach " + ausgaben.nds + " geschrieben werden");
          return false;
        }
      }
      // Reported only after all outputs above are written, so this line also confirms them. The
      // print reports for itself.
      melde(pfad, o_.nurNds ? "NDS geschrieben" : codeText(code));
      return ausgaben.druck.empty() || drucke(service, fall, pfad, ausgaben.druck);
    } catch (const std::exception& e) {
      melde(pfad, std::string("Abbruch durch Ausnahme: ") + e.what());
      return false;
    }
  }

  // Prints the processed case through the trace print job; the trace file
  // is written only when the print succeeded.
  bool drucke(iface::IBriselDataProcessingService& service, Fall& fall, const std::string& pfad,
              const std::string& ziel) {
    // The trace is gathered in memory, so a print that breaks off leaves an existing target file
    // untouched.
    std::ostringstream spur;
    iface::SpurDruckauftrag auftrag(spur, druckOptionen_);
    const int code = service.print(&fall, &druckparameter_, &auftrag);
    if (!isContinuable(code)) {
      melde(pfad, "Druck abgebrochen, " + codeText(code));
      return false;
    }
    if (!schreibeErsetzend(ziel, spur.str())) {
      melde(pfad, "Druckspur kann nicht nach " + ziel + " geschrieben werden");
      return false;
    }
    melde(pfad, "gedruckt nach " + ziel + ", Code " + std::to_string(code));
    return true;
  }

  const Optionen& o_;
  std::ostream& out_;
  // Must stay before logger_, which is built with a reference to it.
  Terminalzeile zeile_;
  StderrLogger logger_;
  iface::MapSettings settings_;
  iface::TabellenHostServices dienste_;
  Regeltexte texte_;
  // Refers to dienste_, which therefore has to be declared above.
  Druckparameter druckparameter_{dienste_};
  print2::VorlagenOptionen druckOptionen_;
  Anfragemerkmale merkmale_;
  std::string fortschrittsText_;
};

}  // namespace

// Findings about the data are a result, not a failure; any other code ends the case or its print.
bool isContinuable(int code) {
  return code == kOk || code == kFehlerGefunden || code == kNurHinweiseGefunden;
}

// Chooses Nds when some start tag has the local name Vordruck, at any depth. Everything else is
// Jeb, including empty text and text whose comment or CDATA section never closes before such a tag
// is found.
Form erkenneForm(const std::string& text) {
  std::size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string::npos) {
    if (text.compare(pos, 4, "<!--") == 0) {
      // Searches behind the opening mark, so that its own dashes are not taken for the end.
      // Skipping the whole comment keeps a Vordruck mentioned in it from deciding the form.
      const auto ende = text.find("-->", pos + 4);
      if (ende == std::string::npos) break;
      pos = ende + 3;
      continue;
    }
    if (text.compare(pos, 9, "<![CDATA[") == 0) {
      const auto ende = text.find("]]>", pos + 9);
      if (ende == std::string::npos) break;
      pos = ende + 3;
      continue;
    }
    // In an end tag the slash stops the name at once and leaves it empty, so only start tags can
    // match.
    std::size_t ende = pos + 1;
    while (ende < text.size() && namensZeichen(text[ende])) ++ende;
    std::string name = text.substr(pos + 1, ende - pos - 1);
    // "<n:Vordruck>" gives "n:Vordruck", which is cut to "Vordruck".
    const auto doppelpunkt = name.rfind(':');
    if (doppelpunkt != std::string::npos) name.erase(0, doppelpunkt + 1);
    const bool schluss = ende == text.size() || text[ende] == ' ' || text[ende] == '\t' ||
                         text[ende] == '\r' || text[ende] == '\n' || text[ende] == '/' || text[ende] == '>';
    if (name == "Vordruck" && schluss) return Form::Nds;
    // At least one past the bracket, so the search always moves on.
    pos = ende;
  }
  return Form::Jeb;
}

// "bin/ust2015driver" gives "bin/../lib/libust2015plugin.so"; a program path without a slash
// starts from the current directory.
std::string standardPluginPfad(const std::string& programmPfad) {
  const auto schraeg = programmPfad.rfind('/');
  const std::string verzeichnis = schraeg == std::string::npos ? "." : programmPfad.substr(0, schraeg);
  return verzeichnis + "/../lib/libust2015plugin.so";
}

// kStatusAufruf stands for a wrong call, a plug-in that does not load or an exception outside a
// case; kStatusFallAbgebrochen stands for a case, service report or help text that failed.
int fuehreAus(const std::vector<std::string>& argumente, const std::string& programmPfad, std::ostream& out,
              std::ostream& err, bool terminal) {
  Optionen o;
  try {
    o = leseOptionen(argumente);
    // Before anything is read or written: an output may not take the place
    // of a case or of another output.
    if (!o.hilfe && !o.dienste) pruefeAusgabepfade(o);
  } catch (const Aufruffehler& e) {
    err << "ust2015driver: " << e.what() << "\n"
        << "Aufruf: ust2015driver [Optionen] DATEI... (--help zeigt alle Optionen)\n";
    return kStatusAufruf;
  }
  if (o.hilfe) {
    out << hilfeText() << std::flush;
    if (!out) {
      err << "ust2015driver: Die Hilfe kann nicht auf die Standardausgabe geschrieben werden\n";
      return kStatusFallAbgebrochen;
    }
    return kStatusOk;
  }
  try {
    Lauf lauf(o, out, err, terminal);
    // A plug-in named in the options takes precedence over the one beside the program.
    return lauf.fuehreAus(o.plugin.empty() ? standardPluginPfad(programmPfad) : o.plugin);
  } catch (const Ladefehler& e) {
    // Caught apart from other exceptions, so that the message stands without the words for an
    // abort.
    err << "ust2015driver: " << e.what() << "\n";
    return kStatusAufruf;
  } catch (const std::exception& e) {
    err << "ust2015driver: Abbruch durch Ausnahme: " << e.what() << "\n";
    return kStatusAufruf;
  }
}

}  // namespace driver
}  // namespace tavo
