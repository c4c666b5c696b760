// MetaDatenartVZApp: the meta data of one data kind and assessment year,
// built once from the generated tables of a rule module. It owns every
// container, field and rule of the data kind and the data kind's query
// object (IMetaDataValidierung), answers the data-kind keys and finds
// fields, containers and rules by path, unique name or internal number.
//
//   MetaDatenartVZApp meta(kopf, feldTabellen, regelTabellen, container);
//   meta.setzeAdditivPflichtfeld({});
//   auto feld = boost::any_cast<MetaFeldZeiger>(meta.getWertParams(KEY_MetaFeld, {std::string("3003303")}));
//   meta.getMetaDataValidierung().getPfad("3003303");
//
// "SortedData" sorts through a StandardSorter (Sorter.h) after the formal
// check of a validation run. The take-over keys answer through
// Datenuebernahme.h and Einfuelldaten.h; "ZuordnungEinfuelldaten" and
// "ZuordnungBenoetigteZielFelder" only on the meta data of a source data
// kind built with the module's take-over definitions.
//
// Thread-safety: the setters run only while the rule module builds its meta
// data; afterwards read-only and safe for any number of threads (the fields'
// derived values are computed under once-flags).
// Ownership: owns every entity, the query object and the objects given to
// setzeXMLReader/setzeXMLWriter; the tables stay the module's. Pointers
// handed out live as long as this object. "PflichtFelder" hands out new
// identifiers that the caller owns; "SortedData" takes the data handed in
// and answers new data the caller owns, or answers the same pointer and
// takes nothing (Sorter.h); the units of the take-over keys belong to the
// caller, the identifiers of "ZuordnungBenoetigteZielFelder" do not
// (Datenuebernahme.h).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaBeschreibung.h"
#include "rules/engine/MetaEntity.h"
#include "rules/engine/MetaWerte.h"

namespace briselrules_35_0 {

class IDatenuebernahmeDefinition;
class IFormatDefinition;
class MetaContainer;
class MetaFeld;
class MetaRegel;
class RtInternalIdentifier;
struct QuelldatenartBeschreibung;

class MetaDatenartVZApp : public IMetaDatenartVZApp {
 public:
  // feldTabellen and regelTabellen: tables ended by a null pointer, each
  // ended by a record with a null pfadName; container: ended by a record
  // with a null pfadName.
  MetaDatenartVZApp(const MetaAppBeschreibung& kopf, const MetaFeldBeschreibung* const* feldTabellen,
                    const MetaRegelBeschreibung* const* regelTabellen,
                    const MetaContainerBeschreibung* container);
  // The meta data of a source data kind of a data take-over into the data
  // kind `ziel`: the keys of the description, no fields, containers or
  // rules. The description (and its identifiers) must outlive the object.
  // `datenuebernahme`: the source module's take-over definitions that the
  // source-only keys evaluate (not owned; may be null, then those keys raise
  // std::runtime_error).
  MetaDatenartVZApp(const QuelldatenartBeschreibung& quelle, const IMetaDatenartVZApp* ziel,
                    const IDatenuebernahmeDefinition* datenuebernahme = nullptr);
  MetaDatenartVZApp(const MetaDatenartVZApp&) = delete;
  MetaDatenartVZApp& operator=(const MetaDatenartVZApp&) = delete;
  ~MetaDatenartVZApp() override;

  const std::set<std::string>& getSchluessel() const override { return schluessel_; }
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& schluessel) const override;
  boost::any getWertParams(const std::string& schluessel,
                           const std::vector<boost::any>& parameter) const override;
  const IMetaFeld* findeMetaFeld(const std::string& name) const override;

  void setzeXMLReader(const IXMLReader* reader);
  void setzeXMLWriter(const IXMLWriter* writer);
  void setzeAdditivPflichtfeld(const MetaAdditivPflichtfeld& liste);
  void setzeWertZuordnungen(const std::map<std::string, MetaWertZuordnung>& zuordnungen);

  // The field of an internal number; null when the tables have none.
  const IMetaFeld* feldVonNummer(int nummer) const;
  // The Datenteil name of the identifier's field (found by unique name, else
  // by path); "" when there is no such field.
  std::string datenteilVonFeld(const RtInternalIdentifier& identifier) const;
  // A copy of the value table under pfad + ";" + name; empty when none.
  MetaWertZuordnung wertZuordnungFuer(const std::string& pfad, const std::string& name) const;

