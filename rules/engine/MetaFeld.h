// MetaFeld: the meta data of one field of a data kind. It answers the field
// keys from its generated record, from its field format, from the data kind
// and from values it derives once on first request; it validates a single
// value, converts a value for a display configuration and looks up the SbKz
// code of a field instance.
//
//   const IMetaFeld* f = ...;   // from the data kind's "MetaFeld" query
//   int max = boost::any_cast<MetaZahl>(f->getWert(KEY_MaxLaenge));
//   bool pflicht = boost::any_cast<MetaFlag>(f->getWert(KEY_Pflichtfeld));
//   f->getWertParams(KEY_Validierung, {std::string("17")});   // true, or throws
//   std::string anzeige = f->convert("1234,5", &info, true, nullptr);
//
// "WertTransformation" checks its parameters and raises std::runtime_error:
// the value transformation is not part of this runtime yet.
//
// Thread-safety: read-only after the data kind is built; each derived value
// is computed under its own once-flag, so concurrent first requests see one
// value. Validations and conversions use only call-local objects.
// Ownership: the data-kind meta data creates and owns every field; a field
// owns its format.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaBeschreibung.h"
#include "rules/engine/MetaEntity.h"
#include "rules/engine/MetaWerte.h"

namespace briselrules_35_0 {

class DarstellungsKonfiguration;
class IFormatDefinition;
class MetaDatenartVZApp;

// A value that is formally invalid under the given display information.
class FormalUngueltigException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MetaFeld : public IMetaFeld {
 public:
  // Creates the format from the record's format kind and parameters; an
  // unknown format kind throws std::runtime_error.
  MetaFeld(const MetaDatenartVZApp& datenart, const MetaFeldBeschreibung& beschreibung);
  MetaFeld(const MetaFeld&) = delete;
  MetaFeld& operator=(const MetaFeld&) = delete;
  ~MetaFeld() override;

  const std::set<std::string>& getSchluessel() const override { return entity_.getSchluessel(); }
  // The stored "Name": the last segment of the path.
  const std::string& getName() const override { return name_; }
  const boost::any& getWert(const std::string& schluessel) const override;
  const std::string& getSbKzText(const std::vector<int>& indizes, const std::string& wert) const override;
  boost::any getWertParams(const std::string& schluessel,
                           const std::vector<boost::any>& parameter) const override;
  const std::string& getSbKz(const std::vector<int>& indizes, const std::string& wert) const override;
  // Throws FormalUngueltigException for a value that is formally invalid.
  std::string convert(const std::string& wert, const DarstellungsInformation* info, bool nachOberflaeche,
                      const IDefdatenSteuernummer* defdaten) const override;
  // The stored "PfadName", which every field has.
  const std::string* findePfadName() const override { return &pfadName_; }

  // Stores "MaxIndices" and "SbKz"; called once by the data kind after all
  // containers exist.
  void berechneIndexebenen();
  const IFormatDefinition* getFormatDefinition() const { return format_.get(); }
  // The field's Datenteil; null when the path names none.
  const IMetaContainer* getDatenteil() const;
  const MetaPflichtListe& getPflichtfeldListe() const { return pflichtListe_; }
  const MetaPflichtListe& getVordruckPflichtfeldListe() const { return vordruckPflichtListe_; }
  // The message of the value's first formal error; "" when it is valid.
  std::string validiereEinzelwert(const std::string& wert, const DarstellungsKonfiguration* konfiguration,
                                  const IDefdatenSteuernummer* defdaten) const;

  // The stored "PfadName", "UniqueName", "MaxIndices" (after
  // berechneIndexebenen), "Validierung" and "ExplicitlyMandatory", without a
  // key look-up.
  const std::string& getPfadName() const { return pfadName_; }
  const std::string& getUniqueName() const { return uniqueName_; }
  const MetaMaxIndices& getMaxIndices() const { return maxIndices_; }
  int getInterneNummer() const { return interneNummer_; }
  bool istExplicitlyMandatory() const { return explicitlyMandatory_; }

 private:
  const std::string& gespeichert(const std::string& schluessel) const;
  const std::string& feldtyp() const;
  bool istUtf8() const;
  int getVZ() const;
  const boost::any& formatWert(const std::string& schluessel) const;
  const std::pair<std::string, std::string>& sbKzEintrag(const std::vector<int>& indizes,
                                                         const std::string& wert) const;
  boost::any validierung(const std::vector<boost::any>& parameter) const;
  boost::any wertTransformation(const std::vector<boost::any>& parameter) const;
  boost::any darstellungsLaenge(const std::string& schluessel,
                                const std::vector<boost::any>& parameter) const;
  int pruefe(const std::string& wert, const IIdentifier& identifier,
             const DarstellungsKonfiguration& konfiguration, const IDefdatenSteuernummer* defdaten,
             std::string* meldung) const;

  // Derived once on first request, each under its own flag.
  mutable std::once_flag enumLaengenFlag_, minLaengeFlag_, maxLaengeFlag_, nameFlag_, pflichtFlag_,
      vordruckPflichtFlag_, kategorienFlag_, sbKzFeldFlag_;
  mutable boost::any enumMinLaenge_, enumMaxLaenge_, minLaenge_, maxLaenge_, nameWert_, pflicht_,
      vordruckPflicht_, kategorien_, sbKzFeld_;

  const MetaDatenartVZApp* datenart_;
  std::unique_ptr<IFormatDefinition> format_;
  MetaEntity entity_;
  int sbKzAnzahl_;
  const MetaSbKzBeschreibung* sbKz_;

  std::string name_;
  std::string pfadName_;
  std::string uniqueName_;
  MetaMaxIndices maxIndices_;
  int interneNummer_ = 0;
  bool explicitlyMandatory_ = false;
  MetaPflichtListe pflichtListe_;
  MetaPflichtListe vordruckPflichtListe_;
};

}  // namespace briselrules_35_0
