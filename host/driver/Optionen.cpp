/*
 * Turns the driver's arguments into one Optionen value, or throws Aufruffehler at the first thing
 * found wrong. leseOptionen walks the arguments once and sorts each into case file, switch or
 * option with a value; numbers, log levels and times pass through the helpers of the unnamed
 * namespace before they are stored. Rules that join several options are checked after the loop, so
 * the order in which they are typed does not matter to them. ausgabeName serves that last stage,
 * where it finds cases whose output names collide.
 */
#include "host/driver/Optionen.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace tavo {
namespace driver {

namespace {

// Accepts decimal text from kleinste up to INT_MAX, provided strtol consumes it to its end: "12x"
// stops at the x and is refused. Leading blanks and a plus sign pass, because strtol takes them as
// part of the number.
int ganzeZahl(const std::string& option, const std::string& text, int kleinste) {
  // strtol sets errno on overflow but never clears it, so a value left by an earlier call would
  // make a good number look bad.
  errno = 0;
  char* ende = nullptr;
  const long wert = std::strtol(text.c_str(), &ende, 10);
  // Empty text needs its own test: strtol returns 0 for it and ende already points at the
  // terminator. Where long has 64 bits, 3000000000 leaves errno at 0 and is stopped only by the
  // INT_MAX comparison, before the cast could change it.
  if (text.empty() || *ende != '\0' || errno != 0 || wert < kleinste || wert > INT_MAX)
    throw Aufruffehler("Option " + option + " erwartet eine ganze Zahl ab " + std::to_string(kleinste) +
                       ", nicht \"" + text + "\"");
  return static_cast<int>(wert);
}

int logLevel(const std::string& text) {
  static const std::map<std::string, int> kStufen = {
      {"trace", kLogTrace},  {"debug", kLogDebug}, {"info", kLogInfo}, {"warn", kLogWarnung},
      {"error", kLogFehler}, {"off", kLogAus},     {"0", kLogTrace},   {"1", kLogDebug},
      {"2", kLogInfo},       {"3", kLogWarnung},   {"4", kLogFehler},  {"5", kLogAus}};
  // The match is exact and case-sensitive: "warn" and "3" give the same level, "WARN" and "03" are
  // refused.
  const auto it = kStufen.find(text);
  if (it == kStufen.end())
    throw Aufruffehler("Option --log-level erwartet trace, debug, info, warn, error oder off, nicht \"" +
                       text + "\"");
  return it->second;
}

// "JJJJMMTTHHMMSS" of a moment that exists.
bool istZeitpunkt(const std::string& text) {
  // Exactly 14 digits are settled first, so the std::stoi calls below see only short runs of
  // digits and cannot throw.
  if (text.size() != 14 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto zahl = [&](std::size_t von, std::size_t laenge) { return std::stoi(text.substr(von, laenge)); };
  const int jahr = zahl(0, 4), monat = zahl(4, 2), tag = zahl(6, 2);
  static const int kTage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Has to precede the table access: month 00 would read kTage[-1], month 13 one past its end.
  if (monat < 1 || monat > 12 || tag < 1) return false;
  const bool schaltjahr = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
  // For 20150229000000 the limit is 28 and day 29 is refused; 20160229000000 passes with 28 + 1.
  if (tag > kTage[monat - 1] + (monat == 2 && schaltjahr ? 1 : 0)) return false;
  // Hour 24 and second 60 are refused, so a leap second is not accepted.
  return zahl(8, 2) < 24 && zahl(10, 2) < 60 && zahl(12, 2) < 60;
}

}  // namespace

// Cuts the folder first, so that a dot in a folder name is not taken for an extension: "v1.2/fall"
// gives "fall". A path ending in a slash gives an empty name.
std::string ausgabeName(const std::string& pfad) {
  const auto schraeg = pfad.rfind('/');
  std::string name = schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);
  const auto punkt = name.rfind('.');
  // A dot in first place does not start an extension: ".xml" stays ".xml" instead of becoming
  // empty.
  if (punkt != std::string::npos && punkt != 0) name.erase(punkt);
  return name;
}

Optionen leseOptionen(const std::vector<std::string>& argumente) {
  Optionen o;
  // The pointers lead into the o of this call, which is why the map is built anew each time and is
  // not static like the tables above.
  const std::map<std::string, bool*> schalter = {{"--testmodus", &o.testmodus},
                                                 {"--telenummer", &o.telenummer},
                                                 {"--ordnungsbegriff", &o.ordnungsbegriff},
                                                 {"--authentifiziert", &o.authentifiziert},
                                                 {"--ohne-fehler", &o.ohneFehler},
                                                 {"--ohne-hinweise", &o.ohneHinweise},
                                                 {"--qor-debug", &o.regelDebug},
                                                 {"--nur-nds", &o.nurNds},
                                                 {"--dienste", &o.dienste},
                                                 {"--pdf-datei", &o.pdfDatei},
                                                 {"--erste-seite", &o.ersteSeite},
                                                 {"--vorschau", &o.vorschau},
                                                 {"--ohne-dokumenttyp", &o.ohneDokumenttyp}};
  // Once "--" has set this, each later argument is a case file, even one that begins with a dash.
  bool nurDateien = false;
  for (std::size_t i = 0; i < argumente.size(); ++i) {
    const std::string& a = argumente[i];
    // The test for an empty argument stands before the look at a[0]. An empty argument and a lone
    // "-" both count as case files.
    if (nurDateien || a.empty() || a[0] != '-' || a == "-") {
      o.dateien.push_back(a);
      continue;
    }
    if (a == "--") {
      nurDateien = true;
      continue;
    }
    // Returns before the checks after the loop, so --help works without a case file; a wrong
    // option to its left has already thrown.
    if (a == "--help" || a == "-h") {
      o.hilfe = true;
      return o;
    }
    // Switches match only as a whole word: "--testmodus=1" is not found here, is split below and
    // ends as an unknown option.
    if (const auto s = schalter.find(a); s != schalter.end()) {
      *s->second = true;
      continue;
    }
    // The remaining options take a value: "--name value" or "--name=value".
    std::string name = a, wert;
    // Only the first equals sign splits: "--fusstext=a=b" gives the value "a=b", and "--fusstext="
    // gives an empty one.
    const auto gleich = a.find('=');
    if (gleich != std::string::npos) {
      name = a.substr(0, gleich);
      wert = a.substr(gleich + 1);
    } else if (i + 1 < argumente.size()) {
      // Takes the next argument whatever it looks like and moves i past it: in "--kennung
      // --testmodus" the second word becomes the value and the switch stays off.
      wert = argumente[++i];
    } else {
      throw Aufruffehler("Option " + a + " erwartet einen Wert");
    }
    // A repeated option overwrites its earlier value, so the last one wins.
    if (name == "--plugin") {
      o.plugin = wert;
    } else if (name == "--log-level") {
      o.logLevel = logLevel(wert);
    } else if (name == "--nds-out") {
      o.ndsVerzeichnis = wert;
    } else if (name == "--result-out") {
      o.ergebnisVerzeichnis = wert;
    } else if (name == "--druck-out") {
      o.druckVerzeichnis = wert;
    } else if (name == "--datenart") {
      if (wert != "USt_2015" && wert != "UStDueOxu_2015")
        throw Aufruffehler("Option --datenart erwartet USt_2015 oder UStDueOxu_2015, nicht \"" + wert + "\"");
      o.datenart = wert;
    } else if (name == "--xml-version") {
      o.xmlVersion = ganzeZahl(name, wert, 0);
    } else if (name == "--max-fehler") {
      // The lower bound 0 keeps -1, the mark for a limit that was not set, out of reach of the
      // command line.
      o.maxFehler = ganzeZahl(name, wert, 0);
    } else if (name == "--max-hinweise") {
      o.maxHinweise = ganzeZahl(name, wert, 0);
    } else if (name == "--druckvorlage") {
      o.druckvorlage = wert;
    } else if (name == "--kennung") {
      o.kennung = wert;
    } else if (name == "--vorgang") {
      o.vorgang = wert;
    } else if (name == "--pdf-name") {
      o.pdfName = wert;
    } else if (name == "--uebermittelt") {
      if (!istZeitpunkt(wert))
        throw Aufruffehler("Option --uebermittelt erwartet JJJJMMTTHHMMSS, nicht \"" + wert + "\"");
      o.uebermittelt = wert;
    } else if (name == "--testmerker") {
      o.testmerker = wert;
    } else if (name == "--hashcode") {
      o.hashcode = wert;
    } else if (name == "--fusstext") {
      o.fusstext = wert;
    } else if (name == "--feld") {
      o.feldKennung = wert;
      // Records that the option was given at all, since an empty key is a valid value and could
      // not be told from the default later.
      o.mitFeldKennung = true;
    } else {
      throw Aufruffehler("Unbekannte Option " + name);
    }
  }
  if (o.dienste) {
    // Asking the services reads no case and writes nothing.
    if (!o.dateien.empty()) throw Aufruffehler("Option --dienste geht nicht mit Falldateien");
    const std::pair<const char*, bool> fallOptionen[] = {{"--nds-out", !o.ndsVerzeichnis.empty()},
                                                         {"--result-out", !o.ergebnisVerzeichnis.empty()},
                                                         {"--druck-out", !o.druckVerzeichnis.empty()},
                                                         {"--nur-nds", o.nurNds}};
    // The message names the first one set, in the order of the table.
    for (const auto& [name, gesetzt] : fallOptionen)
      if (gesetzt) throw Aufruffehler(std::string("Option ") + name + " geht nicht mit --dienste");
    // Leaves before the checks below, which demand a case file and would refuse --feld.
    return o;
  }
  if (o.mitFeldKennung) throw Aufruffehler("Option --feld braucht --dienste");
  if (o.dateien.empty()) throw Aufruffehler("Keine Falldatei angegeben");
  if (o.nurNds && o.ndsVerzeichnis.empty()) throw Aufruffehler("Option --nur-nds braucht --nds-out");
  // A case is printed after it was processed.
  if (o.nurNds && !o.druckVerzeichnis.empty())
    throw Aufruffehler("Option --druck-out geht nicht mit --nur-nds");
  // Names matter only when an output folder is given; without one, equal names pass. With one,
  // "a/fall.xml" and "b/fall.xml" both give "fall" and are refused, as is the same file listed
  // twice.
  if (!o.ndsVerzeichnis.empty() || !o.ergebnisVerzeichnis.empty() || !o.druckVerzeichnis.empty()) {
    // Each case writes under its own name; two cases of one name would
    // overwrite each other's files.
    std::set<std::string> namen;
    for (const auto& d : o.dateien)
      if (!namen.insert(ausgabeName(d)).second)
        throw Aufruffehler("Die Falldateien ergeben denselben Ausgabenamen " + ausgabeName(d));
  }
  return o;
}

// The defaults named here repeat the initial values in Optionen by hand; a change there, or a new
// option in leseOptionen, needs its line here too.
std::string hilfeText() {
  return "Aufruf: ust2015driver [Optionen] DATEI...\n"
         "       ust2015driver --dienste [--feld KENNUNG] [Optionen]\n"
         "\n"
         "Laedt das Pruefmodul der Umsatzsteuererklaerung 2015, liest jede Falldatei (JEB oder NDS,\n"
         "am Inhalt erkannt), bearbeitet sie und schreibt das Ergebnisdokument auf die Standardausgabe.\n"
         "Protokollzeilen gehen auf die Standardfehlerausgabe. Der Rueckgabewert ist 0, wenn jeder Fall\n"
         "fortsetzbar bearbeitet (und mit --druck-out gedruckt) wurde (Code 0, 610001002 oder 610001003),\n"
         "1 sonst, 2 bei falschem Aufruf.\n"
         "Mit --dienste ist er 1, wenn das Pruefmodul einen der drei Dienste nicht registriert, ein Schema\n"
         "nicht liefert oder ein Schema sich nicht zu den gemeldeten Groessen entpacken laesst.\n"
         "\n"
         "Optionen:\n"
         "  --plugin DATEI          das Pruefmodul (Standard: lib/libust2015plugin.so neben bin/)\n"
         "  --log-level STUFE       trace, debug, info, warn (Standard), error oder off\n"
         "  --nds-out VERZEICHNIS   schreibt das NDS jedes Falls als NAME.nds.xml dorthin\n"
         "  --result-out VERZEICHNIS  schreibt das Ergebnisdokument jedes Falls als NAME.ergebnis.xml "
         "dorthin\n"
         "  --nur-nds               liest jeden Fall und schreibt nur sein NDS, ohne Bearbeitung\n"
         "  --druck-out VERZEICHNIS  druckt jeden bearbeiteten Fall und schreibt die Druckspur als\n"
         "                          NAME.druck.txt dorthin\n"
         "  --dienste               erzeugt statt der Bearbeitung die Verarbeitungsinformation, die\n"
         "                          Auswahlliste und die Schemaaufloesung der Datenart und gibt ihre\n"
         "                          Antworten aus: alle Eigenschaften, die Auswahlliste, die Schemaorte\n"
         "                          und jedes Schema des Pruefmoduls mit seinen Groessen (entpackt "
         "geprueft)\n"
         "  --feld KENNUNG          Feldkennung der Auswahlliste zu --dienste (Standard: leer, alle Felder)\n"
         "  --datenart ART          USt_2015 (Standard) oder UStDueOxu_2015\n"
         "  --xml-version N         XML-Version des Uebertragungsformats (Standard 11)\n"
         "  --max-fehler N          hoechstens N Fehler im Ergebnisdokument\n"
         "  --max-hinweise N        hoechstens N Hinweise im Ergebnisdokument\n"
         "  --qor-debug             Debug-Schalter der Regel-Laufzeit\n"
         "  --druckvorlage TEXT     externe Druckvorlage (XML-Text oder Dateiname)\n"
         "  --kennung TEXT          Kennung der Anfrage (Standard 0)\n"
         "  --vorgang TEXT          Vorgang der Anfrage (Standard send)\n"
         "  --pdf-name MUSTER       Muster des PDF-Dateinamens: hat ein Fall mehrere Nutzdatenbloecke, "
         "steht\n"
         "                          %t fuer das Nutzdatenticket des Blocks (ohne %t wird es mit _ vor der\n"
         "                          Endung angehaengt); bei einem Block gilt das Muster, wie es steht\n"
         "  --uebermittelt ZEIT     Uebermittlungszeitpunkt JJJJMMTTHHMMSS fuer den Druck\n"
         "  --testmerker TEXT       Testmerker der Anfrage\n"
         "  --hashcode TEXT         Hashcode fuer den Druck\n"
         "  --fusstext TEXT         Fusstext des Ausdrucks\n"
         "  --testmodus, --telenummer, --ordnungsbegriff, --authentifiziert,\n"
         "  --ohne-fehler, --ohne-hinweise, --pdf-datei, --erste-seite, --vorschau,\n"
         "  --ohne-dokumenttyp\n"
         "                          Merkmale der Anfrage\n"
         "  --help                  diese Hilfe\n";
}

}  // namespace driver
}  // namespace tavo
