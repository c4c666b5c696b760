#include "host/driver/Dateien.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace tavo {
namespace driver {

namespace {

class Deskriptor {
 public:
  explicit Deskriptor(int fd) : fd_(fd) {}
  ~Deskriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Deskriptor(const Deskriptor&) = delete;
  Deskriptor& operator=(const Deskriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a failing close counts as a failed write.
  bool schliesse() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string imVerzeichnis(const std::string& verzeichnis, const std::string& name) {
  return verzeichnis.empty() || verzeichnis.back() == '/' ? verzeichnis + name : verzeichnis + "/" + name;
}

std::optional<std::string> echterPfad(const std::string& pfad) {
  std::unique_ptr<char, decltype(&std::free)> r(::realpath(pfad.c_str(), nullptr), &std::free);
  if (!r) return std::nullopt;
  return std::string(r.get());
}

// A path as the file system finds it: through every link when it is there,
// else its folder resolved and its name as it stands, else as given (a
// folder that is not there takes no file).
struct Ort {
  std::string pfad;
  bool da = false;
  std::pair<dev_t, ino_t> datei{};
};

Ort ort(const std::string& pfad) {
  Ort o;
  struct stat st {};
  if (::stat(pfad.c_str(), &st) == 0) {
    o.da = true;
    o.datei = {st.st_dev, st.st_ino};
  }
  if (auto ganz = echterPfad(pfad)) {
    o.pfad = std::move(*ganz);
    return o;
  }
  const auto schraeg = pfad.rfind('/');
  const std::string verzeichnis = schraeg == std::string::npos ? "."
                                  : schraeg == 0               ? "/"
                                                               : pfad.substr(0, schraeg);
  const std::string name = schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);
  if (auto ordner = echterPfad(verzeichnis))
    o.pfad = imVerzeichnis(*ordner, name);
  else
    o.pfad = pfad;
  return o;
}

// Finds a path among those seen: by its resolved path or, when it is there,
// by the file it is.
class Orte {
 public:
  const std::string* finde(const Ort& o) const {
    if (const auto it = pfade_.find(o.pfad); it != pfade_.end()) return &it->second;
    if (o.da)
      if (const auto it = dateien_.find(o.datei); it != dateien_.end()) return &it->second;
    return nullptr;
  }
  void fuege(const Ort& o, const std::string& wie) {
    pfade_.emplace(o.pfad, wie);
    if (o.da) dateien_.emplace(o.datei, wie);
  }

 private:
  std::map<std::string, std::string> pfade_;
  std::map<std::pair<dev_t, ino_t>, std::string> dateien_;
};

std::string zufall(std::size_t laenge) {
  static const char kZeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device quelle;
  std::uniform_int_distribution<std::size_t> wahl(0, sizeof kZeichen - 2);
  std::string s;
  for (std::size_t i = 0; i < laenge; ++i) s += kZeichen[wahl(quelle)];
  return s;
}

bool schreibeAlles(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t rest = text.size();
  while (rest > 0) {
    const ssize_t n = ::write(fd, p, rest);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    rest -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

Leseergebnis leseFalldatei(const std::string& pfad, std::string& text) {
  // Looked at before it is opened: opening a device may act on it, and a
  // FIFO would wait for a writer.
  struct stat st {};
  if (::stat(pfad.c_str(), &st) != 0) return Leseergebnis::Unlesbar;
  if (!S_ISREG(st.st_mode)) return Leseergebnis::KeineRegulaereDatei;
  // The path may have been replaced meanwhile: what is opened counts.
  Deskriptor fd(::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return Leseergebnis::Unlesbar;
  if (::fstat(fd.get(), &st) != 0) return Leseergebnis::Unlesbar;
  if (!S_ISREG(st.st_mode)) return Leseergebnis::KeineRegulaereDatei;
  std::string inhalt;
  if (st.st_size > 0) inhalt.reserve(static_cast<std::size_t>(st.st_size));
  char puffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), puffer, sizeof puffer);
    if (n > 0) {
      inhalt.append(puffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      return Leseergebnis::Unlesbar;
    }
  }
  text = std::move(inhalt);
  return Leseergebnis::Gelesen;
}

Ausgabepfade ausgabepfade(const Optionen& o, const std::string& fall) {
  Ausgabepfade a;
  // The case's base name only: the files stay inside their folders.
  const std::string name = ausgabeName(fall);
  if (!o.nurNds && !o.ergebnisVerzeichnis.empty())
    a.ergebnis = imVerzeichnis(o.ergebnisVerzeichnis, name + ".ergebnis.xml");
  if (!o.ndsVerzeichnis.empty()) a.nds = imVerzeichnis(o.ndsVerzeichnis, name + ".nds.xml");
  if (!o.nurNds && !o.druckVerzeichnis.empty())
    a.druck = imVerzeichnis(o.druckVerzeichnis, name + ".druck.txt");
  return a;
}

void pruefeAusgabepfade(const Optionen& o) {
  Orte eingaben;
  for (const auto& fall : o.dateien) eingaben.fuege(ort(fall), fall);
  std::vector<std::pair<std::string, Ort>> ausgaben;
  for (const auto& fall : o.dateien) {
    const Ausgabepfade a = ausgabepfade(o, fall);
    for (const std::string* pfad : {&a.ergebnis, &a.nds, &a.druck})
      if (!pfad->empty()) ausgaben.emplace_back(*pfad, ort(*pfad));
  }
  // An input overwritten is lost, also when it was read before: so this
  // comes first.
  for (const auto& [pfad, wo] : ausgaben)
    if (const std::string* fall = eingaben.finde(wo))
      throw Aufruffehler("Die Ausgabedatei " + pfad + " ist die Falldatei " + *fall);
  Orte gesehen;
  for (const auto& [pfad, wo] : ausgaben) {
    if (const std::string* frueher = gesehen.finde(wo))
      throw Aufruffehler("Die Ausgabedateien " + *frueher + " und " + pfad + " sind dieselbe Datei");
    gesehen.fuege(wo, pfad);
  }
}

bool schreibeErsetzend(const std::string& pfad, const std::string& text) {
  const auto schraeg = pfad.rfind('/');
  const std::string verzeichnis = schraeg == std::string::npos ? std::string() : pfad.substr(0, schraeg + 1);
  const std::string name = schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);
  if (name.empty()) return false;
  // Hidden and ending in ".tmp": never the name of a file the driver writes.
  // Shortened so that the temporary name fits wherever the final one does.
  const std::string stamm = verzeichnis + "." + name.substr(0, 200) + ".";
  std::string temporaer;
  int fd = -1;
  for (int versuch = 0; fd < 0 && versuch < 100; ++versuch) {
    temporaer = stamm + zufall(8) + ".tmp";
    // Never a file that is there already; the mode a new file gets anyway.
    fd = ::open(temporaer.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  Deskriptor datei(fd);
  bool gut = schreibeAlles(datei.get(), text);
  // Complete on the disk before it takes the name.
  gut = ::fsync(datei.get()) == 0 && gut;
  gut = datei.schliesse() && gut;
  if (gut && ::rename(temporaer.c_str(), pfad.c_str()) == 0) return true;
  ::unlink(temporaer.c_str());
  return false;
}

}  // namespace driver
}  // namespace tavo
