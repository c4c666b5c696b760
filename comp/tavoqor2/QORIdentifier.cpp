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

const std::string& QORIdentifier::getQualifier() const {
  static const std::string qualifier = "DEFAULT";
  return qualifier;
}

std::string QORIdentifier::toKurzform() const {
  const std::size_t slash = path_.rfind('/');
  std::string text = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  text += "/" + std::to_string(indizes_.front()) + "." + std::to_string(indizes_.back());
  if (usb_ != kKeinUsb) text += "@" + usbText(usb_);
  return text;
}

std::string QORIdentifier::toIndexedPath() const {
  std::vector<std::string> segmente;
  std::size_t pos = path_.find('/');
  while (pos != std::string::npos) {
    const std::size_t next = path_.find('/', pos + 1);
    segmente.push_back(path_.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
    pos = next;
  }
  std::string text;
  std::size_t naechster = 0;
  const std::size_t vorLetztem = indizes_.size() - 1;
  for (std::size_t i = 0; i < segmente.size(); ++i) {
    text += segmente[i] + "[";
    if (i + 1 == segmente.size()) {
      text += std::to_string(indizes_.back());
    } else if (naechster < vorLetztem) {
      text += std::to_string(indizes_[naechster++]);
    } else {
      text += "*";
    }
    text += "]";
  }
  return text;
}

bool QORIdentifier::operator<(const QORIdentifier& other) const {
  if (const int c = path_.compare(other.path_); c != 0) return c < 0;
  if (usb_ != other.usb_) return usb_ < other.usb_;
  return std::lexicographical_compare(indizes_.begin(), indizes_.end(), other.indizes_.begin(),
                                      other.indizes_.end());
}

bool QORIdentifier::operator==(const QORIdentifier& other) const {
  return path_ == other.path_ && usb_ == other.usb_ && indizes_ == other.indizes_;
}

}  // namespace qor2
}  // namespace tavo
