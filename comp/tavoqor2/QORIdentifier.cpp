/*
 * Builds identifiers and renders them as text. An identifier holds its path and its indices either
 * in its own members or through pointers to process-wide shared copies; the factory functions
 * choose the shared form, the public constructors the own one. Readers go through getName and
 * getIndizes, which prefer a shared pointer when it is set, so both forms compare and print alike.
 * The text and comparison helpers also accept foreign identifiers, whose indices are tested first
 * because the formatting reads the first and last index without a test of its own.
 */
#include "comp/tavoqor2/QORIdentifier.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tavo {
namespace qor2 {

namespace {

// Hands its argument back so that the test fits inside an initialiser or an argument list, ahead
// of the copy or the formatting that uses the indices.
const std::vector<int>& checked(const std::vector<int>& indizes) {
  if (indizes.size() < 2) throw std::invalid_argument("Es sind immer mindestens zwei Indizes anzugeben");
  return indizes;
}

// The shared paths: one copy of each text, never freed (identifiers that
// point to them may outlive any owner).
class GeteiltePfade {
 public:
  const std::string* teile(const std::string& pfad) {
    // Each thread remembers which shared copy it found for the text at an
    // address; the text itself decides, so a reused address only misses.
    thread_local std::unordered_map<const std::string*, const std::string*> gefunden;
    const auto it = gefunden.find(&pfad);
    if (it != gefunden.end() && *it->second == pfad) return it->second;
    const std::string* geteilt = nullptr;
    {
      // Only a miss in the thread's own map takes the lock. insert leaves an equal text in place
      // and returns it, so equal texts yield the same pointer in every thread.
      const std::lock_guard<std::mutex> lock(mutex_);
      geteilt = &*texte_.insert(pfad).first;
    }
    // At 65536 remembered addresses the thread forgets them all. That costs new locked look-ups,
    // but pointers already handed out stay valid, since they lead into texte_.
    if (gefunden.size() >= kMerkGrenze) gefunden.clear();
    gefunden[&pfad] = geteilt;
    return geteilt;
  }

