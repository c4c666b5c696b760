/*
 * Turns the values of the print data into data items that carry both typed fields and an ordered
 * property map. A lookup first consults the items registered by the engine, then resolves the
 * Kennung to a path and builds an item from the first value found there. Listing the whole block
 * walks the data iterator and builds each item through the same factory method, so both ways yield
 * the same meta data. Items built from print data are not cached: each call makes new ones, and
 * changing one affects neither the print data nor later lookups.
 */
#include "host/print2/DataSetServiceTavoDataImpl.h"

#include <boost/shared_ptr.hpp>
#include <memory>
#include <set>

namespace tavo {
namespace print2 {

using plugin2::iface::IPrintDatenIterator;
using plugin2::iface::IPrintIdentifier;

namespace {

// Field formats that are predefined field types: their items name the type.
bool istVordefinierterTyp(const std::string& feldtyp) {
  // Matching is exact, including case, so the country code is listed in both its umlaut and its
  // transcribed spelling.
  static const std::set<std::string> typen{
      "EMail",        "IDNr",           "IBAN",    "BIC",        "Steuernummer", "Bundesfinanzamtsnummer",
      "Länderkürzel", "Laenderkuerzel", "UStIdNr", "DATUM_MMJJ", "DATUM_TTMMJJ"};
  return typen.count(feldtyp) != 0;
}

int zeichenAnzahl(const std::string& text) {
  int n = 0;
  // Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10. "für" has four
  // bytes, but the second byte of the ü is skipped, which gives 3.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

DataSetServiceTavoDataImpl::DataSetServiceTavoDataImpl(plugin2::iface::IPrintDaten* printDaten)
    : printDaten_(printDaten) {}

const std::string& DataSetServiceTavoDataImpl::getDataSetServiceName() {
  static const std::string name("DataSetServiceTavoData");
  return name;
}

bool DataSetServiceTavoDataImpl::getDataItem(const std::string& kennung,
                                             BaseIntrusivePtr<DataField>& out) const {
  // Registered items win even over a field of the same Kennung in the print data, and they are
  // found without any print data. The caller gets the shared item itself, not a copy.
  auto weiteres = weitereItems_.find(kennung);
  if (weiteres != weitereItems_.end()) {
    out = weiteres->second;
    return true;
  }
  // The empty check must come before kennung[0] is read below: an empty key has no first character
  // to tell a path from a Kennung.
  if (printDaten_ == nullptr || kennung.empty()) return false;
  std::string pfad = kennung;
  // A key beginning with "/" is used as the path unchanged; any other key must first be
  // translated, and an unknown one ends the lookup.
  if (kennung[0] != '/' && !printDaten_->getFeldnameZuKennung(kennung, pfad)) return false;
  boost::shared_ptr<IPrintDatenIterator> it;
  if (!printDaten_->getFeldIterator(pfad, it) || !it || !it->hasNext() || it->getIdentifier() == nullptr) {
    return false;
  }
  // No mzi is passed, so an item found this way reports hatMzi() as false.
  out = erzeugeDataItem(*it->getIdentifier(), it->getWert());
  return true;
}

void DataSetServiceTavoDataImpl::setDataItem(const std::string& kennung, BaseIntrusivePtr<DataField> item) {
  // A second item under the same key replaces the first. The key is compared as given, so an item
  // stored under its Kennung is not found here by its path.
  weitereItems_[kennung] = std::move(item);
}

// Fills the item and its property map side by side; the map keeps the order of the emplace_back
// calls. Without print data the item still gets its name, value, indices and Untersachbereich, but
// no Kennzahl, Sachbereich or format data.
BaseIntrusivePtr<DataItemDataField> DataSetServiceTavoDataImpl::erzeugeDataItem(const IPrintIdentifier& id,
                                                                                const std::string& wert,
                                                                                int mzi) const {
  BaseIntrusivePtr<DataItemDataField> item(new DataItemDataField);
  item->setKennung(id.getName());
  item->setWert(wert);
  item->setUntersachbereich(id.getUsb());
  if (mzi > 0) item->setMzi(mzi);
  PropertyMap props;
  props.emplace_back(DataItemSetTavoData2::getPropertyFeldkennung(), TypedValue::ofString(id.getName()));
  if (printDaten_ != nullptr) {
    const std::string kz = printDaten_->getKennzahl(id);
    const std::string sb = printDaten_->getSachbereich(id);
    const std::string feldtyp = printDaten_->getFeldtyp(id);
    const std::string format = printDaten_->getFormat(id);
    // The setters also raise the hat flags, so empty text must not reach them, or the item would
    // claim a Kennzahl or Sachbereich it lacks.
    if (!kz.empty()) item->setKennzahl(kz);
    if (!sb.empty()) item->setSachbereich(sb);
    item->setFeldformatName(feldtyp);
    item->setFormat(format);
    item->setDatumsformat(format);
    item->setNachkommastellen(printDaten_->getNachkommastellen(id));
    if (istVordefinierterTyp(feldtyp)) item->setVordefinierterTyp(feldtyp);
    if (!kz.empty())
      props.emplace_back(DataItemSetTavoData2::getPropertyKennzahl(), TypedValue::ofString(kz));
    if (!sb.empty())
      props.emplace_back(DataItemSetTavoData2::getPropertySachbereich(), TypedValue::ofString(sb));
    props.emplace_back(DataItemSetTavoData2::getPropertySonderdruck(),
                       TypedValue::ofString(printDaten_->getSonderdruck(id)));
    props.emplace_back(DataItemSetTavoData2::getPropertyFormat(), TypedValue::ofString(format));
    props.emplace_back(DataItemSetTavoData2::getPropertyAnzahlnachkommastellen(),
                       TypedValue::ofInt(item->getNachkommastellen()));
    props.emplace_back(DataItemSetTavoData2::getPropertyFeldformat(), TypedValue::ofString(feldtyp));
    // Published as the text "true" or "false", so readers have to compare strings.
    props.emplace_back(DataItemSetTavoData2::getPropertyErste_seite_feld(),
                       TypedValue::ofString(printDaten_->istErsteSeiteFeld(id) ? "true" : "false"));
  }
  const std::vector<int>& indizes = id.getIndizes();
  if (!indizes.empty()) {
    // The first index is published twice: indices {2, 5} give LfdNrVordruck 2 here and Index1 2,
    // Index2 5 in the loop below.
    props.emplace_back(DataItemSetTavoData2::getPropertyLfdnr_vordruck(), TypedValue::ofInt(indizes.front()));
  }
  if (mzi > 0) props.emplace_back(DataItemSetTavoData2::getPropertyMzi(), TypedValue::ofInt(mzi));
  // -2 is the same "none" mark that hatUntersachbereich tests, so the property is present exactly
  // when that method answers true.
  if (id.getUsb() != -2) {
    props.emplace_back(DataItemSetTavoData2::getPropertyUntersachbereich(), TypedValue::ofInt(id.getUsb()));
  }
  props.emplace_back(DataItemSetTavoData2::getPropertyWert(), TypedValue::ofString(wert));
  props.emplace_back(DataItemSetTavoData2::getPropertyWertlaenge(), TypedValue::ofInt(zeichenAnzahl(wert)));
  for (std::size_t level = 0; level < indizes.size(); ++level) {
    props.emplace_back(DataItemSetTavoData2::getPropertyIndex() + std::to_string(level + 1),
                       TypedValue::ofInt(indizes[level]));
  }
  // Moves the map away, so every property has to be added before this point.
  item->setProperties(std::move(props));
  return item;
}

std::vector<BaseIntrusivePtr<DataItemDataField>> DataSetServiceTavoDataImpl::getDataItems() const {
  std::vector<BaseIntrusivePtr<DataItemDataField>> items;
  if (printDaten_ == nullptr) return items;
  // The raw pointer is taken over here and deleted on return; a null iterator simply yields an
  // empty list.
  std::unique_ptr<IPrintDatenIterator> it(printDaten_->getDatenIterator());
  for (; it && it->hasNext(); it->next()) {
    // Entries without an identifier are left out, so the list can be shorter than the iteration;
    // next() in the loop header still moves past them.
    if (it->getIdentifier() != nullptr) items.push_back(erzeugeDataItem(*it->getIdentifier(), it->getWert()));
  }
  return items;
}

}  // namespace print2
}  // namespace tavo
