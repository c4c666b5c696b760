// The driver program end to end: the built binary loads the real plug-in and
// runs the bundled examples; its output, the NDS it writes and its exit
// status are compared with the committed expectations in examples/erwartet/
// (UST_UPDATE_GOLDEN=1 writes them instead; review the diff).
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/driver/Optionen.h"
#include "tests/driver/Testdateien.h"

extern char** environ;

namespace {

using driver_test::inhalt;
using driver_test::lies;
using driver_test::schreibe;

const std::string kBeispiele = UST_EXAMPLES_DIR;
const std::string kErwartet = kBeispiele + "/erwartet";

bool gibtEs(const std::string& pfad) {
  struct stat st {};
  return ::stat(pfad.c_str(), &st) == 0;
}

void expectGolden(const std::string& name, const std::string& text) {
  const char* update = std::getenv("UST_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(kErwartet + "/" + name, std::ios::binary) << text;
    return;
  }
  ASSERT_TRUE(gibtEs(kErwartet + "/" + name)) << name;
  EXPECT_EQ(text, lies(kErwartet + "/" + name)) << name;
}

// A fresh folder under the test's temporary directory.
class Ordner {
 public:
  Ordner() {
    std::string muster = (std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp");
    muster += "/ust2015driver_test_XXXXXX";
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    pfad_ = mkdtemp(puffer.data()) != nullptr ? puffer.data() : "";
  }
  ~Ordner() {
    if (!pfad_.empty()) std::system(("rm -rf '" + pfad_ + "'").c_str());
  }
  std::string operator/(const std::string& name) const { return pfad_ + "/" + name; }
  std::string unter(const std::string& name) const {
    ::mkdir((pfad_ + "/" + name).c_str(), 0755);
    return pfad_ + "/" + name;
  }
  const std::string& pfad() const { return pfad_; }

 private:
  std::string pfad_;
};

struct Lauf {
  int status = -1;
  std::string out, err;
};

// How the built driver is started: its arguments and working folder, where
// its stdout and stderr go, shell commands run before it (a limit), and how
// long it may take before it is killed.
struct Start {
  std::vector<std::string> argumente;
  std::string ordner;
  std::string errGeraet;  // empty: a file that is read back
  std::string outGeraet;  // empty: a file that is read back; "-": closed
  std::string vorher;     // shell commands, e.g. "ulimit -f 1"
  int sekunden = 120;
};

Lauf starteMit(const Start& s) {
  Ordner tmp;
  const std::string outDatei = s.outGeraet.empty() ? tmp / "out" : s.outGeraet;
  const std::string errDatei = s.errGeraet.empty() ? tmp / "err" : s.errGeraet;
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
  if (s.outGeraet == "-")
    posix_spawn_file_actions_addclose(&aktionen, 1);
  else
    posix_spawn_file_actions_addopen(&aktionen, 1, outDatei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&aktionen, 2, errDatei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The working folder: the examples name each other relative to it.
  const std::string programm = UST_DRIVER;
  std::vector<std::string> alle = {"/bin/sh", "-c", s.vorher + "\ncd \"$0\" && exec \"$@\"", s.ordner,
                                   programm};
  alle.insert(alle.end(), s.argumente.begin(), s.argumente.end());
  std::vector<char*> argv;
  for (auto& a : alle) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Lauf lauf;
  if (posix_spawn(&pid, "/bin/sh", &aktionen, nullptr, argv.data(), environ) == 0) {
    int wstatus = 0;
    // A driver that waits for ever is killed and reported as such.
    pid_t fertig = 0;
    for (int i = 0; i < s.sekunden * 100 && (fertig = waitpid(pid, &wstatus, WNOHANG)) == 0; ++i)
      usleep(10000);
    if (fertig == 0) {
      kill(pid, SIGKILL);
      fertig = waitpid(pid, &wstatus, 0);
      lauf.status = -2;
    } else if (fertig == pid && WIFEXITED(wstatus)) {
      lauf.status = WEXITSTATUS(wstatus);
    }
  }
  posix_spawn_file_actions_destroy(&aktionen);
  if (s.outGeraet.empty()) lauf.out = lies(outDatei);
  if (s.errGeraet.empty()) lauf.err = lies(errDatei);
  return lauf;
}

// Runs the built driver in the folder with the arguments; stdin is empty,
// stdout goes to a file, stderr to a file too (so never a terminal) or to the
// device given.
Lauf starte(const std::vector<std::string>& argumente, const std::string& ordner,
            const std::string& errGeraet = std::string()) {
  Start s;
  s.argumente = argumente;
  s.ordner = ordner;
  s.errGeraet = errGeraet;
  return starteMit(s);
}

// Processing draws the Telenummer at random; the NDS shows it in the Vorsatz
// and as field 0100070. Both must be the same three characters; they are
// compared as "***".
std::string ohneTelenummer(std::string nds) {
  static const std::regex kVorsatz("<TeleNummer>([^<]*)</TeleNummer>");
  static const std::regex kFeld("nr=\"0100070\" wert=\"([^\"]*)\"");
  std::smatch vorsatz, feld;
  if (std::regex_search(nds, vorsatz, kVorsatz) && std::regex_search(nds, feld, kFeld)) {
    EXPECT_EQ(vorsatz[1].str(), feld[1].str());
    EXPECT_EQ(vorsatz[1].length(), 3);
  }
  nds = std::regex_replace(nds, kVorsatz, "<TeleNummer>***</TeleNummer>");
  return std::regex_replace(nds, kFeld, "nr=\"0100070\" wert=\"***\"");
}

std::string stamm(const std::string& datei) { return datei.substr(0, datei.rfind('.')); }

struct Beispiel {
  std::string datei;
  std::string form;  // JEB or NDS
  int code = 0;
  int status = 0;
};

// The examples with their expected codes, from examples/erwartet/codes.txt.
std::vector<Beispiel> beispiele() {
  std::vector<Beispiel> liste;
  std::istringstream in(lies(kErwartet + "/codes.txt"));
  for (std::string zeile; std::getline(in, zeile);) {
    if (zeile.empty() || zeile[0] == '#') continue;
    std::istringstream felder(zeile);
    Beispiel b;
    felder >> b.datei >> b.form >> b.code >> b.status;
    liste.push_back(b);
  }
  return liste;
}

const std::vector<Beispiel> kBeispielListe = beispiele();

TEST(DriverProgramm, EveryExampleGivesItsResultDocumentItsNdsAndItsCode) {
  ASSERT_FALSE(kBeispielListe.empty());
  for (const auto& b : kBeispielListe) {
    SCOPED_TRACE(b.datei);
    Ordner aus;
    const Lauf lauf =
        starte({"--nds-out", aus.unter("nds"), "--result-out", aus.unter("ergebnis"), b.datei}, kBeispiele);
    EXPECT_EQ(lauf.status, b.status) << lauf.err;
    const std::string ndsDatei = aus / ("nds/" + stamm(b.datei) + ".nds.xml");
    const std::string ergebnisDatei = aus / ("ergebnis/" + stamm(b.datei) + ".ergebnis.xml");
    if (b.status == 0) {
      expectGolden(stamm(b.datei) + ".ausgabe.xml", lauf.out);
      expectGolden(stamm(b.datei) + ".nds.xml", ohneTelenummer(lies(ndsDatei)));
      // The result file holds what was printed, without the line end the
      // output adds.
      EXPECT_EQ(lies(ergebnisDatei) + "\n", lauf.out);
      EXPECT_NE(lauf.err.find(b.datei + ": Code " + std::to_string(b.code) + " ("), std::string::npos)
          << lauf.err;
    } else {
      // The reading error and nothing else: no result, no files.
      EXPECT_EQ(lauf.out, "");
      EXPECT_FALSE(gibtEs(ndsDatei));
      EXPECT_FALSE(gibtEs(ergebnisDatei));
      EXPECT_NE(lauf.err.find(b.datei + ": Fehler beim Lesen (" + b.form + "), Code " +
                              std::to_string(b.code) + "\n"),
                std::string::npos)
          << lauf.err;
    }
  }
}

// The field values of a JEB or NDS text: every Feld element's number and
// value, in document order of the NDS writer's sort (sorted here).
std::multimap<std::string, std::string> feldwerte(const std::string& text) {
  static const std::regex kFeld("<Feld\\b[^>]*>");
  static const std::regex kNr("\\bnr=\"([^\"]*)\"");
  static const std::regex kWert("\\bwert=\"([^\"]*)\"");
  std::multimap<std::string, std::string> werte;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kFeld); it != std::sregex_iterator(); ++it) {
    const std::string tag = it->str();
    std::smatch nr, wert;
    if (std::regex_search(tag, nr, kNr) && std::regex_search(tag, wert, kWert)) werte.emplace(nr[1], wert[1]);
  }
  return werte;
}

TEST(DriverProgramm, ReadWriteNdsReadAgainKeepsEveryValue) {
  for (const auto& b : kBeispielListe) {
    if (b.status != 0) continue;
    SCOPED_TRACE(b.datei);
    Ordner aus;
    const Lauf erster = starte({"--nur-nds", "--nds-out", aus.unter("eins"), b.datei}, kBeispiele);
    ASSERT_EQ(erster.status, 0) << erster.err;
    EXPECT_EQ(erster.out, "");
    const std::string eins = lies(aus / ("eins/" + stamm(b.datei) + ".nds.xml"));
    const Lauf zweiter =
        starte({"--nur-nds", "--nds-out", aus.unter("zwei"), aus / ("eins/" + stamm(b.datei) + ".nds.xml")},
               kBeispiele);
    ASSERT_EQ(zweiter.status, 0) << zweiter.err;
    // Named after the file it was read from: "<stem>.nds" + ".nds.xml".
    const std::string zwei = lies(aus / ("zwei/" + stamm(b.datei) + ".nds.nds.xml"));
    EXPECT_EQ(feldwerte(eins), feldwerte(lies(kBeispiele + "/" + b.datei)));
    EXPECT_EQ(zwei, eins);
  }
}

TEST(DriverProgramm, AnEntityOfTheCaseIsNeverResolved) {
  Ordner aus;
  const Lauf lauf =
      starte({"--nds-out", aus.unter("nds"), "--result-out", aus.unter("ergebnis"), "jeb_xxe.xml"},
             UST_TEST_DATA_DIR);
  EXPECT_EQ(lauf.status, 1);
  EXPECT_EQ(lauf.out, "");
  EXPECT_NE(lauf.err.find("jeb_xxe.xml: Fehler beim Lesen (JEB), Code 610301006\n"), std::string::npos)
      << lauf.err;
  EXPECT_EQ(lauf.err.find("SENTINEL"), std::string::npos) << lauf.err;
  EXPECT_FALSE(gibtEs(aus / "nds/jeb_xxe.nds.xml"));
  EXPECT_FALSE(gibtEs(aus / "ergebnis/jeb_xxe.ergebnis.xml"));
}

TEST(DriverProgramm, ManyFilesInOneRunEachUnderItsName) {
  std::vector<std::string> dateien;
  std::string erwartet;
  for (const auto& b : kBeispielListe) {
    dateien.push_back(b.datei);
    if (b.status == 0)
      erwartet += "==> " + b.datei + " <==\n" + lies(kErwartet + "/" + stamm(b.datei) + ".ausgabe.xml");
  }
  const Lauf lauf = starte(dateien, kBeispiele);
  // One case could not be read: the run says so in its status.
  EXPECT_EQ(lauf.status, 1);
  EXPECT_EQ(lauf.out, erwartet);
  // Not a terminal: no progress line.
  EXPECT_EQ(lauf.err.find('\r'), std::string::npos);
}

TEST(DriverProgramm, OnATerminalAProgressLineShowsEachCaseAndGoesAgain) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string geraet = ptsname(master);
  // The driver's stderr is small: it fits the terminal's buffer while the
  // test waits for the driver to end.
  const Lauf lauf = starte({"ust2015_sauber.xml", "ust2015_fehler_hinweise.xml"}, kBeispiele, geraet);
  EXPECT_EQ(lauf.status, 0);
  std::string terminal;
  fcntl(master, F_SETFL, O_NONBLOCK);
  char puffer[4096];
  for (ssize_t n; (n = read(master, puffer, sizeof puffer)) > 0;)
    terminal.append(puffer, static_cast<std::size_t>(n));
  close(master);
  // Each case shows with the plug-in's progress; each case's line takes the
  // progress line away, and the run ends on a whole line (the terminal writes
  // a line end as "\r\n").
  for (const char* teil :
       {"\r\033[K[1/2] ust2015_sauber.xml\r\033[K[1/2] ust2015_sauber.xml: lesen 0/",
        "[1/2] ust2015_sauber.xml: bearbeiten 1/1\r\033[Kust2015_sauber.xml: Code 0 (ohne Befund)\r\n",
        "\r\033[K[2/2] ust2015_fehler_hinweise.xml\r\033[K[2/2] ust2015_fehler_hinweise.xml: lesen 0/"})
    EXPECT_NE(terminal.find(teil), std::string::npos) << teil << "\n" << terminal;
  const std::string schluss = "ust2015_fehler_hinweise.xml: Code 610001002 (Fehler gefunden)\r\n";
  ASSERT_GE(terminal.size(), schluss.size());
  EXPECT_EQ(terminal.substr(terminal.size() - schluss.size()), schluss) << terminal;
  // The documents on stdout never carry it.
  EXPECT_EQ(lauf.out.find('\033'), std::string::npos);
}