 private:
  static constexpr std::size_t kMerkGrenze = 1 << 16;
  std::mutex mutex_;
  // Elements of an unordered_set keep their place when it grows.
  std::unordered_set<std::string> texte_;
};

// The shared index pairs {lfdNr, index} for 1 <= lfdNr <= kLfdNrGrenze and
// 1 <= index <= kIndexGrenze, each made on first use and never freed.
constexpr int kLfdNrGrenze = 8;
constexpr int kIndexGrenze = 256;

// Null means out of range, and the caller then keeps a pair of its own. In range, every pair has a
// fixed slot: {2, 3} lies at (2 - 1) * 256 + (3 - 1) = 258 of 2048.
const std::vector<int>* geteilteIndizes(int lfdNr, int index) {
  if (lfdNr < 1 || lfdNr > kLfdNrGrenze || index < 1 || index > kIndexGrenze) return nullptr;
  static std::array<std::atomic<const std::vector<int>*>, kLfdNrGrenze * kIndexGrenze> paare{};
  std::atomic<const std::vector<int>*>& platz =
      paare[static_cast<std::size_t>((lfdNr - 1) * kIndexGrenze + (index - 1))];
  const std::vector<int>* paar = platz.load(std::memory_order_acquire);
  if (paar != nullptr) return paar;
  auto neu = std::make_unique<const std::vector<int>>(std::vector<int>{lfdNr, index});
  // Publishes the pair only while the slot is still null; release here and acquire on the load
  // make the vector's contents visible along with its pointer. On failure paar receives the
  // winner's pointer and neu frees the surplus pair.
  if (platz.compare_exchange_strong(paar, neu.get(), std::memory_order_acq_rel, std::memory_order_acquire)) {
    return neu.release();
  }
  return paar;  // another thread was first
}

}  // namespace

// "None" is also -2 and would read the same here, so a caller that must tell the two apart tests
// for kKeinUsb first.
std::string usbText(int usb) {
  if (usb == kGelieferteUsbMinus2) return "-2";
  return std::to_string(usb);
}

QORIdentifier::QORIdentifier(const QORIdentifier& other)
    : briselrules_35_0::IIdentifier(other),
      plugin2::iface::IPrintIdentifier(other),
      path_(other.path_),
      indizes_(other.indizes_),
      usb_(other.usb_),
      geteilterPfad_(other.geteilterPfad_),
      geteilteIndizes_(other.geteilteIndizes_) {}

// Only the own parts are moved. The shared pointers are copied, so a source with shared parts
// still reads them afterwards.
QORIdentifier::QORIdentifier(QORIdentifier&& other) noexcept
    : briselrules_35_0::IIdentifier(other),
      plugin2::iface::IPrintIdentifier(other),
      path_(std::move(other.path_)),
      indizes_(std::move(other.indizes_)),
      usb_(other.usb_),
      geteilterPfad_(other.geteilterPfad_),
      geteilteIndizes_(other.geteilteIndizes_) {}

QORIdentifier::QORIdentifier(std::string path) : path_(std::move(path)), indizes_{1, 1}, usb_(kKeinUsb) {}

QORIdentifier::QORIdentifier(std::string path, std::vector<int> indizes)
    : QORIdentifier(std::move(path), std::move(indizes), kKeinUsb) {}

QORIdentifier::QORIdentifier(std::string path, std::vector<int> indizes, int usb)
    : path_(std::move(path)), indizes_(std::move(indizes)), usb_(usb) {
  // Tests the member, not the parameter, which has been moved from by now.
  checked(indizes_);
}

QORIdentifier::QORIdentifier(const briselrules_35_0::IIdentifier& other)
    : path_(other.getName()), indizes_(checked(other.getIndizes())), usb_(other.getUsb()) {}

// Leaves path_ empty, since getName reads the shared text. indizes must hold the pair whenever
// geteilteIndizes is null; no test is made here.
QORIdentifier::QORIdentifier(const std::string* geteilterPfad, const std::vector<int>* geteilteIndizes,
                             std::vector<int> indizes, int usb)
    : indizes_(std::move(indizes)),
      usb_(usb),
      geteilterPfad_(geteilterPfad),
      geteilteIndizes_(geteilteIndizes) {}

const std::string* QORIdentifier::geteilterPfad(const std::string& pfad) {
  static GeteiltePfade* const pfade = new GeteiltePfade();  // never destroyed, see GeteiltePfade
  return pfade->teile(pfad);
}

// With index 256 the pair is shared and the own vector stays empty; with 257 paar is null and the
// identifier carries {lfdNr, 257} itself.
QORIdentifier QORIdentifier::geteilt(const std::string* pfad, int lfdNr, int index, int usb) {
  const std::vector<int>* paar = geteilteIndizes(lfdNr, index);
  return QORIdentifier(pfad, paar, paar != nullptr ? std::vector<int>() : std::vector<int>{lfdNr, index},
                       usb);
}

QORIdentifier QORIdentifier::geteilt(const std::string& pfad, int lfdNr, int index, int usb) {
  return geteilt(geteilterPfad(pfad), lfdNr, index, usb);
}

// The pointers must be assigned together with the own parts: a shared pointer left from the old
// value would hide the new path or indices.
QORIdentifier& QORIdentifier::operator=(const QORIdentifier& other) {
  path_ = other.path_;
  indizes_ = other.indizes_;
  usb_ = other.usb_;
  geteilterPfad_ = other.geteilterPfad_;
  geteilteIndizes_ = other.geteilteIndizes_;
  return *this;
}

QORIdentifier& QORIdentifier::operator=(QORIdentifier&& other) noexcept {
  path_ = std::move(other.path_);
  indizes_ = std::move(other.indizes_);
  usb_ = other.usb_;
  geteilterPfad_ = other.geteilterPfad_;
  geteilteIndizes_ = other.geteilteIndizes_;
  return *this;
}

const std::string& QORIdentifier::getQualifier() const {
  static const std::string qualifier = "DEFAULT";
  return qualifier;
}

namespace {

// Takes only the first and last index, so {1, 2, 7} gives "1.7". A path without a slash is used
// whole, and a delivered -2 ends in "@-2" while "none" adds nothing.
std::string kurzformVon(const std::string& path, const std::vector<int>& indizes, int usb) {
  const std::size_t slash = path.rfind('/');
  std::string text = slash == std::string::npos ? path : path.substr(slash + 1);
  text += "/" + std::to_string(indizes.front()) + "." + std::to_string(indizes.back());
  if (usb != kKeinUsb) text += "@" + usbText(usb);
  return text;
}

// Each segment keeps its leading slash. Text before the first slash is dropped, and a path without
// any slash gives an empty result.
std::string indexedPathVon(const std::string& path, const std::vector<int>& indizes) {
  std::vector<std::string> segmente;
  std::size_t pos = path.find('/');
  while (pos != std::string::npos) {
    const std::size_t next = path.find('/', pos + 1);
    segmente.push_back(path.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
    pos = next;
  }
  std::string text;
  std::size_t naechster = 0;
  // The last index is reserved for the last segment. "/A/B/C/D" with {1, 2, 3} has two leading
  // indices and becomes "/A[1]/B[2]/C[*]/D[3]". An empty vector would wrap this subtraction.
  const std::size_t vorLetztem = indizes.size() - 1;
  for (std::size_t i = 0; i < segmente.size(); ++i) {
    text += segmente[i] + "[";
    if (i + 1 == segmente.size()) {
      text += std::to_string(indizes.back());
    } else if (naechster < vorLetztem) {
      text += std::to_string(indizes[naechster++]);
    } else {
      text += "*";
    }
    text += "]";
  }
  return text;
}

}  // namespace

std::string QORIdentifier::toKurzform() const { return kurzformVon(getName(), getIndizes(), usb_); }

std::string QORIdentifier::toIndexedPath() const { return indexedPathVon(getName(), getIndizes()); }

std::string QORIdentifier::kurzform(const briselrules_35_0::IIdentifier& identifier) {
  return kurzformVon(identifier.getName(), checked(identifier.getIndizes()), identifier.getUsb());
}

std::string QORIdentifier::indexedPath(const briselrules_35_0::IIdentifier& identifier) {
  return indexedPathVon(identifier.getName(), checked(identifier.getIndizes()));
}

// The result refers into identifier instead of copying, so it must not outlive it.
QORIdentifier::Teile QORIdentifier::teileVon(const briselrules_35_0::IIdentifier& identifier) {
  return {identifier.getName(), checked(identifier.getIndizes()), identifier.getUsb()};
}

// Compares the same three parts as kleiner, so two identifiers are equal exactly when neither
// sorts before the other.
bool QORIdentifier::operator==(const QORIdentifier& other) const {
  return getName() == other.getName() && usb_ == other.usb_ && getIndizes() == other.getIndizes();
}

}  // namespace qor2
}  // namespace tavo
