/*
 * Stores and looks up the field values of one data block in a sorted map whose entries live in the
 * block's own arena. setWert and addWert search by the parts of an identifier and build a full key
 * only for a new value. The writers differ on a key already present: setWert replaces its value,
 * addWert and emplaceWert keep it. Iterators and the dump walk the same map in key order.
 */
#include "comp/tavoqor2/QORDaten.h"

#include <tuple>
#include <utility>

#include "comp/tavoqor2/PluginLogger.h"
#include "comp/tavoqor2/QORDatenIterator.h"

namespace tavo {
namespace qor2 {

namespace rt = briselrules_35_0;

// The map is given this block's arena_ explicitly; a plain copy of a pmr map would take the
// default memory resource instead.
QORDaten::QORDaten(const QORDaten& other)
    : rt::IDaten(other),
      plugin2::iface::INutzdatenblock(other),
      name_(other.name_),
      nutzdatenTicket_(other.nutzdatenTicket_),
      headerVersion_(other.headerVersion_),
      empfaengerId_(other.empfaengerId_),
      empfaenger_(other.empfaenger_),
      produktName_(other.produktName_),
      produktVersion_(other.produktVersion_),
      datenLieferant_(other.datenLieferant_),
      untersachbereiche_(other.untersachbereiche_),
      werte_(other.werte_, &arena_) {}

QORDaten& QORDaten::operator=(const QORDaten& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  nutzdatenTicket_ = other.nutzdatenTicket_;
  headerVersion_ = other.headerVersion_;
  empfaengerId_ = other.empfaengerId_;
  empfaenger_ = other.empfaenger_;
  produktName_ = other.produktName_;
  produktVersion_ = other.produktVersion_;
  datenLieferant_ = other.datenLieferant_;
  untersachbereiche_ = other.untersachbereiche_;
  // Map assignment keeps the target's allocator, so the entries are copied into this block's
  // arena_. A monotonic arena does not reuse freed memory, so repeated assignments let it grow.
  werte_ = other.werte_;
  return *this;
}

std::string QORDaten::getWert(const rt::IIdentifier& identifier) const {
  auto it = werte_.find(QORIdentifier::teileVon(identifier));
  // An absent field and one stored with an empty text give the same answer.
  return it == werte_.end() ? std::string() : it->second;
}

std::string QORDaten::getWert(const rt::IIdentifier* identifier) const {
  return identifier == nullptr ? std::string() : getWert(*identifier);
}

std::string QORDaten::getFeldBezeichnung(const rt::IIdentifier& identifier) const {
  return name_ + QORIdentifier::indexedPath(identifier);
}

std::string QORDaten::getFeldBezeichnung(const rt::IIdentifier* identifier) const {
  return identifier == nullptr ? std::string() : getFeldBezeichnung(*identifier);
}

// Inserting into a std::map leaves its iterators valid, so values may be added during a walk; a
// new key is met only if it sorts after the current position.
rt::IDatenIterator* QORDaten::createIterator() const { return new QORDatenIterator(werte_); }

plugin2::iface::IPrintDatenIterator* QORDaten::createPrintIterator() const {
  return new QORDatenIterator(werte_);
}

namespace {

// A new key of the block: a QORIdentifier is copied as it stands, keeping
// its shared parts; any other identifier is converted.
template <typename Wert>
QORDaten::Werte::iterator neuerWert(QORDaten::Werte& werte, QORDaten::Werte::iterator vor,
                                    const rt::IIdentifier& identifier, Wert&& wert) {
  if (const auto* q = dynamic_cast<const QORIdentifier*>(&identifier)) {
    return werte.emplace_hint(vor, *q, std::forward<Wert>(wert));
  }
  // Key and value are built inside the map node, without a temporary key.
  return werte.emplace_hint(vor, std::piecewise_construct, std::forward_as_tuple(identifier),
                            std::forward_as_tuple(std::forward<Wert>(wert)));
}

}  // namespace

// A key is built only for a value that is not stored yet.
void QORDaten::setWert(const rt::IIdentifier& identifier, std::string wert) {
  const QORIdentifier::Teile teile = QORIdentifier::teileVon(identifier);
  const auto it = werte_.lower_bound(teile);
  // lower_bound gives the first key not less than the wanted one; if the wanted key is not less
  // than it either, the two are equal. Otherwise the new entry belongs just before it, which makes
  // it the right insertion hint.
  if (it != werte_.end() && !werte_.key_comp()(teile, it->first)) {
    it->second = std::move(wert);
    return;
  }
  neuerWert(werte_, it, identifier, std::move(wert));
}

void QORDaten::setWert(QORIdentifier&& identifier, std::string wert) {
  const auto it = werte_.lower_bound(QORIdentifier::teileVon(identifier));
  if (it != werte_.end() && !werte_.key_comp()(QORIdentifier::teileVon(identifier), it->first)) {
    it->second = std::move(wert);
    return;
  }
  // The identifier is moved only here, after both comparisons have read it; an existing key leaves
  // it untouched.
  werte_.emplace_hint(it, std::move(identifier), std::move(wert));
}

bool QORDaten::addWert(const rt::IIdentifier& identifier, const std::string& wert) {
  const QORIdentifier::Teile teile = QORIdentifier::teileVon(identifier);
  const auto it = werte_.lower_bound(teile);
  if (it != werte_.end() && !werte_.key_comp()(teile, it->first)) return false;
  neuerWert(werte_, it, identifier, wert);
  return true;
}

std::pair<QORDaten::Werte::const_iterator, bool> QORDaten::emplaceWert(Werte::const_iterator naechster,
                                                                       QORIdentifier identifier,
                                                                       std::string wert) {
  // emplace_hint returns only an iterator, so the size tells whether it stored: with 5 entries
  // before, 6 after means a new entry and 5 means the key was already there.
  const std::size_t vorher = werte_.size();
  const auto it = werte_.emplace_hint(naechster, std::move(identifier), std::move(wert));
  return {it, werte_.size() != vorher};
}

const std::vector<std::string>& QORDaten::getUntersachbereiche() const { return untersachbereiche_; }

void QORDaten::addUntersachbereich(const std::string& usb) { untersachbereiche_.push_back(usb); }

void QORDaten::dump() const { dumpWerte(); }

void QORDaten::dumpWerte() const {
  plugin2::iface::IHostLogger* logger = getPluginLogger();
  if (logger == nullptr) return;
  logger->log(kLogDebug, "QORDaten  Nutzdaten mit " + std::to_string(werte_.size()) + " Feldern.");
  for (const auto& [id, wert] : werte_) {
    (void)wert;  // values may be personal data: only identifiers are logged
    std::string indizes;
    // Joins the indices with commas: {1, 3} becomes "1, 3".
    for (std::size_t i = 0; i < id.getIndizes().size(); ++i) {
      if (i > 0) indizes += ", ";
      indizes += std::to_string(id.getIndizes()[i]);
    }
    logger->log(kLogDebug, "QORDaten  " + id.getName() + " (" + indizes + "), Usb: " + usbText(id.getUsb()) +
                               ", Index Lieferung: " + id.getQualifier());
  }
}

}  // namespace qor2
}  // namespace tavo
