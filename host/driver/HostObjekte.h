// The objects the driver offers the plug-in as its host: a logger on stderr,
// progress, file-system and file-path objects over the real file system, the
// key check, the maker table, the request and the case, the rule texts, the
// print parameter and the service context.
//
//   Terminalzeile zeile(std::cerr, isatty(2));
//   StderrLogger logger(kLogWarnung, zeile);
//   SubstituteHost::setLogger([&] { return &logger; });
//
// Thread-safety: the logger and the progress line may be used from several
// threads; the other objects belong to the thread that calls the plug-in.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>

#include "host/ICase.h"
#include "host/IFilePath.h"
#include "host/IFileSystemObject.h"
#include "host/IHersteller.h"
#include "host/IHostContext.h"
#include "host/IHostLogger.h"
#include "host/IHostServices.h"
#include "host/IMessageTexts.h"
#include "host/INutzdaten.h"
#include "host/IPrintParameter.h"
#include "host/IProgress.h"
#include "host/IPublicKeyCheck.h"
#include "host/ResultCodes.h"

namespace tavo {
namespace driver {

namespace iface = tavo::plugin2::iface;

// The whole file into the text; false when it cannot be read or is no
// regular file.
bool leseDatei(const std::string& pfad, std::string& text);

// The error stream with the progress line of a terminal: the line is shown
// with a carriage return and taken away before a whole line is written to
// the same stream. Off a terminal the progress line is never written.
class Terminalzeile {
 public:
  Terminalzeile(std::ostream& ausgabe, bool aktiv) : ausgabe_(ausgabe), aktiv_(aktiv) {}
  void zeige(const std::string& text);
  void loesche();
  // One line (without its line end) on the stream.
  void schreibe(const std::string& zeile);

 private:
  void loescheGesperrt();
  std::ostream& ausgabe_;
  bool aktiv_;
  bool sichtbar_ = false;
  std::mutex mutex_;
};

class StderrLogger : public iface::IHostLogger {
 public:
  StderrLogger(int stufe, Terminalzeile& zeile) : stufe_(stufe), zeile_(zeile) {}
  void log(int level, const std::string& text) override;

 private:
  int stufe_;
  Terminalzeile& zeile_;
};

// Shows the plug-in's progress behind the case ("[1/3] fall.xml") in the
// terminal line, and logs it at trace level.
class Fortschritt : public iface::IProgress {
 public:
  Fortschritt(iface::IHostLogger& logger, Terminalzeile& zeile, std::string fall)
      : logger_(logger), zeile_(zeile), fall_(std::move(fall)) {}
  void report(int phase, int current, int total) override;

 private:
  iface::IHostLogger& logger_;
  Terminalzeile& zeile_;
  std::string fall_;
};

// A path "dir/base.ext". setBaseName and setExtension extend the path they
// find: the host's way of building "dir" + "/base" + ".ext".
class Dateipfad : public iface::IFilePath {
 public:
  void setPath(const std::string& path) override { pfad_ = path; }
  std::string getPath() const override { return pfad_; }
  void split(std::string& directory, std::string& baseName, std::string& extension) const override;
  void setBaseName(const std::string& baseName) override;
  void setExtension(const std::string& extension) override;

 private:
  std::string pfad_;
};

class Dateisystemobjekt : public iface::IFileSystemObject {
 public:
  ~Dateisystemobjekt() override;
  void setPath(const std::string& path) override { pfad_ = path; }
  std::string getPath() const override { return pfad_; }
  int access(int mode) const override;
  // Creates the file when it is missing; an existing file keeps its content.
  bool create() override;
  void close(void* reserved) override;
  int getKind() const override;
  bool readAll(std::string& content) const override;

 private:
  std::string pfad_;
  int fd_ = -1;
};

// The check of a public key for the return transmission: the decoded bytes
// must be one DER sequence (as a public key is) that fills them exactly.
class Schluesselpruefung : public iface::IPublicKeyCheck {
 public:
  static constexpr int kUngueltig = iface::kUngueltigerRueckuebermittlungsSchluessel;
  int check(const std::string& decodedKey) override;
};

// The host's table of software makers: each known key with its properties.
class Hersteller : public iface::IHersteller {
 public:
  void setzeKennung(const std::string& kennung) override { kennung_ = kennung; }
  bool hatEigenschaft(int eigenschaft) const override;

