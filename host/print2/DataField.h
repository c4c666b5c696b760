// DataField and DataItemDataField: the data item that the print engine walks,
// one field value with what the layout asks of it (Kennzahl, Sachbereich,
// MZI, formats). A plain DataField is an item of the old data API; a
// DataItemDataField also carries the Untersachbereich and the property map
// that the new data API publishes.
//
//   BaseIntrusivePtr<DataField> f = service->getCurrentDataItem();
//   if (f && f->hatKennzahl()) use(f->getKennzahl());
//   auto item = dynamicPtrCast<DataItemDataField>(f);
//
// Thread-safety: none. Ownership: shared through intrusive pointers; the
// property map belongs to its item.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/print2/BaseObject.h"
#include "host/print2/TypedValue.h"

namespace tavo {
namespace print2 {

class DataField : public BaseObject {
 public:
  DataField() = default;

  const std::string& getKennung() const { return kennung_; }
  const std::string& getWert() const { return wert_; }
  bool hatSachbereich() const { return hatSachbereich_; }
  const std::string& getSachbereich() const { return sachbereich_; }
  bool hatKennzahl() const { return hatKennzahl_; }
  const std::string& getKennzahl() const { return kennzahl_; }
  bool hatMzi() const { return hatMzi_; }
  int getMzi() const { return mzi_; }
  // The field format name ("Zahl", "Datum", "Steuernummer", ...).
  const std::string& getFeldformatName() const { return feldformatName_; }
  // The format text of the field ("ha/a/m", "JJJJ", ...).
  const std::string& getFormat() const { return format_; }
  int getNachkommastellen() const { return nachkommastellen_; }
  // The date-format text ("MM", "TT.MM.", "JJJJMMTT", ...).
  const std::string& getDatumsformat() const { return datumsformat_; }
  // The predefined-type name ("Steuernummer", "DATUM_MMJJ", ...), or empty.
  const std::string& getVordefinierterTyp() const { return vordefinierterTyp_; }

  void setKennung(std::string v) { kennung_ = std::move(v); }
  void setWert(std::string v) { wert_ = std::move(v); }
  void setSachbereich(std::string v) {
    sachbereich_ = std::move(v);
    hatSachbereich_ = true;
  }
  void setKennzahl(std::string v) {
    kennzahl_ = std::move(v);
    hatKennzahl_ = true;
  }
  void setMzi(int v) {
    mzi_ = v;
    hatMzi_ = true;
  }
  void setFeldformatName(std::string v) { feldformatName_ = std::move(v); }
  void setFormat(std::string v) { format_ = std::move(v); }
  void setNachkommastellen(int v) { nachkommastellen_ = v; }
  void setDatumsformat(std::string v) { datumsformat_ = std::move(v); }
  void setVordefinierterTyp(std::string v) { vordefinierterTyp_ = std::move(v); }

  void dump(std::ostream& out) const override;

 private:
  std::string kennung_;
  std::string wert_;
  bool hatSachbereich_ = false;
  std::string sachbereich_;
  bool hatKennzahl_ = false;
  std::string kennzahl_;
  bool hatMzi_ = false;
  int mzi_ = 0;
  std::string feldformatName_;
  std::string format_;
  int nachkommastellen_ = 0;
  std::string datumsformat_;
  std::string vordefinierterTyp_;
};

// The properties of an item, in the order the item was given them.
using PropertyMap = std::vector<std::pair<std::string, TypedValue>>;

class DataItemDataField : public DataField {
 public:
  // -2 means no Untersachbereich.
  bool hatUntersachbereich() const { return usb_ != -2; }
  int getUntersachbereich() const { return usb_; }
  void setUntersachbereich(int usb) { usb_ = usb; }
  // Null when the item carries no property map.
  const PropertyMap* getProperties() const { return properties_.get(); }
  void setProperties(PropertyMap properties) {
    properties_ = std::make_unique<PropertyMap>(std::move(properties));
  }
  void clearProperties() { properties_.reset(); }

 private:
  int usb_ = -2;
  std::unique_ptr<PropertyMap> properties_;
};

// The names under which a DataItemDataField publishes its properties.
class DataItemSetTavoData2 {
 public:
  static const std::string& getPropertyFeldkennung();
  static const std::string& getPropertyKennzahl();
  static const std::string& getPropertyKennzahl_ignoriert();
  static const std::string& getPropertyLfdnr_vordruck();
  static const std::string& getPropertyMzi();
  static const std::string& getPropertySachbereich();
  static const std::string& getPropertySonderdruck();
  static const std::string& getPropertyUntersachbereich();
  static const std::string& getPropertyWert();
  static const std::string& getPropertyWertlaenge();
  static const std::string& getPropertyFormat();
  static const std::string& getPropertyAnzahlnachkommastellen();
  // A prefix: the item publishes one property per index level, the level
  // number (from 1) after the prefix.
  static const std::string& getPropertyIndex();
  static const std::string& getPropertyFeldformat();
  static const std::string& getPropertyErste_seite_feld();
};

}  // namespace print2
}  // namespace tavo