// The print draws on the clock (the date of issue) and on the Telenummer
// that processing draws at random: both are masked.
std::string ohneTagUndTelenummer(std::string spur) {
  static const std::regex kDatum("(export\\.meta\\.ausfertigungsdatum = s:)[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}\n");
  static const std::regex kTelenummer("export\\.meta\\.telenummer = s:([A-Z0-9]{3})\n");
  std::smatch telenummer;
  if (std::regex_search(spur, telenummer, kTelenummer)) {
    const std::string alt = telenummer[1].str();
    for (const std::string vorn : {"export.meta.telenummer = s:", "\"Telenummer: "}) {
      for (std::size_t pos = 0; (pos = spur.find(vorn + alt, pos)) != std::string::npos; pos += vorn.size())
        spur.replace(pos + vorn.size(), alt.size(), "***");
    }
  }
  return std::regex_replace(spur, kDatum, "$1TT.MM.JJJJ\n");
}

std::string ersetze(std::string text, const std::string& platzhalter, const std::string& wert) {
  for (std::size_t pos = 0; (pos = text.find(platzhalter, pos)) != std::string::npos; pos += wert.size())
    text.replace(pos, platzhalter.size(), wert);
  return text;
}

TEST(DriverProgramm, APrintedCaseGivesItsTraceOrItsCodeAndMessage) {
  struct Fall {
    std::string name;
    std::vector<std::string> argumente;  // "{BSP}": the examples' folder
    std::string datei;
    int status;
    std::string golden;       // empty: no trace file
    std::string err;          // "{DRUCK}": the print folder
    bool ohneOrdner = false;  // the print folder is not there
  };
  const std::string sauberGedruckt =
      "ust2015_sauber.xml: Code 0 (ohne Befund)\n"
      "ust2015_sauber.xml: gedruckt nach {DRUCK}/ust2015_sauber.druck.txt, Code 0\n";
  const std::vector<Fall> faelle = {
      {"sauber", {}, "ust2015_sauber.xml", 0, "ust2015_sauber.druck.txt", sauberGedruckt},
      // Only the case's base name names the trace file.
      {"sauber aus anderem Ordner",
       {},
       "{BSP}/../examples/ust2015_sauber.xml",
       0,
       "ust2015_sauber.druck.txt",
       "{BSP}/../examples/ust2015_sauber.xml: Code 0 (ohne Befund)\n"
       "{BSP}/../examples/ust2015_sauber.xml: gedruckt nach {DRUCK}/ust2015_sauber.druck.txt, Code 0\n"},
      // What the request tells the print reaches it.
      {"Anfrage",
       {"--vorschau", "--erste-seite", "--authentifiziert", "--ohne-dokumenttyp", "--pdf-name", "ust_%t.pdf",
        "--uebermittelt", "20160306120000", "--testmerker", "700000004", "--hashcode", "ab12cd", "--fusstext",
        "Kopie fuer die Akte"},
       "ust2015_sauber.xml",
       0,
       "ust2015_sauber.anfrage.druck.txt",
       // The return lacks what an authenticated transmission needs.
       "ust2015_sauber.xml: Code 610001002 (Fehler gefunden)\n"
       "ust2015_sauber.xml: gedruckt nach {DRUCK}/ust2015_sauber.druck.txt, Code 0\n"},
      // Errors found still let the case be printed.
      {"Fehler und Hinweise",
       {},
       "ust2015_fehler_hinweise.xml",
       0,
       "ust2015_fehler_hinweise.druck.txt",
       "[ERROR] \"Copyright\" ist leer\n"
       "ust2015_fehler_hinweise.xml: Code 610001002 (Fehler gefunden)\n"
       "ust2015_fehler_hinweise.xml: gedruckt nach {DRUCK}/ust2015_fehler_hinweise.druck.txt, Code 0\n"},
      {"unlesbar",
       {},
       "ust2015_kaputt.xml",
       1,
       "",
       "[ERROR] XML Reader: Zeile 24 (Spalte 40) : unterminated end tag 'AbsOrt'\n"
       "ust2015_kaputt.xml: Fehler beim Lesen (JEB), Code 610301006\n"},
      {"fremde Vorlage",
       {"--druckvorlage", "<?xml version=\"1.0\"?><kaputt/>"},
       "ust2015_sauber.xml",
       1,
       "",
       "ust2015_sauber.xml: Code 0 (ohne Befund)\n"
       "[ERROR] Es wurde eine Ausnahme beim Druck erzeugt und gefangen: Das Wurzelelement der "
       "Seitenbeschreibung ist \"kaputt\", nicht \"tavoprint\"\n"
       "ust2015_sauber.xml: Druck abgebrochen, Code 610001001\n"},
      // A setting that names no file is handed on as the template itself.
      {"keine Vorlagendatei",
       {"--druckvorlage", "gibt_es_nicht.xml"},
       "ust2015_sauber.xml",
       1,
       "",
       "ust2015_sauber.xml: Code 0 (ohne Befund)\n"
       "[ERROR] Es wurde eine Ausnahme beim Druck erzeugt und gefangen: Die Seitenbeschreibung ist kein "
       "wohlgeformtes XML: invalid document structure (Zeile 1, Spalte 1)\n"
       "ust2015_sauber.xml: Druck abgebrochen, Code 610001001\n"},
      // A template file with an external entity: refused, nothing of the
      // entity read.
      {"Vorlagendatei mit Entitaet",
       {"--druckvorlage", std::string(UST_TEST_DATA_DIR) + "/jeb_xxe.xml"},
       "ust2015_sauber.xml",
       1,
       "",
       "ust2015_sauber.xml: Code 0 (ohne Befund)\n"
       "[ERROR] Es wurde eine Ausnahme beim Druck erzeugt und gefangen: Die Seitenbeschreibung ist kein "
       "wohlgeformtes XML: invalid document structure (Zeile 2, Spalte 10)\n"
       "ust2015_sauber.xml: Druck abgebrochen, Code 610001001\n"},
      {"kein Druckordner",
       {},
       "ust2015_sauber.xml",
       1,
       "",
       "ust2015_sauber.xml: Code 0 (ohne Befund)\n"
       "ust2015_sauber.xml: Druckspur kann nicht nach {DRUCK}/ust2015_sauber.druck.txt geschrieben werden\n",
       true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Ordner aus;
    const std::string druck = f.ohneOrdner ? aus / "druck" : aus.unter("druck");
    std::vector<std::string> argumente = {"--druck-out", druck};
    for (const auto& a : f.argumente) argumente.push_back(ersetze(a, "{BSP}", kBeispiele));
    argumente.push_back(ersetze(f.datei, "{BSP}", kBeispiele));
    const Lauf lauf = starte(argumente, kBeispiele);
    EXPECT_EQ(lauf.status, f.status);
    EXPECT_EQ(lauf.err, ersetze(ersetze(f.err, "{DRUCK}", druck), "{BSP}", kBeispiele));
    const std::string spurDatei = aus / ("druck/" + tavo::driver::ausgabeName(f.datei) + ".druck.txt");
    if (f.golden.empty()) {
      EXPECT_FALSE(gibtEs(spurDatei));
      EXPECT_EQ(lauf.err.find("SENTINEL"), std::string::npos);
    } else {
      ASSERT_TRUE(gibtEs(spurDatei));
      expectGolden(f.golden, ohneTagUndTelenummer(lies(spurDatei)));
    }
  }
}

TEST(DriverProgramm, AWantedPdfFileIsMadeReadyWhileTheCaseIsProcessed) {
  Ordner aus;
  const std::string pdf = aus / "ust.pdf";
  const Lauf lauf = starte({"--pdf-datei", "--pdf-name", pdf, "ust2015_sauber.xml"}, kBeispiele);
  EXPECT_EQ(lauf.status, 0) << lauf.err;
  EXPECT_TRUE(gibtEs(pdf));
  // A folder that is not there: the case cannot go on.
  const Lauf ohneOrdner =
      starte({"--pdf-datei", "--pdf-name", aus / "fehlt/ust.pdf", "ust2015_sauber.xml"}, kBeispiele);
  EXPECT_EQ(ohneOrdner.status, 1);
  EXPECT_EQ(ohneOrdner.out, "");
  EXPECT_NE(ohneOrdner.err.find("ust2015_sauber.xml: Bearbeitung abgebrochen, Code "), std::string::npos)
      << ohneOrdner.err;
}

TEST(DriverProgramm, TheServicesOfEachDataKindByTheirRegisteredNames) {
  for (const std::string datenart : {"USt_2015", "UStDueOxu_2015"}) {
    SCOPED_TRACE(datenart);
    const Lauf lauf = starte({"--dienste", "--datenart", datenart}, kBeispiele);
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.err, "");
    expectGolden("dienste." + datenart + ".txt", lauf.out);
  }
}

