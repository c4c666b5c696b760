/*
 * Answers the plug-in's calls back into its host. Log lines and progress both end in one
 * Terminalzeile, whose mutex orders the threads and whose sichtbar_ flag tells whether a progress
 * line has to be wiped before a whole line is written. The path and file-system objects turn the
 * host's string and mode conventions into string work and POSIX calls, and report failure by their
 * return value. The key check, the maker table and the rule texts answer from fixed rules and
 * tables, while the print parameter asks the host services.
 */
#include "host/driver/HostObjekte.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>

#include "host/driver/Dateien.h"
#include "host/driver/Optionen.h"

namespace tavo {
namespace driver {

// Folds every outcome but Gelesen into false; a caller that must tell an unreadable file from a
// non-regular one calls leseFalldatei itself.
bool leseDatei(const std::string& pfad, std::string& text) {
  return leseFalldatei(pfad, text) == Leseergebnis::Gelesen;
}

// The text carries no line end, so the next call overwrites it in place; the escape sequence
// erases the rest of the line, or a shorter text would leave the tail of a longer one. aktiv_ is
// read without the lock because it is set only in the constructor.
void Terminalzeile::zeige(const std::string& text) {
  if (!aktiv_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  ausgabe_ << "\r\033[K" << text << std::flush;
  sichtbar_ = true;
}

void Terminalzeile::loesche() {
  std::lock_guard<std::mutex> lock(mutex_);
  loescheGesperrt();
}

// Wiping and writing happen under one lock, so no other thread's progress can slip in between. The
// progress line is not redrawn here; it comes back with the next zeige.
void Terminalzeile::schreibe(const std::string& zeile) {
  std::lock_guard<std::mutex> lock(mutex_);
  loescheGesperrt();
  ausgabe_ << zeile << "\n" << std::flush;
}

// The caller must hold mutex_, which is not recursive; that is why loesche and schreibe share this
// helper. Only zeige sets sichtbar_, so an inactive line never sends an escape sequence to the
// stream.
void Terminalzeile::loescheGesperrt() {
  if (!sichtbar_) return;
  ausgabe_ << "\r\033[K" << std::flush;
  sichtbar_ = false;
}

void StderrLogger::log(int level, const std::string& text) {
  if (level < stufe_) return;
  static const char* const kNamen[] = {"TRACE", "DEBUG", "INFO", "WARN", "ERROR"};
  // The level itself is the index, so the names must keep the order of the level constants; a
  // level outside the range prints as LOG.
  const char* name = level >= kLogTrace && level <= kLogFehler ? kNamen[level] : "LOG";
  zeile_.schreibe(std::string("[") + name + "] " + text);
}

// For the case "[1/3] fall.xml", phase 10 with 3 of 7 gives "[1/3] fall.xml: lesen 3/7"; an
// unknown phase 40 gives "Phase 40" in place of the name.
void Fortschritt::report(int phase, int current, int total) {
  static const std::map<int, std::string> kPhasen = {
      {10, "lesen"}, {20, "NDS schreiben"}, {30, "bearbeiten"}};
  const auto it = kPhasen.find(phase);
  const std::string name = it != kPhasen.end() ? it->second : "Phase " + std::to_string(phase);
  const std::string text = fall_ + ": " + name + " " + std::to_string(current) + "/" + std::to_string(total);
  // Logged first: a written log line wipes the progress line, so the other order would leave none
  // on the screen.
  logger_.log(kLogTrace, "Fortschritt " + text);
  zeile_.zeige(text);
}

// Only the last slash and the last dot count: "dir/fall.tar.gz" gives "dir", "fall.tar" and "gz".
void Dateipfad::split(std::string& directory, std::string& baseName, std::string& extension) const {
  const auto schraeg = pfad_.rfind('/');
  directory = schraeg == std::string::npos ? std::string() : pfad_.substr(0, schraeg);
  const std::string name = schraeg == std::string::npos ? pfad_ : pfad_.substr(schraeg + 1);
  const auto punkt = name.rfind('.');
  // A leading dot belongs to the name (".profil" has no extension).
  if (punkt == std::string::npos || punkt == 0) {
    baseName = name;
    extension.clear();
  } else {
    baseName = name.substr(0, punkt);
    extension = name.substr(punkt + 1);
  }
}

// An empty path gets no slash, so the result stays relative.
void Dateipfad::setBaseName(const std::string& baseName) {
  if (!pfad_.empty() && pfad_.back() != '/') pfad_ += '/';
  pfad_ += baseName;
}

// Adds the dot that split leaves out, and appends rather than replaces: "a.xml" with "txt" becomes
// "a.xml.txt".
void Dateipfad::setExtension(const std::string& extension) {
  if (!extension.empty()) pfad_ += "." + extension;
}

Dateisystemobjekt::~Dateisystemobjekt() {
  if (fd_ >= 0) ::close(fd_);
}

// Returns 0 when the access is granted and -1 otherwise, also for an empty path or a mode without
// a POSIX counterpart here.
int Dateisystemobjekt::access(int mode) const {
  int posix = 0;
  switch (mode) {
    case kAccessExists:
      posix = F_OK;
      break;
    case kAccessWrite:
      posix = W_OK;
      break;
    case 4:
      posix = R_OK;
      break;
    case 6:
      posix = R_OK | W_OK;
      break;
    default:
      return -1;
  }
  return !pfad_.empty() && ::access(pfad_.c_str(), posix) == 0 ? 0 : -1;
}

bool Dateisystemobjekt::create() {
  if (pfad_.empty()) return false;
  // A second create would otherwise leak the descriptor of the first.
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(pfad_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

void Dateisystemobjekt::close(void*) {
  if (fd_ >= 0) ::close(fd_);
  // Marks the descriptor as gone, so that neither a second close nor the destructor closes a
  // number the system may have given out again.
  fd_ = -1;
}

// Gives -1 when the path is empty or cannot be queried, 2 for a directory and 0 for other kinds
// such as a pipe. stat follows links, so a link to a regular file counts as a file.
int Dateisystemobjekt::getKind() const {
  struct stat st {};
  if (pfad_.empty() || ::stat(pfad_.c_str(), &st) != 0) return -1;
  if (S_ISREG(st.st_mode)) return kKindFile;
  return S_ISDIR(st.st_mode) ? 2 : 0;
}

bool Dateisystemobjekt::readAll(std::string& content) const {
  return getKind() == kKindFile && leseDatei(pfad_, content);
}

namespace {

// The length of a DER element at pos: its header bytes and its content length,
// or false when the bytes do not hold a definite length.
bool derLaenge(const std::string& b, std::size_t pos, std::size_t& kopf, std::size_t& laenge) {
  if (pos + 2 > b.size()) return false;
  const auto erstes = static_cast<unsigned char>(b[pos + 1]);
  if (erstes < 0x80) {
    kopf = 2;
    laenge = erstes;
    return true;
  }
  // In the long form the low seven bits count the length bytes that follow. Zero would be the
  // indefinite form; more than four are refused, which keeps the length within 32 bits.
  const std::size_t n = erstes & 0x7F;
  if (n == 0 || n > 4 || pos + 2 + n > b.size()) return false;
  laenge = 0;
  // Most significant byte first: 30 82 01 22 has two length bytes, giving 0x0122 = 290 with a
  // header of 4.
  for (std::size_t i = 0; i < n; ++i) laenge = (laenge << 8) | static_cast<unsigned char>(b[pos + 2 + i]);
  kopf = 2 + n;
  return true;
}

}  // namespace

int Schluesselpruefung::check(const std::string& decodedKey) {
  std::size_t kopf = 0, laenge = 0;
  if (decodedKey.empty() || static_cast<unsigned char>(decodedKey[0]) != 0x30) return kUngueltig;
  if (!derLaenge(decodedKey, 0, kopf, laenge)) return kUngueltig;
  // Header and content must add up to the whole input, as 4 + 290 = 294 bytes do; a cut key,
  // trailing bytes and the empty sequence 30 00 all fail.
  return laenge > 0 && kopf + laenge == decodedKey.size() ? iface::kOk : kUngueltig;
}

// An unknown maker is answered like a known one without properties: false.
bool Hersteller::hatEigenschaft(int eigenschaft) const {
  // Property 4: the maker may ask for the return transmission of notices.
  static const std::map<std::string, std::set<int>> kTabelle = {
      {"A1B2C", {4}}, {"K7M9P", {4}}, {"Q3R5T", {}}};
  const auto it = kTabelle.find(kennung_);
  return it != kTabelle.end() && it->second.count(eigenschaft) != 0;
}

std::string Regeltexte::getText(int regelNummer) {
  static const std::map<int, std::string> kTexte = {
      {6, "Das Element <Copyright> fehlt oder ist leer."},
      {10010,
       "Die Finanzamtsnummer im Element <Empfaenger> stimmt nicht mit den ersten vier Stellen der "
       "Steuernummer "
       "ueberein."},
      {10150,
       "Falls eine Bescheidabholung gewuenscht ist, darf das Element <ArtRueckuebermittlung> nur den Wert "
       "\"INTERNET\" enthalten, andernfalls muss es leer sein."},
      {10151, "Das Attribut bescheid des Elements <Rueckuebermittlung> ist leer."},
      {10152,
       "Das Attribut bescheid des Elements <Rueckuebermittlung> hat weder den Wert \"ja\" noch \"nein\"."},
      {10153, "Das Element <SchluesselRueckuebermittlung> ist leer, obwohl der Vorgang send-NoSig ist."},
      {10155,
       "Das Element <SchluesselRueckuebermittlung> ist nicht leer, obwohl das Attribut bescheid des Elements "
       "<Rueckuebermittlung> den Wert \"nein\" hat."},
      {10158,
       "Das Element <AdresseRueckuebermittlung> ist nicht leer, obwohl das Attribut bescheid des Elements "
       "<Rueckuebermittlung> den Wert \"nein\" hat."},
      {10411, "Das Element <Copyright> ist laenger als 50 Zeichen."},
      {10412, "Das Element <ArtRueckuebermittlung> ist laenger als 10 Zeichen."},
      {10413, "Das Element <SchluesselRueckuebermittlung> ist laenger als 2997 Zeichen."},
      {10414, "Das Element <AdresseRueckuebermittlung> ist laenger als 290 Zeichen."},
      {10421, "Die Versionsnummer des Datensatzes fehlt."},
      {10422, "Der Empfaenger der Daten fehlt oder ist kein Finanzamt."},
      {10432, "Die Versionsnummer des Datensatzes ist nicht 2."},
      {10441, "Das Feld 3000013 darf nur bei einer authentifizierten Uebermittlung angegeben werden."},
      {10442, "Bei einer authentifizierten Uebermittlung muss das Feld 3000013 angegeben werden."}};
  const auto it = kTexte.find(regelNummer);
  return it != kTexte.end() ? it->second : "Pruefregel " + std::to_string(regelNummer) + " verletzt.";
}

// Returns 0 on success and 1 on any refusal; out is cleared first, so a refusal leaves it empty.
int Druckparameter::konvertiereSteuernummer(const std::string& steuernummer, std::string& out) const {
  out.clear();
  // The unified form: the office's four digits, a 0, then district,
  // distinguishing number and check digit (eight digits together).
  if (steuernummer.size() != 13 || steuernummer.find_first_not_of("0123456789") != std::string::npos ||
      steuernummer[4] != '0')
    return 1;
  // The first two digits choose the form. They are known to be digits here, so stoi cannot throw.
  const std::unique_ptr<iface::IHostFormatierung> form(
      dienste_.getFormatierung(std::stoi(steuernummer.substr(0, 2))));
  if (!form) return 1;
  const int finanzamt = form->getLaengeFinanzamt(), bezirk = form->getLaengeBezirk();
  const int unterscheidung = form->getLaengeUnterscheidungsnummer(), pruefziffer = form->getLaengeGesamt();
  // At most four office digits keep the offset 4 - finanzamt from going below zero, and the sum of
  // 8 makes the other groups use up exactly the digits after the 0.
  if (finanzamt < 1 || finanzamt > 4 || bezirk < 0 || unterscheidung < 0 || pruefziffer < 0 ||
      bezirk + unterscheidung + pruefziffer != 8)
    return 1;
  const auto teil = [&](std::size_t von, int laenge) {
    return steuernummer.substr(von, static_cast<std::size_t>(laenge));
  };
  const std::size_t b = 5, u = b + static_cast<std::size_t>(bezirk),
                    p = u + static_cast<std::size_t>(unterscheidung);
  // With lengths 3, 3, 4 and 1, "9198012345678" splits into "198" (the last three office digits),
  // "123" from 5, "4567" from 8 and "8" from 12.
  out = form->getPraefix() + teil(static_cast<std::size_t>(4 - finanzamt), finanzamt) + form->getTrenner1() +
        teil(b, bezirk) + form->getTrenner2() + teil(u, unterscheidung) + form->getTrenner3() +
        teil(p, pruefziffer);
  return 0;
}

int Druckparameter::getFinanzamt(const std::string& nummer, std::string& name1, std::string& name2,
                                 std::string& text1, std::string& text2, std::string& text3) const {
  std::string unbenutzt, zeile4;
  // The table gives the name and the two address lines.
  const int code = dienste_.getFinanzamtAdresse(nummer, zeile4, unbenutzt, name1, text1, text2, 0);
  // The table has nothing for these two, so they are emptied, whatever the code, lest the caller
  // keep old content.
  name2.clear();
  text3.clear();
  return code;
}

}  // namespace driver
}  // namespace tavo