 private:
  std::string kennung_;
};

// The texts of the plug-in's own check rules, by number.
class Regeltexte : public iface::IMessageTexts {
 public:
  std::string getText(int regelNummer) override;
};

class Kontext : public iface::IHostContext {};

// The print parameter over the host's tax-office table: a tax number in
// its unified 13-digit form is printed in its state's screen form
// ("9198012345678" -> "198/123/45678"), a tax office by its name and address.
class Druckparameter : public iface::IPrintParameter {
 public:
  explicit Druckparameter(iface::IHostServices& dienste) : dienste_(dienste) {}
  int konvertiereSteuernummer(const std::string& steuernummer, std::string& out) const override;
  int getFinanzamt(const std::string& nummer, std::string& name1, std::string& name2, std::string& text1,
                   std::string& text2, std::string& text3) const override;

 private:
  iface::IHostServices& dienste_;
};

struct Anfragemerkmale {
  std::string datenart = "USt";
  bool testmodus = false, fehler = true, hinweise = true, telenummer = false, ordnungsbegriff = false;
  bool authentifiziert = false;
  std::string kennung = "0", vorgang = "send";
  // What a print reads.
  std::string pdfDateiname;
  bool pdfDatei = false, ersteSeite = false, vorschau = false, ohneDokumenttyp = false;
  std::string uebermittlungszeitpunkt, testmerker, hashcode, fusstext;
};

class Anfrage : public iface::IRequest {
 public:
  explicit Anfrage(Anfragemerkmale m) : m_(std::move(m)) {}
  std::string getDatenart() const override { return m_.datenart; }
  bool isTestmodus() const override { return m_.testmodus; }
  bool wantsFehler() const override { return m_.fehler; }
  bool wantsHinweise() const override { return m_.hinweise; }
  bool wantsTelenummer() const override { return m_.telenummer; }
  bool wantsOrdnungsbegriff() const override { return m_.ordnungsbegriff; }
  bool isErsteSeiteDruck() const override { return m_.ersteSeite; }
  bool wantsPdfDatei() const override { return m_.pdfDatei; }
  bool isAuthentifiziert() const override { return m_.authentifiziert; }
  std::string getPdfDateiname() const override { return m_.pdfDateiname; }
  std::string getKennung() const override { return m_.kennung; }
  std::string getVorgang() const override { return m_.vorgang; }
  void setEmpfaengerArt(const std::string& art) override { empfaengerArt = art; }
  void setEmpfaengerNummer(const std::string& nummer) override { empfaengerNummer = nummer; }
  std::string getUebermittlungszeitpunkt() const override { return m_.uebermittlungszeitpunkt; }
  std::string getTestmerker() const override { return m_.testmerker; }
  std::string getHashcode() const override { return m_.hashcode; }
  bool isVorschau() const override { return m_.vorschau; }
  std::string getFusstext() const override { return m_.fusstext; }
  bool isOhneDokumenttyp() const override { return m_.ohneDokumenttyp; }

  std::string empfaengerArt, empfaengerNummer;

 private:
  Anfragemerkmale m_;
};

class Fall : public iface::ICase {
 public:
  Fall(std::string input, Anfragemerkmale m) : anfrage_(std::move(m)), input_(std::move(input)) {}
  iface::IRequest* getRequest() override { return &anfrage_; }
  const std::string& getInput() const override { return input_; }
  iface::INutzdaten* getNutzdaten() override { return nutzdaten_.get(); }
  void setNutzdaten(iface::INutzdaten* nutzdaten) override { nutzdaten_.reset(nutzdaten); }
  void setNutzdatenRange(const iface::NutzdatenRange& range) override { range_ = range; }
  void setNdsXml(const std::string& nds) override { ndsXml_ = nds; }

  const std::string& ndsXml() const { return ndsXml_; }
  const iface::NutzdatenRange& range() const { return range_; }

 private:
  Anfrage anfrage_;
  std::string input_;
  std::unique_ptr<iface::INutzdaten> nutzdaten_;
  iface::NutzdatenRange range_;
  std::string ndsXml_;
};

}  // namespace driver
}  // namespace tavo