TEST(DriverProgramm, ServicesWithAFieldKeyAnotherXmlVersionOrAWrongCommandLine) {
  const std::string golden = lies(kErwartet + "/dienste.USt_2015.txt");
  const std::string ort = "  Schemaort: ";
  ASSERT_NE(golden.find(ort), std::string::npos);
  const std::string ohneOrt = golden.substr(0, golden.find(ort)) +
                              "  Schemaort: keiner\n"
                              "  weiterer Schemaort: keiner\n"
                              "  Schemaversion: 000002\n"
                              "  Schemavariante: (leer)\n";
  const std::string aufruf = "Aufruf: ust2015driver [Optionen] DATEI... (--help zeigt alle Optionen)\n";
  struct Fall {
    std::vector<std::string> argumente;
    int status;
    std::string out;
    std::string err;  // "*" + text: the error output holds the text
  };
  const std::vector<Fall> faelle = {
      // A field the meta model does not know: the service says so and the
      // run goes on.
      {{"--dienste", "--feld", "Feld_0100070", "--log-level", "debug"},
       0,
       ersetze(golden, "Feldkennung \"\"", "Feldkennung \"Feld_0100070\""),
       "*[DEBUG] Keine Informationen zu Feld Feld_0100070 gefunden.\n"},
      // Only version 11 of the transfer format has a schema location.
      {{"--dienste", "--xml-version", "10"}, 0, ohneOrt, ""},
      {{"--dienste", "ust2015_sauber.xml"},
       2,
       "",
       "ust2015driver: Option --dienste geht nicht mit Falldateien\n" + aufruf},
      {{"--feld", "Feld_1", "ust2015_sauber.xml"},
       2,
       "",
       "ust2015driver: Option --feld braucht --dienste\n" + aufruf},
      {{"--dienste", "--plugin", UST_TAVOHOST_SO},
       2,
       "",
       std::string("ust2015driver: Das Pruefmodul ") + UST_TAVOHOST_SO +
           " exportiert tavo_plugin_get_types nicht\n"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.argumente.back());
    const Lauf lauf = starte(f.argumente, kBeispiele);
    EXPECT_EQ(lauf.status, f.status);
    EXPECT_EQ(lauf.out, f.out);
    if (!f.err.empty() && f.err[0] == '*')
      EXPECT_NE(lauf.err.find(f.err.substr(1)), std::string::npos) << lauf.err;
    else
      EXPECT_EQ(lauf.err, f.err);
  }
}

