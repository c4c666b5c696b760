#include "comp/tavoqor2/QORIdentifier.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tavo {
namespace qor2 {

namespace {

const std::vector<int>& checked(const std::vector<int>& indizes) {
  if (indizes.size() < 2) throw std::invalid_argument("Es sind immer mindestens zwei Indizes anzugeben");
  return indizes;
}

}  // namespace

std::string usbText(int usb) {
  if (usb == kGelieferteUsbMinus2) return "-2";
  return std::to_string(usb);
}

QORIdentifier::QORIdentifier(const QORIdentifier& other)
    : briselrules_35_0::IIdentifier(other),
      plugin2::iface::IPrintIdentifier(other),
      path_(other.path_),
      indizes_(other.indizes_),
      usb_(other.usb_) {}

QORIdentifier::QORIdentifier(QORIdentifier&& other) noexcept
    : briselrules_35_0::IIdentifier(other),
      plugin2::iface::IPrintIdentifier(other),
      path_(std::move(other.path_)),
      indizes_(std::move(other.indizes_)),
      usb_(other.usb_) {}

QORIdentifier::QORIdentifier(std::string path) : path_(std::move(path)), indizes_{1, 1}, usb_(kKeinUsb) {}

QORIdentifier::QORIdentifier(std::string path, std::vector<int> indizes)
    : QORIdentifier(std::move(path), std::move(indizes), kKeinUsb) {}

QORIdentifier::QORIdentifier(std::string path, std::vector<int> indizes, int usb)
    : path_(std::move(path)), indizes_(std::move(indizes)), usb_(usb) {
  checked(indizes_);
}

QORIdentifier::QORIdentifier(const briselrules_35_0::IIdentifier& other)
    : path_(other.getName()), indizes_(checked(other.getIndizes())), usb_(other.getUsb()) {}

QORIdentifier& QORIdentifier::operator=(const QORIdentifier& other) {
  path_ = other.path_;
  indizes_ = other.indizes_;
  usb_ = other.usb_;
  return *this;
}

QORIdentifier& QORIdentifier::operator=(QORIdentifier&& other) noexcept {
  path_ = std::move(other.path_);
  indizes_ = std::move(other.indizes_);
  usb_ = other.usb_;
  return *this;
}

const std::string& QORIdentifier::getQualifier() const {
  static const std::string qualifier = "DEFAULT";
  return qualifier;
}

namespace {

std::string kurzformVon(const std::string& path, const std::vector<int>& indizes, int usb) {
  const std::size_t slash = path.rfind('/');
  std::string text = slash == std::string::npos ? path : path.substr(slash + 1);
  text += "/" + std::to_string(indizes.front()) + "." + std::to_string(indizes.back());
  if (usb != kKeinUsb) text += "@" + usbText(usb);
  return text;
}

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

std::string QORIdentifier::toKurzform() const { return kurzformVon(path_, indizes_, usb_); }

std::string QORIdentifier::toIndexedPath() const { return indexedPathVon(path_, indizes_); }

std::string QORIdentifier::kurzform(const briselrules_35_0::IIdentifier& identifier) {
  return kurzformVon(identifier.getName(), checked(identifier.getIndizes()), identifier.getUsb());
}

std::string QORIdentifier::indexedPath(const briselrules_35_0::IIdentifier& identifier) {
  return indexedPathVon(identifier.getName(), checked(identifier.getIndizes()));
}

QORIdentifier::Teile QORIdentifier::teileVon(const briselrules_35_0::IIdentifier& identifier) {
  return {identifier.getName(), checked(identifier.getIndizes()), identifier.getUsb()};
}

bool QORIdentifier::kleiner(const Teile& a, const Teile& b) {
  if (const int c = a.path.compare(b.path); c != 0) return c < 0;
  if (a.usb != b.usb) return a.usb < b.usb;
  return std::lexicographical_compare(a.indizes.begin(), a.indizes.end(), b.indizes.begin(), b.indizes.end());
}

bool QORIdentifier::operator<(const QORIdentifier& other) const { return kleiner(teile(), other.teile()); }

bool QORIdentifier::operator==(const QORIdentifier& other) const {
  return path_ == other.path_ && usb_ == other.usb_ && indizes_ == other.indizes_;
}

}  // namespace qor2
}  // namespace tavo
