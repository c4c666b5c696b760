/*
 * Answers the print engine's questions about one data block from two sources: the block gives
 * values, paths and iterators, and the validator's meta model gives the facts about a field.
 * Questions of the second kind go through metaFeld, which asks the model by field name and logs a
 * miss; the method then gives its own fallback. Lookups by path go through suche, which turns the
 * path into a key of the block's map. Block and validator may be null. The one state that changes
 * after construction is sbKzUnterdrueckt_, which blanks Kennzahl and Sachbereich.
 */
#include "comp/tavoqor2/print/PrintDaten.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include <boost/any.hpp>

#include "comp/tavoqor2/PfadName.h"
#include "comp/tavoqor2/QORDatenIterator.h"
#include "comp/tavoqor2/QORErklDaten.h"
#include "comp/tavoqor2/QORIdentifier.h"
#include "comp/tavoqor2/print/PrintLog.h"

namespace tavo {
namespace qor2 {

namespace iface = plugin2::iface;
namespace rt = briselrules_35_0;

namespace {

// One shared empty map for the case without a block. Being static, it outlives the iterators built
// on it, and repeated calls give the same object, so the result of suche can be compared with the
// end() that hatFeld fetches itself.
const QORDaten::Werte& keineWerte() {
  static const QORDaten::Werte leer;
  return leer;
}

void metaFehlt(const std::string& name) {
  printLog(kLogWarnung, "Meta-Informationen zum Feld " + name + " nicht gefunden");
}

// Casts sideways between two interfaces. The result is null when the object behind id does not
// implement rt::IIdentifier, and getWert and getFeldPfad pass that null on to the block.
const rt::IIdentifier* alsIdentifier(const iface::IPrintIdentifier& id) {
  return dynamic_cast<const rt::IIdentifier*>(&id);
}

class BlockSicht : public IDruckNutzdatenblock {
 public:
  explicit BlockSicht(const QORDaten& block) : block_(block) {}
  std::string getEmpfaengerId() const override { return block_.getEmpfaengerId(); }
  std::string getEmpfaenger() const override { return block_.getEmpfaenger(); }

 private:
  const QORDaten& block_;
};

class ErklSicht : public IDruckErklDaten {
 public:
  explicit ErklSicht(const QORErklDaten& erkl) : erkl_(erkl) {}
  std::string getEmpfaengerId() const override { return erkl_.getEmpfaengerId(); }
  std::string getEmpfaenger() const override { return erkl_.getEmpfaenger(); }
  std::string getZeitraum() const override { return erkl_.getZeitraum(); }
  std::string getOrdNrArt() const override { return erkl_.getOrdNrArt(); }
  std::string getStNr() const override { return erkl_.getStNr(); }
  std::string getID() const override { return erkl_.getID(); }
  std::string getIDEhefrau() const override { return erkl_.getIDEhefrau(); }
  std::string getVorgang() const override { return erkl_.getVorgang(); }
  std::string getUnterfallart() const override { return erkl_.getUnterfallart(); }
  std::string getTeleNummer() const override { return erkl_.getTeleNummer(); }
  std::string getCopyright() const override { return erkl_.getCopyright(); }
  std::string getBescheid() const override { return erkl_.getBescheid(); }