TEST(DriverProgramm, CommandLineErrorsAndHelp) {
  struct Fall {
    std::vector<std::string> argumente;
    int status;
    std::string out;
    std::string errBeginn;
  };
  const std::vector<Fall> faelle = {
      {{"--help"}, 0, tavo::driver::hilfeText(), ""},
      {{}, 2, "", "ust2015driver: Keine Falldatei angegeben\n"},
      {{"--farbe", "x.xml"}, 2, "", "ust2015driver: Unbekannte Option --farbe\n"},
      {{"--log-level", "laut", "x.xml"},
       2,
       "",
       "ust2015driver: Option --log-level erwartet trace, debug, info, warn, error oder off, nicht "
       "\"laut\"\n"},
      {{"--plugin", "/nicht/da.so", "ust2015_sauber.xml"},
       2,
       "",
       "ust2015driver: Das Pruefmodul /nicht/da.so kann nicht geladen werden: "},
      // A library that is no check module.
      {{"--plugin", UST_TAVOHOST_SO, "ust2015_sauber.xml"},
       2,
       "",
       std::string("ust2015driver: Das Pruefmodul ") + UST_TAVOHOST_SO +
           " exportiert tavo_plugin_get_types nicht\n"},
      {{"gibt_es_nicht.xml"}, 1, "", "gibt_es_nicht.xml: Datei kann nicht gelesen werden\n"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.argumente.empty() ? "(keine)" : f.argumente[0]);
    const Lauf lauf = starte(f.argumente, kBeispiele);
    EXPECT_EQ(lauf.status, f.status);
    EXPECT_EQ(lauf.out, f.out);
    EXPECT_EQ(lauf.err.substr(0, f.errBeginn.size()), f.errBeginn) << lauf.err;
  }
}

