// MetaDataValidierungIntern: the data kind's query object for validation
// runs, formats, operators and the sorter. It answers from the data-kind
// meta data's look-ups ("MetaFeld", "MetaFeldEindeutig", "MetaContainer",
// "MetaRegel") and from the tables the data kind computed while it was
// built.
//
//   const IMetaDataValidierung& meta = datenart.getMetaDataValidierung();
//   meta.getPfad("3003303");             // "/USt2A/Steuerpflichtige_Lieferungen_etc/3003303"
//   meta.getMaxZeile("unbekannt");       // 0
//
// The strict look-ups throw std::invalid_argument ("Feld <n> in Regelmenge
// nicht definiert", "Container <n> in Regelmenge nicht definiert").
// Thread-safety: read-only after setzeZeichensatz, which the rule module
// calls once while it builds its meta data; no locks.
// Ownership: the data-kind meta data creates and owns it; the data kind,
// the name lists and the maps it points to belong to that meta data.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rules/engine/IMetaDataValidierung.h"

namespace briselrules_35_0 {

class IMetaDatenartVZApp;
namespace internal {
class FeldPruefTabelle;
}
class MetaDatenartVZApp;

class MetaDataValidierungIntern : public IMetaDataValidierung {
 public:
  // formate: the data kind's field formats by unique name.
  MetaDataValidierungIntern(const IMetaDatenartVZApp* datenart, char dezimaltrenner,
                            const std::vector<std::string>* usbIndexFeldNamen, int vz,
                            const MetaDatum* vzDatum, bool quelldatenart,
                            const std::map<std::string, long>* maxUsbNachName,
                            const std::map<std::string, long>* maxZeileNachUniqueName,
                            const std::map<std::string, const IFormatDefinition*>* formate);
  ~MetaDataValidierungIntern() override { datenart_ = nullptr; }

  void setzeZeichensatz(const MetaZeichensatz& zeichensatz) override;
  const MetaZeichensatz& getZeichensatz() const override { return zeichensatz_; }
  const std::vector<std::string>& getUsbIndexFeldNamen() const override { return *usbIndexFeldNamen_; }
  const boost::gregorian::date& getVZDatum() const override { return *vzDatum_; }
  std::string getAnwendung() const override;
  std::string getDatenart() const override;
  bool istVZbasiert() const override;
  bool istEncodingUTF8() const override;
  std::string getVZText() const override;
  std::string getAppVersion() const override;
  std::string getVersion() const override;
  char getDezimaltrenner() const override { return dezimaltrenner_; }
  int getVZ() const override { return istVZbasiert() ? vz_ : 2000; }
  std::string getPfad(const std::string& name) const override;
  std::string getUniqueName(const std::string& name) const override;
  bool istFeld(const std::string& name) const override { return feld(name) != nullptr; }
  bool istContainer(const std::string& pfad) const override { return container(pfad) != nullptr; }
  const std::vector<long>& getMaxIndices(const IMetaFeld& feld) const override;
  const std::vector<long>& getMaxIndicesVonFeld(const std::string& uniqueName) const override;
  const std::vector<long>& getContainerMaxIndices(const std::string& pfad) const override;
  int getInterneFeldnummer(const std::string& uniqueName) const override;
  bool istQuelldatenart() const override { return quelldatenart_; }
  bool istEindeutigerFeldname(const std::string& name) const override {
    return eindeutigesFeld(name) != nullptr;
  }
  bool istFeldnamenEindeutig() const override;
  MetaIndexFelder getIndexFields(const std::string& pfad) const override;
  bool istIndexFeld(const std::string& uniqueName) const override;
  bool hatIndexFields() const override;
  const MetaRefIdentifierIntern& getReferenzierteFelder(const std::string& regel) const override;
  bool istExplicitlyMandatory(const std::string& name) const override;
  std::set<std::string> getUnterelemente(const std::string& pfad) const override;
  std::set<std::string> getContainerPfade(const std::string& pfad) const override;
  std::set<std::string> getFeldnamen(const std::string& pfad) const override;
  long getMaxUsb(const std::string& name) const override;
  const IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const override;
  long getMaxZeile(const std::string& uniqueName) const override;
  const MetaSortInfo& getSortInfo() const override;

  // The formal check's answers per field name, gathered on first use.
  const internal::FeldPruefTabelle& getFeldPruefTabelle() const;
  // The path getPfad answers for the name, without a copy: true with the
  // path, or with null where getPfad throws; false when this object is not
  // built over a MetaDatenartVZApp's look-ups (then ask getPfad).
  bool findePfad(const std::string& name, const std::string*& pfad) const;

 private:
  const IMetaFeld* feld(const std::string& name) const;
  const IMetaFeld* eindeutigesFeld(const std::string& name) const;
  const IMetaFeld& strengesEindeutigesFeld(const std::string& name) const;
  const IMetaContainer* container(const std::string& pfad) const;
  const IMetaContainer& strengerContainer(const std::string& pfad) const;
  const std::string& datenartText(const std::string& schluessel) const;
  bool datenartFlag(const std::string& schluessel) const;

  const IMetaDatenartVZApp* datenart_;
  char dezimaltrenner_;
  MetaZeichensatz zeichensatz_;
  const std::vector<std::string>* usbIndexFeldNamen_;
  int vz_;
  const MetaDatum* vzDatum_;
  bool quelldatenart_;
  const std::map<std::string, long>* maxUsbNachName_;
  const std::map<std::string, long>* maxZeileNachUniqueName_;
  const MetaRefIdentifierIntern leereMenge_;
  const std::map<std::string, const IFormatDefinition*>* formate_;
  mutable std::once_flag feldPruefTabelleGebaut_;
  mutable std::shared_ptr<const internal::FeldPruefTabelle> feldPruefTabelle_;
  // The data kind's look-ups by name when this object is built over a
  // MetaDatenartVZApp and its own tables; null otherwise.
  const MetaDatenartVZApp* namen_ = nullptr;
  // The data kind's flags that such a data kind has stored before it builds
  // this object and never changes: 0 or 1, -1 to ask the data kind.
  signed char utf8_ = -1;
  signed char vzBasiert_ = -1;
  signed char feldnamenEindeutig_ = -1;
  signed char indexFields_ = -1;
};

}  // namespace briselrules_35_0