  // What the look-ups by name answer for one text: "MetaFeld",
  // "MetaFeldEindeutig", "MetaContainer", "MetaRegel", the format, MaxUSB
  // and maxZeile by unique name. Gathered once when the tables are read, so
  // that a query costs one hashed look-up.
  struct NamensEintrag {
    const MetaFeld* feld = nullptr;
    const MetaFeld* eindeutigesFeld = nullptr;
    const MetaContainer* container = nullptr;
    const MetaRegel* regel = nullptr;
    const IFormatDefinition* format = nullptr;
    long maxUsb = -2;
    long maxZeile = 0;
  };
  // Null for a text that names nothing, and while the tables are read.
  const NamensEintrag* namensEintrag(const std::string& name) const;
  // The tables the query object is built over.
  const std::map<std::string, long>& getMaxUsbNachName() const { return maxUsbNachName_; }
  const std::map<std::string, long>& getMaxZeileNachUniqueName() const { return maxZeileNachUniqueName_; }
  const std::map<std::string, const IFormatDefinition*>& getFormatNachUniqueName() const {
    return formatNachUniqueName_;
  }

  IMetaDataValidierung& getMetaDataValidierung() { return *metaValidierung_; }
  const IMetaDataValidierung& getMetaDataValidierung() const { return *metaValidierung_; }
  bool istQuelldatenart() const { return istQuelldatenart_; }

 private:
  void erzeugeAbfrageobjekt(char dezimaltrenner, int vz);
  void erzeugeContainer(const MetaContainerBeschreibung* container);
  void erzeugeFelder(const MetaAppBeschreibung& kopf, const MetaFeldBeschreibung* const* feldTabellen);
  void erzeugeRegeln(const MetaRegelBeschreibung* const* regelTabellen);
  void speichereSchluessel(const MetaAppBeschreibung& kopf);
  void berechneSchluessel();
  void baueNamensIndex();
  void pruefeQuelldatenart(const std::string& schluessel) const;
  MetaContainer* containerVonPfad(const std::string& pfad) const;
  boost::any pflichtFelder(const std::vector<boost::any>& parameter) const;
  boost::any sortiereDaten(const std::vector<boost::any>& parameter) const;

  std::string name_;
  MetaEntity entity_;
  // The target data kind of a source data kind; null for the table-built
  // meta data.
  const IMetaDatenartVZApp* quelldatenartZiel_ = nullptr;
  // The take-over definitions of a source data kind; not owned.
  const IDatenuebernahmeDefinition* datenuebernahme_ = nullptr;
  std::map<std::string, const IFormatDefinition*> formatNachUniqueName_;
  std::map<std::string, MetaContainer*> containerNachPfad_;
  std::vector<MetaContainer*> datenteile_;
  std::map<std::string, MetaContainer*> datenteilNachName_;
  std::map<std::string, std::vector<const MetaFeld*>> felderNachDatenteil_;
  std::set<std::string> applikationsBedingungen_;
  bool hatIndexFelder_ = false;
  std::vector<std::string> usbIndexFeldNamen_;
  std::map<int, const MetaFeld*> feldNachNummer_;
  std::map<std::string, const MetaFeld*> feldNachPfad_;
  std::map<std::string, const MetaFeld*> feldNachUniqueName_;
  std::map<std::string, const MetaRegel*> regelNachPfad_;
  std::map<std::string, const MetaRegel*> regelNachName_;
  std::map<std::string, std::string> pfadNachUniqueName_;
  std::map<std::string, std::vector<const MetaFeld*>> vordruckPflichtfelder_;
  std::vector<const MetaFeld*> pflichtfelder_;
  bool istQuelldatenart_ = false;
  bool mitDatenuebernahme_ = false;
  std::map<std::string, MetaWertZuordnung> wertZuordnungen_;
  std::unique_ptr<IMetaDataValidierung> metaValidierung_;
  MetaDatum vzDatum_;
  std::map<std::string, long> maxUsbNachName_;
  std::map<std::string, long> maxZeileNachUniqueName_;
  std::set<std::string> schluessel_;
  MetaSortInfo sortInfos_;
  // Filled once the tables are read; until then the look-ups ask the maps.
  std::unordered_map<std::string, NamensEintrag> namensIndex_;
  bool namensIndexFertig_ = false;

  // The owners, in the order of destruction: containers, fields, rules,
  // the XML reader and writer (the query object goes last, see the
  // destructor). Kept apart from the maps so that a path that occurs twice
  // in the tables cannot leave a dangling pointer behind.
  std::vector<std::unique_ptr<MetaContainer>> container_;
  std::vector<std::unique_ptr<MetaFeld>> felder_;
  std::vector<std::unique_ptr<MetaRegel>> regeln_;
  std::unique_ptr<const IXMLReader> xmlReader_;
  std::unique_ptr<const IXMLWriter> xmlWriter_;
};

}  // namespace briselrules_35_0
