#include "comp/tavoqor2/QORDaten.h"

#include "comp/tavoqor2/PluginLogger.h"
#include "comp/tavoqor2/QORDatenIterator.h"

namespace tavo {
namespace qor2 {

namespace rt = briselrules_35_0;

std::string QORDaten::getWert(const rt::IIdentifier& identifier) const {
  auto it = werte_.find(QORIdentifier(identifier));
  return it == werte_.end() ? std::string() : it->second;
}

std::string QORDaten::getWert(const rt::IIdentifier* identifier) const {
  return identifier == nullptr ? std::string() : getWert(*identifier);
}

std::string QORDaten::getFeldBezeichnung(const rt::IIdentifier& identifier) const {
  return name_ + QORIdentifier(identifier).toIndexedPath();
}

std::string QORDaten::getFeldBezeichnung(const rt::IIdentifier* identifier) const {
  return identifier == nullptr ? std::string() : getFeldBezeichnung(*identifier);
}

rt::IDatenIterator* QORDaten::createIterator() const { return new QORDatenIterator(werte_); }

plugin2::iface::IPrintDatenIterator* QORDaten::createPrintIterator() const {
  return new QORDatenIterator(werte_);
}

void QORDaten::setWert(const rt::IIdentifier& identifier, std::string wert) {
  werte_[QORIdentifier(identifier)] = std::move(wert);
}

bool QORDaten::addWert(const rt::IIdentifier& identifier, const std::string& wert) {
  return werte_.emplace(QORIdentifier(identifier), wert).second;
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
