// QORIdentifier: the identifier of one field value of a tax case: the field's
// path, one index per level (at least two: the form's lfdNr, then the row)
// and the Untersachbereich (-2: none). It is the key of every value map of
// the data model and the identifier the rules runtime and the print engine
// see.
//
//   QORIdentifier id("/A/B/Kz81", {1, 3}, 2);
//   id.toKurzform();      // "Kz81/1.3@2"
//   id.toIndexedPath();   // "/A[1]/B[*]/Kz81[3]"
//
// A delivered Untersachbereich "-2" is kept as INT32_MIN, apart from "none";
// every text form writes it as -2 again (usbText).
// An identifier the reader builds for a field of the meta model shares its
// path, and its indices while they are small, with every other identifier
// of them (QORIdentifier::geteilt): copies of it allocate nothing.
// Thread-safety: a value; one thread at a time. The shared parts are
// immutable and live as long as the process.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host/IPrintIdentifier.h"
#include "rules/values/IIdentifier.h"

namespace tavo {
namespace qor2 {

// The Untersachbereich of a field outside any Usb.
constexpr int kKeinUsb = -2;
// A delivered Usb text "-2", kept apart from kKeinUsb.
constexpr int kGelieferteUsbMinus2 = std::numeric_limits<std::int32_t>::min();

// The decimal text of an Untersachbereich; the delivered -2 reads -2.
std::string usbText(int usb);

class QORIdentifier : public briselrules_35_0::IIdentifier, public plugin2::iface::IPrintIdentifier {
 public:
  QORIdentifier(const QORIdentifier& other);
  QORIdentifier(QORIdentifier&& other) noexcept;
  explicit QORIdentifier(std::string path);
  QORIdentifier(std::string path, std::vector<int> indizes);
  QORIdentifier(std::string path, std::vector<int> indizes, int usb);
  // Copies name, indices and Usb; std::invalid_argument with fewer than two
  // indices.
  explicit QORIdentifier(const briselrules_35_0::IIdentifier& other);
  // QORIdentifier(pfad, {lfdNr, index}, usb) over the shared copy of pfad
  // and, for small numbers, of the two indices. Only for texts of a bounded
  // set (the paths of the meta model): a shared text is never freed.
  static QORIdentifier geteilt(const std::string& pfad, int lfdNr, int index, int usb);
  // The shared copy of pfad that geteilt uses, and geteilt over it.
  static const std::string* geteilterPfad(const std::string& pfad);
  static QORIdentifier geteilt(const std::string* pfad, int lfdNr, int index, int usb);
  QORIdentifier& operator=(const QORIdentifier& other);
  QORIdentifier& operator=(QORIdentifier&& other) noexcept;
  ~QORIdentifier() override = default;

  const std::string& getName() const override { return geteilterPfad_ != nullptr ? *geteilterPfad_ : path_; }
  const std::vector<int>& getIndizes() const override {
    return geteilteIndizes_ != nullptr ? *geteilteIndizes_ : indizes_;
  }
  int getUsb() const override { return usb_; }
  QORIdentifier* clone() const override { return new QORIdentifier(*this); }
  // Always "DEFAULT".
  const std::string& getQualifier() const override;

  // Last path segment, "/", first index, ".", last index, then "@" and the
  // Usb when there is one.
  std::string toKurzform() const;
  // Every "/" segment with "[index]": the last gets the last index, the others
  // the leading indices while they last, else "*".
  std::string toIndexedPath() const;
  // Both forms of any identifier, without a copy of it; std::invalid_argument
  // with fewer than two indices.
  static std::string kurzform(const briselrules_35_0::IIdentifier& identifier);
  static std::string indexedPath(const briselrules_35_0::IIdentifier& identifier);

  // By path (bytes), then Usb, then indices (a prefix sorts first).
  bool operator<(const QORIdentifier& other) const { return kleiner(teile(), other.teile()); }
  bool operator==(const QORIdentifier& other) const;

  // The parts of an identifier as the order compares them, read once, so
  // that a map keyed by QORIdentifier is searched for any identifier without
  // building a key.
  struct Teile {
    const std::string& path;
    const std::vector<int>& indizes;
    int usb;
  };
  // Throws std::invalid_argument with fewer than two indices, as the
  // conversion to QORIdentifier does.
  static Teile teileVon(const briselrules_35_0::IIdentifier& identifier);
  Teile teile() const { return {getName(), getIndizes(), usb_}; }
  // Inline: the value maps compare on every look-up.
  static bool kleiner(const Teile& a, const Teile& b) {
    // Shared paths are the same text at the same place.
    if (&a.path != &b.path) {
      if (const int c = a.path.compare(b.path); c != 0) return c < 0;
    }
    if (a.usb != b.usb) return a.usb < b.usb;
    return std::lexicographical_compare(a.indizes.begin(), a.indizes.end(), b.indizes.begin(),
                                        b.indizes.end());
  }

  // The order of operator<, also between a QORIdentifier and the parts of
  // another identifier.
  struct Ordnung {
    using is_transparent = void;
    bool operator()(const QORIdentifier& a, const QORIdentifier& b) const { return a < b; }
    bool operator()(const QORIdentifier& a, const Teile& b) const { return kleiner(a.teile(), b); }
    bool operator()(const Teile& a, const QORIdentifier& b) const { return kleiner(a, b.teile()); }
  };

 private:
  QORIdentifier(const std::string* geteilterPfad, const std::vector<int>* geteilteIndizes,
                std::vector<int> indizes, int usb);

  // Empty while the shared part stands in for them.
  std::string path_;
  std::vector<int> indizes_;
  int usb_;
  const std::string* geteilterPfad_ = nullptr;
  const std::vector<int>* geteilteIndizes_ = nullptr;
};

}  // namespace qor2
}  // namespace tavo