 private:
  const QORErklDaten& erkl_;
};

}  // namespace

PrintDaten::PrintDaten(QORDaten* block, int index, int anzahl, rt::IQOValidator* validator,
                       iface::IRequest* optionen, iface::IPrintParameter* druckParameter,
                       std::string dateiname)
    : block_(block),
      index_(index),
      anzahl_(anzahl),
      validator_(validator),
      optionen_(optionen),
      druckParameter_(druckParameter),
      dateiname_(std::move(dateiname)) {
  // The return is tested first, because the second branch takes any non-null block and would give
  // it the view that answers the recipient only. A null block fails both tests and leaves
  // blockSicht_ empty.
  if (const auto* erkl = dynamic_cast<const QORErklDaten*>(block_)) {
    blockSicht_ = std::make_unique<ErklSicht>(*erkl);
  } else if (block_ != nullptr) {
    blockSicht_ = std::make_unique<BlockSicht>(*block_);
  }
}

PrintDaten::~PrintDaten() = default;

const rt::IMetaDatenartVZApp* PrintDaten::metaDaten() const {
  return validator_ != nullptr ? validator_->getMetaDaten() : nullptr;
}

// A missing meta model, an empty answer and a stored null pointer all count as an unknown field.
// Nothing is cached, so five questions about an unknown field log five warnings.
const rt::IMetaFeld* PrintDaten::metaFeld(const std::string& name) const {
  const rt::IMetaDatenartVZApp* meta = metaDaten();
  const rt::IMetaFeld* feld = nullptr;
  if (meta != nullptr) {
    const boost::any antwort = meta->getWertParams("MetaFeld", std::vector<boost::any>{boost::any(name)});
    if (!antwort.empty()) feld = boost::any_cast<const rt::IMetaFeld*>(antwort);
  }
  if (feld == nullptr) metaFehlt(name);
  return feld;
}

std::string PrintDaten::getWert(const iface::IPrintIdentifier& id) const {
  return block_ != nullptr ? block_->getWert(alsIdentifier(id)) : std::string();
}

iface::IPrintDatenIterator* PrintDaten::getDatenIterator() const {
  if (block_ == nullptr) return new QORDatenIterator(keineWerte());
  return block_->createPrintIterator();
}

std::string PrintDaten::getFeldPfad(const iface::IPrintIdentifier& id) const {
  return block_ != nullptr ? block_->getFeldBezeichnung(alsIdentifier(id)) : std::string();
}

std::string PrintDaten::getKennzahl(const iface::IPrintIdentifier& id) const {
  if (sbKzUnterdrueckt_) return std::string();
  const rt::IMetaFeld* feld = metaFeld(id.getName());
  return feld != nullptr ? feld->getSbKzText(id.getIndizes(), std::string()) : std::string();
}

std::string PrintDaten::getFeldtyp(const iface::IPrintIdentifier& id) const {
  const rt::IMetaFeld* feld = metaFeld(id.getName());
  // The cast by value needs a std::string: an empty meta value throws boost::bad_any_cast here,
  // whereas getFormat tests for empty first and gives an empty text.
  return feld != nullptr ? boost::any_cast<std::string>(feld->getWert("Feldtyp")) : std::string();
}

std::string PrintDaten::getSachbereich(const iface::IPrintIdentifier& id) const {
  if (sbKzUnterdrueckt_) return std::string();
  const rt::IMetaFeld* feld = metaFeld(id.getName());
  return feld != nullptr ? feld->getSbKz(id.getIndizes(), std::string()) : std::string();
}

// Translates by position: the value's place in EnumerationWerte picks the text at the same place
// in EnumerationOberflaechenwerte. With values {"1", "2"} and texts {"Ja", "Nein"}, "2" is at
// place 1 and gives "Nein", while "3" is not found and comes back as "3". Lists of unequal length
// cannot be paired, so the raw value is returned then too.
std::string PrintDaten::getOberflaechenwert(const std::string& feldname, const std::string& wert) const {
  const rt::IMetaFeld* feld = metaFeld(feldname);
  if (feld == nullptr) return wert;
  // The pointer form of any_cast gives null for a missing or differently typed list instead of
  // throwing, which leads to the logged, empty result.
  const auto* werte = boost::any_cast<std::vector<std::string>>(&feld->getWert("EnumerationWerte"));
  const auto* texte =
      boost::any_cast<std::vector<std::string>>(&feld->getWert("EnumerationOberflaechenwerte"));
  if (werte == nullptr || texte == nullptr) {
    printLog(kLogFehler, "Oberflaechenwerte konnte nicht bestimmt werden, Feldname: " + feldname);
    return std::string();
  }
  if (werte->size() != texte->size()) {
    printLog(kLogWarnung, "Oberflaechenwerte sind inkonsistent für Feld " + feldname);
    return wert;
  }
  const auto it = std::find(werte->begin(), werte->end(), wert);
  return it != werte->end() ? (*texte)[static_cast<std::size_t>(it - werte->begin())] : wert;
}

std::string PrintDaten::getSonderdruck(const iface::IPrintIdentifier& id) const {
  const rt::IMetaFeld* feld = metaFeld(id.getName());
  return feld != nullptr ? boost::any_cast<std::string>(feld->getWert("Sonderdruck")) : std::string();
}

std::string PrintDaten::getFormat(const iface::IPrintIdentifier& id) const {
  const rt::IMetaFeld* feld = metaFeld(id.getName());
  if (feld == nullptr) return std::string();
  const boost::any& format = feld->getWert("Format");
  return format.empty() ? std::string() : boost::any_cast<std::string>(format);
}

int PrintDaten::getNachkommastellen(const iface::IPrintIdentifier& id) const {
  const rt::IMetaFeld* feld = metaFeld(id.getName());
  if (feld == nullptr) return 0;
  const boost::any& stellen = feld->getWert("Nachkommastellen");
  // A known field without an entry gives -1, while 0 can mean an unknown field or a stored 0.
  return stellen.empty() ? -1 : boost::any_cast<int>(stellen);
}

bool PrintDaten::istErsteSeiteFeld(const iface::IPrintIdentifier& id) const {
  const rt::IMetaFeld* feld = metaFeld(id.getName());
  return feld != nullptr && boost::any_cast<bool>(feld->getWert("ErsteSeiteFeld"));
}

bool PrintDaten::istZusatzFeld(const iface::IPrintIdentifier&) const { return false; }

bool PrintDaten::hatEindeutigeFeldnamen() const {
  const rt::IMetaDatenartVZApp* meta = metaDaten();
  return meta != nullptr && boost::any_cast<bool>(meta->getWert("Feldnamen_Eindeutig"));
}

iface::IRequest* PrintDaten::getOptionen() const { return optionen_; }

iface::IPrintParameter* PrintDaten::getDruckParameter() const { return druckParameter_; }

iface::INutzdatenblock* PrintDaten::getNutzdatenblock() const { return block_; }

QORDaten::Werte::const_iterator PrintDaten::suche(const std::string& pfad) const {
  const QORDaten::Werte& werte = block_ != nullptr ? block_->getWerte() : keineWerte();
  // The number of indices is part of the key. With unique field names it is fixed at 2, otherwise
  // it is one per slash: "/A/B/C" has three slashes and gives {1, 1, 1}. Since each index is 1, a
  // value stored only under other indices is not found.
  const std::size_t anzahl =
      hatEindeutigeFeldnamen() ? 2 : static_cast<std::size_t>(std::count(pfad.begin(), pfad.end(), '/'));
  return werte.find(QORIdentifier(pfad, std::vector<int>(anzahl, 1), kKeinUsb));
}

bool PrintDaten::getFeldIterator(const std::string& pfad,
                                 boost::shared_ptr<iface::IPrintDatenIterator>& out) const {
  const auto it = suche(pfad);
  const QORDaten::Werte& werte = block_ != nullptr ? block_->getWerte() : keineWerte();
  if (it == werte.end()) return false;
  // The range runs from the match to the end of the whole map, not of this field, so the caller
  // has to notice where the field's values stop. On a miss, out keeps its old content.
  out.reset(new QORDatenIterator(it, werte.end()));
  return true;
}

bool PrintDaten::hatFeld(const std::string& pfad) const {
  const QORDaten::Werte& werte = block_ != nullptr ? block_->getWerte() : keineWerte();
  return suche(pfad) != werte.end();
}

bool PrintDaten::getFeldnameZuKennung(const std::string& kennung, std::string& pfad) const {
  // Past this test metaDaten() is not null, since unique names are reported only with a meta
  // model. pfad is assigned after getPfadName has returned, so a false leaves it unchanged.
  if (!hatEindeutigeFeldnamen()) return false;
  try {
    pfad = getPfadName(kennung, metaDaten());
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

int PrintDaten::getIndex() const { return index_; }

int PrintDaten::getAnzahl() const { return anzahl_; }

std::string PrintDaten::getDateiname() const { return dateiname_; }

void PrintDaten::setSbKzUnterdrueckt(bool unterdrueckt) { sbKzUnterdrueckt_ = unterdrueckt; }

const std::string& PrintDaten::getFeldname(const iface::IPrintIdentifier& id) const { return id.getName(); }

const IDruckNutzdatenblock* PrintDaten::getDruckNutzdatenblock() const { return blockSicht_.get(); }

}  // namespace qor2
}  // namespace tavo
