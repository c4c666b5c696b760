// QORDaten: one data block (Nutzdatenblock) of a tax case: its header texts,
// the Untersachbereiche as delivered and every field value under its
// QORIdentifier, in identifier order. The rules runtime reads it as IDaten,
// the host as INutzdatenblock, the print engine through its print iterator.
//
//   QORDaten daten;
//   daten.addWert(QORIdentifier("/A/B/Kz81", {1, 1}), "5");   // true: stored
//   daten.addWert(QORIdentifier("/A/B/Kz81", {1, 1}), "6");   // false: kept "5"
//   std::unique_ptr<IDatenIterator> it(daten.createIterator());
//
// Thread-safety: one operation at a time.
// Ownership: blocks are held by shared pointers (QORNutzdatenListe);
// iterators belong to the caller and must not outlive the block.
#pragma once

#include <map>
#include <memory_resource>
#include <string>
#include <utility>
#include <vector>

#include "comp/tavoqor2/QORIdentifier.h"
#include "host/INutzdaten.h"
#include "host/IPrintDatenIterator.h"
#include "rules/engine/IDaten.h"

namespace tavo {
namespace qor2 {

class QORDaten : public briselrules_35_0::IDaten, public plugin2::iface::INutzdatenblock {
 public:
  // The entries live in the block's own arena: a block only grows, and a
  // case stores hundreds of values.
  using Werte = std::pmr::map<QORIdentifier, std::string, QORIdentifier::Ordnung>;

  QORDaten() = default;
  explicit QORDaten(std::string name) : name_(std::move(name)) {}
  // The copy keeps its values in an arena of its own.
  QORDaten(const QORDaten& other);
  QORDaten& operator=(const QORDaten& other);
  ~QORDaten() override = default;

  // The four operations of IDaten. getWert and setWert throw
  // std::invalid_argument for an identifier with fewer than two indices.
  std::string getWert(const briselrules_35_0::IIdentifier& identifier) const override;
  // The block's name followed by the indexed path.
  std::string getFeldBezeichnung(const briselrules_35_0::IIdentifier& identifier) const override;
  briselrules_35_0::IDatenIterator* createIterator() const override;
  void setWert(const briselrules_35_0::IIdentifier& identifier, std::string wert) override;

  virtual plugin2::iface::IPrintDatenIterator* createPrintIterator() const;
  // Writes the block to the host logger (never the values themselves).
  virtual void dump() const;
  virtual const std::vector<std::string>& getUntersachbereiche() const;
  virtual void addUntersachbereich(const std::string& usb);

  const std::string& getNutzdatenTicket() const override { return nutzdatenTicket_; }

  // The empty text for a null identifier.
  std::string getWert(const briselrules_35_0::IIdentifier* identifier) const;
  std::string getFeldBezeichnung(const briselrules_35_0::IIdentifier* identifier) const;
  // setWert of an identifier the caller no longer needs: a new key is moved
  // into the block.
  void setWert(QORIdentifier&& identifier, std::string wert);
  // Stores only when no value is stored yet; whether it stored.
  bool addWert(const briselrules_35_0::IIdentifier& identifier, const std::string& wert);
  // addWert of the identifier, moved into the block and looked for first
  // just before naechster (a reader passes the place after its previous
  // value: values often come in order). The entry stored, or the one already
  // there, and whether it stored.
  std::pair<Werte::const_iterator, bool> emplaceWert(Werte::const_iterator naechster,
                                                     QORIdentifier identifier, std::string wert);
  const Werte& getWerte() const { return werte_; }

  const std::string& getName() const { return name_; }
  const std::string& getHeaderVersion() const { return headerVersion_; }
  const std::string& getEmpfaengerId() const { return empfaengerId_; }
  const std::string& getEmpfaenger() const { return empfaenger_; }
  const std::string& getProduktName() const { return produktName_; }
  const std::string& getProduktVersion() const { return produktVersion_; }
  const std::string& getDatenLieferant() const { return datenLieferant_; }

  void setNutzdatenTicket(const std::string& v) { nutzdatenTicket_ = v; }
  void setHeaderVersion(const std::string& v) { headerVersion_ = v; }
  void setEmpfaengerId(const std::string& v) { empfaengerId_ = v; }
  void setEmpfaenger(const std::string& v) { empfaenger_ = v; }
  void setProduktName(const std::string& v) { produktName_ = v; }
  void setProduktVersion(const std::string& v) { produktVersion_ = v; }
  void setDatenLieferant(const std::string& v) { datenLieferant_ = v; }

 protected:
  void dumpWerte() const;

 private:
  // The first piece of the arena (each next one is larger): about thirty
  // entries, nothing until the first value.
  static constexpr std::size_t kArenaAnfang = 4096;

  std::string name_;
  std::string nutzdatenTicket_;
  std::string headerVersion_;
  std::string empfaengerId_;
  std::string empfaenger_;
  std::string produktName_;
  std::string produktVersion_;
  std::string datenLieferant_;
  std::vector<std::string> untersachbereiche_;
  // Declared before the map, which must go first.
  std::pmr::monotonic_buffer_resource arena_{kArenaAnfang};
  Werte werte_{&arena_};
};

}  // namespace qor2
}  // namespace tavo
