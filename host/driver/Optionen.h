// The driver's command line: what to load, how to log, where to write and
// print, what the host's request says, and the case files.
//
//   Optionen o = leseOptionen({"--log-level", "info", "fall.xml"});
//   o.dateien == {"fall.xml"}
//
// A wrong command line throws Aufruffehler with a German message; --help
// sets hilfe and stops reading.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "host/IHostLogger.h"

namespace tavo {
namespace driver {

class Aufruffehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Log levels of the host logger, and one above them all that writes nothing.
using plugin2::iface::kLogDebug;
using plugin2::iface::kLogFehler;
using plugin2::iface::kLogInfo;
using plugin2::iface::kLogTrace;
using plugin2::iface::kLogWarnung;
constexpr int kLogAus = kLogFehler + 1;

struct Optionen {
  bool hilfe = false;
  // The plug-in file; empty: the one installed beside the driver.
  std::string plugin;
  int logLevel = kLogWarnung;
  // Folders for the NDS and the result document of each case; empty: none.
  std::string ndsVerzeichnis;
  std::string ergebnisVerzeichnis;
  // Read each case and write its NDS only, without processing it.
  bool nurNds = false;
  // Folder of the print trace of each case; empty: no print.
  std::string druckVerzeichnis;
  // Instead of processing cases: the answers of the processing-information,
  // select-list and schema-resolver services of the data kind.
  bool dienste = false;
  // The field key whose select list is asked; empty: every field.
  std::string feldKennung;
  bool mitFeldKennung = false;
  // The data kind whose service processes the cases.
  std::string datenart = "USt_2015";
  // Settings of the host.
  int xmlVersion = 11;
  int maxFehler = -1;  // -1: not set
  int maxHinweise = -1;
  bool regelDebug = false;
  std::string druckvorlage;
  // The request.
  bool testmodus = false;
  bool telenummer = false;
  bool ordnungsbegriff = false;
  bool authentifiziert = false;
  bool ohneFehler = false;
  bool ohneHinweise = false;
  std::string kennung = "0";
  std::string vorgang = "send";
  // What the request tells the print.
  std::string pdfName;
  bool pdfDatei = false;
  bool ersteSeite = false;
  bool vorschau = false;
  bool ohneDokumenttyp = false;
  std::string uebermittelt;  // JJJJMMTTHHMMSS or empty
  std::string testmerker;
  std::string hashcode;
  std::string fusstext;
  std::vector<std::string> dateien;
};

Optionen leseOptionen(const std::vector<std::string>& argumente);

// The name the files written for a case carry: the case file's name without
// its folder and its last extension ("in/fall.xml" -> "fall").
std::string ausgabeName(const std::string& pfad);

// The text of --help.
std::string hilfeText();

}  // namespace driver
}  // namespace tavo
