// MetaContainer: the meta entity of one container (a Datenteil or a section
// of it). The data-kind meta data creates it from its record, adds children,
// fields and rules while it builds the model, and finally publishes the
// lists under their keys.
//
//   MetaContainer c(beschreibung);
//   c.fuegeFeldHinzu(&feld);
//   c.setzeMaxIndices(&eltern, beschreibung.maxIndex);
//   c.veroeffentliche();
//   auto felder = boost::any_cast<MetaFeldListe>(c.getWert(KEY_FelderListe));
//
// Thread-safety: the non-virtual setters run only during construction of the
// meta data; afterwards read-only for any number of threads.
// Ownership: owns none of the objects it points to.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaBeschreibung.h"
#include "rules/engine/MetaEntity.h"
#include "rules/engine/MetaWerte.h"

namespace briselrules_35_0 {

class MetaContainer : public IMetaContainer {
 public:
  explicit MetaContainer(const MetaContainerBeschreibung& beschreibung);
  MetaContainer(const MetaContainer&) = delete;
  MetaContainer& operator=(const MetaContainer&) = delete;

  const std::set<std::string>& getSchluessel() const override { return entity_.getSchluessel(); }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& schluessel) const override {
    return entity_.getWert(schluessel);
  }

  void fuegeKindHinzu(const IMetaContainer* kind);
  // Also records the field as an index field when its "Name", or else its
  // "PfadName", is one of the record's index-field names.
  void fuegeFeldHinzu(const IMetaFeld* feld);
  void fuegeRegelHinzu(const IMetaRegel* regel);
  // "MaxIndices": the parent's list (none for a Datenteil) and maxIndex, 0 included.
  void setzeMaxIndices(const IMetaContainer* eltern, int maxIndex);
  void setzeUsbIndexFeldName(const std::string& name) { usbIndexFeldName_ = name; }
  const std::string& getUsbIndexFeldName() const { return usbIndexFeldName_; }
  void setzeWert(const std::string& schluessel, boost::any wert) {
    entity_.setzeWert(schluessel, std::move(wert));
  }
  const std::vector<std::string>& getIndexFeldNamen() const { return indexFeldNamen_; }
  // Stores "ContainerListe", "RegelListe" and "FelderListe"; called once after
  // every field and rule is added.
  void veroeffentliche();

 private:
  MetaEntity entity_;
  MetaContainerListe kinder_;
  MetaFeldListe felder_;
  std::set<const IMetaRegel*> regeln_;
  MetaFeldListe indexFelder_;
  std::vector<std::string> indexFeldNamen_;
  std::string usbIndexFeldName_;
  std::string name_;
};

}  // namespace briselrules_35_0