const std::string kAufruf = "Aufruf: ust2015driver [Optionen] DATEI... (--help zeigt alle Optionen)\n";

TEST(DriverProgramm, AnOutputThatFailsIsNeverReportedAsWritten) {
  // Each run gets a fresh folder {D} holding copies of two examples, z.xml
  // and y.xml, and what the case prepares in it.
  struct Fall {
    std::string name;
    std::vector<std::string> argumente;  // "{D}": the folder
    std::string outGeraet;
    std::string vorher;  // shell commands before the driver
    std::function<void(const std::string&)> bereite;
    int status;
    std::string err;                             // "{D}": the folder
    std::vector<std::string> danach;             // what the folder holds afterwards
    std::map<std::string, std::string> dateien;  // names in {D} that hold what they held before
  };
  const std::string sauber = lies(kBeispiele + "/ust2015_sauber.xml");
  const std::string nds = lies(kBeispiele + "/ust2015_nds.xml");
  const auto nichts = [](const std::string&) {};
  const std::vector<Fall> faelle = {
      {"Standardausgabe voll",
       {"{D}/z.xml"},
       "/dev/full",
       "",
       nichts,
       1,
       "{D}/z.xml: Ergebnisdokument kann nicht auf die Standardausgabe geschrieben werden\n",
       {"y.xml", "z.xml"},
       {}},
      {"Standardausgabe geschlossen",
       {"{D}/z.xml"},
       "-",
       "",
       nichts,
       1,
       "{D}/z.xml: Ergebnisdokument kann nicht auf die Standardausgabe geschrieben werden\n",
       {"y.xml", "z.xml"},
       {}},
      {"Hilfe auf voller Standardausgabe",
       {"--help"},
       "/dev/full",
       "",
       nichts,
       1,
       "ust2015driver: Die Hilfe kann nicht auf die Standardausgabe geschrieben werden\n",
       {"y.xml", "z.xml"},
       {}},
      {"Dienste auf geschlossener Standardausgabe",
       {"--dienste"},
       "-",
       "",
       nichts,
       1,
       "ust2015driver: Die Antworten der Dienste koennen nicht auf die Standardausgabe geschrieben werden\n",
       {"y.xml", "z.xml"},
       {}},
      // The first case's NDS would replace the second case before it is read.
      {"Ausgabe ist eine Falldatei",
       {"--nur-nds", "--nds-out", "{D}", "{D}/z.xml", "{D}/z.nds.xml"},
       "",
       "",
       [&](const std::string& d) { schreibe(d + "/z.nds.xml", nds); },
       2,
       "ust2015driver: Die Ausgabedatei {D}/z.nds.xml ist die Falldatei {D}/z.nds.xml\n" + kAufruf,
       {"y.xml", "z.nds.xml", "z.xml"},
       {{"z.nds.xml", nds}, {"z.xml", sauber}}},
      // Named another way: through a link to its folder.
      {"Ausgabe ist eine Falldatei ueber einen Ordnerverweis",
       {"--nur-nds", "--nds-out", "{D}/hier", "{D}/z.xml", "{D}/z.nds.xml"},
       "",
       "",
       [&](const std::string& d) {
         schreibe(d + "/z.nds.xml", nds);
         ASSERT_EQ(symlink(".", (d + "/hier").c_str()), 0);
       },
       2,
       "ust2015driver: Die Ausgabedatei {D}/hier/z.nds.xml ist die Falldatei {D}/z.nds.xml\n" + kAufruf,
       {"hier", "y.xml", "z.nds.xml", "z.xml"},
       {{"z.nds.xml", nds}}},
      {"Ausgabe ist ein Verweis auf eine Falldatei",
       {"--nds-out", "{D}/nds", "{D}/z.xml", "{D}/y.xml"},
       "",
       "",
       [](const std::string& d) {
         ::mkdir((d + "/nds").c_str(), 0755);
         ASSERT_EQ(symlink("../y.xml", (d + "/nds/z.nds.xml").c_str()), 0);
       },
       2,
       "ust2015driver: Die Ausgabedatei {D}/nds/z.nds.xml ist die Falldatei {D}/y.xml\n" + kAufruf,
       {"nds", "y.xml", "z.xml"},
       {{"y.xml", sauber}}},
      {"Ausgabe ist ein fester Verweis auf eine Falldatei",
       {"--result-out", "{D}", "{D}/z.xml", "{D}/y.xml"},
       "",
       "",
       [](const std::string& d) {
         ASSERT_EQ(link((d + "/z.xml").c_str(), (d + "/y.ergebnis.xml").c_str()), 0);
       },
       2,
       "ust2015driver: Die Ausgabedatei {D}/y.ergebnis.xml ist die Falldatei {D}/z.xml\n" + kAufruf,
       {"y.ergebnis.xml", "y.xml", "z.xml"},
       {{"z.xml", sauber}}},
      {"zwei Ausgaben in einer Datei",
       {"--result-out", "{D}/erg", "--nds-out", "{D}/nds", "{D}/z.xml"},
       "",
       "",
       [](const std::string& d) {
         ::mkdir((d + "/erg").c_str(), 0755);
         ::mkdir((d + "/nds").c_str(), 0755);
         schreibe(d + "/erg/z.ergebnis.xml", "alt");
         ASSERT_EQ(symlink("../erg/z.ergebnis.xml", (d + "/nds/z.nds.xml").c_str()), 0);
       },
       2,
       "ust2015driver: Die Ausgabedateien {D}/erg/z.ergebnis.xml und {D}/nds/z.nds.xml sind dieselbe "
       "Datei\n" +
           kAufruf,
       {"erg", "nds", "y.xml", "z.xml"},
       {{"erg/z.ergebnis.xml", "alt"}}},
      // A full disk: each file is complete or not there; what was there
      // before stays.
      {"NDS auf voller Platte",
       {"--nur-nds", "--nds-out", "{D}/aus", "{D}/z.xml"},
       "/dev/null",
       "ulimit -f 1",
       [](const std::string& d) { ::mkdir((d + "/aus").c_str(), 0755); },
       1,
       "{D}/z.xml: NDS kann nicht nach {D}/aus/z.nds.xml geschrieben werden\n",
       {"aus", "y.xml", "z.xml"},
       {}},
      {"altes NDS bleibt auf voller Platte",
       {"--nur-nds", "--nds-out", "{D}", "{D}/z.xml"},
       "/dev/null",
       "ulimit -f 1",
       [](const std::string& d) { schreibe(d + "/z.nds.xml", "altes NDS"); },
       1,
       "{D}/z.xml: NDS kann nicht nach {D}/z.nds.xml geschrieben werden\n",
       {"y.xml", "z.nds.xml", "z.xml"},
       {{"z.nds.xml", "altes NDS"}}},
      {"Ergebnisdokument auf voller Platte",
       {"--result-out", "{D}/aus", "{D}/z.xml"},
       "/dev/null",
       "ulimit -f 1",
       // A result document larger than the limit.
       [&](const std::string& d) {
         schreibe(d + "/z.xml", lies(kBeispiele + "/ust2015_fehler_hinweise.xml"));
         ::mkdir((d + "/aus").c_str(), 0755);
       },
       1,
       "[ERROR] \"Copyright\" ist leer\n"
       "{D}/z.xml: Ergebnisdokument kann nicht nach {D}/aus/z.ergebnis.xml geschrieben werden\n",
       {"aus", "y.xml", "z.xml"},
       {}},
      {"Druckspur auf voller Platte",
       {"--druck-out", "{D}/aus", "{D}/z.xml"},
       "/dev/null",
       "ulimit -f 1",
       [](const std::string& d) { ::mkdir((d + "/aus").c_str(), 0755); },
       1,
       "{D}/z.xml: Code 0 (ohne Befund)\n"
       "{D}/z.xml: Druckspur kann nicht nach {D}/aus/z.druck.txt geschrieben werden\n",
       {"aus", "y.xml", "z.xml"},
       {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Ordner ordner;
    const std::string d = ordner.pfad();
    schreibe(d + "/z.xml", sauber);
    schreibe(d + "/y.xml", sauber);
    f.bereite(d);
    Start s;
    for (const auto& a : f.argumente) s.argumente.push_back(ersetze(a, "{D}", d));
    s.ordner = kBeispiele;
    s.outGeraet = f.outGeraet;
    s.vorher = f.vorher;
    const Lauf lauf = starteMit(s);
    EXPECT_EQ(lauf.status, f.status);
    EXPECT_EQ(lauf.err, ersetze(f.err, "{D}", d));
    EXPECT_EQ(inhalt(d), f.danach);
    // Nothing left behind in an output folder either.
    if (gibtEs(d + "/aus")) {
      EXPECT_EQ(inhalt(d + "/aus"), std::vector<std::string>{});
    }
    // Whole cases: compared without printing them.
    for (const auto& [name, text] : f.dateien) EXPECT_TRUE(lies(d + "/" + name) == text) << name;
  }
}

TEST(DriverProgramm, ACasePathThatIsNoRegularFileIsRefusedAtOnce) {
  Ordner ordner;
  const std::string fifo = ordner / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string zeile = ": Datei kann nicht gelesen werden, keine regulaere Datei\n";
  for (const std::string& pfad : {ordner.pfad(), fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(pfad);
    Start s;
    s.argumente = {pfad, "ust2015_sauber.xml"};
    s.ordner = kBeispiele;
    // A driver that waits for a writer of the FIFO is killed.
    s.sekunden = 30;
    const Lauf lauf = starteMit(s);
    EXPECT_EQ(lauf.status, 1);
    // The next case is still processed.
    EXPECT_EQ(lauf.err, pfad + zeile + "ust2015_sauber.xml: Code 0 (ohne Befund)\n");
    EXPECT_EQ(lauf.out, "==> ust2015_sauber.xml <==\n" + lies(kErwartet + "/ust2015_sauber.ausgabe.xml"));
  }
}

TEST(DriverProgramm, TheExampleScriptPutsOnlyTheResultDocumentOnStdout) {
  // The script in a tree of its own, with stand-ins for the set-up, for cmake
  // and for the built driver, each saying something on stdout.
  Ordner baum;
  baum.unter("scripts");
  baum.unter("werkzeug");
  baum.unter("build");
  baum.unter("build/bin");
  schreibe(baum / "scripts/run-example.sh", lies(kBeispiele + "/../scripts/run-example.sh"));
  schreibe(baum / "scripts/setup-deps.sh", "#!/bin/sh\necho Pakete vollstaendig\n");
  schreibe(baum / "werkzeug/cmake", "#!/bin/sh\necho cmake \"$@\"\n");
  schreibe(baum / "build/bin/ust2015driver", "#!/bin/sh\necho \"<Ergebnis fuer $*/>\"\n");
  for (const char* datei :
       {"scripts/run-example.sh", "scripts/setup-deps.sh", "werkzeug/cmake", "build/bin/ust2015driver"})
    ASSERT_EQ(chmod((baum / datei).c_str(), 0755), 0);
  Ordner tmp;
  const std::string befehl = "PATH='" + baum.pfad() + "/werkzeug':\"$PATH\" BUILD_DIR='" + baum.pfad() +
                             "/build' JOBS=2 '" + baum.pfad() + "/scripts/run-example.sh' a.xml >'" +
                             (tmp / "out") + "' 2>'" + (tmp / "err") + "'";
  ASSERT_EQ(std::system(befehl.c_str()), 0);
  EXPECT_EQ(lies(tmp / "out"), "<Ergebnis fuer a.xml/>\n");
  const std::string err = lies(tmp / "err");
  EXPECT_NE(err.find("Pakete vollstaendig\n"), std::string::npos) << err;
  EXPECT_NE(err.find("cmake --build " + baum.pfad() + "/build -j 2 --target ust2015driver\n"),
            std::string::npos)
      << err;
}

}  // namespace
