// ValidierungsZustand: the state of one validation run. The formal check
// loads the accepted values into it (as delivered and as converted by the
// field's format) and records the rejected and the unrecognised
// identifiers; the rules then read values, instances and evaluability from
// it, and the operand iterations ask it for the highest values per level.
//
//   ValidierungsZustand zustand(&meta, &modus, &darstellung);
//   zustand.setDaten(&daten, &bedingungen);
//   zustand.speichereWert(RtInternalIdentifier("3003304", {1, 1}, -2), "19,5", "19.5");
//   zustand.istInstanzAuswertbar(id, false);   // true
//   zustand.getWert(id);                       // "19.5"
//
// Internal identifiers name a field by its unique name when the data kind's
// field names are unique, else by its path, and carry the internal Usb.
// The queries of the iterations are virtual so that a stand-in can answer
// them.
// Thread-safety: one thread, the run's.
// Ownership: meta data, mode, display configuration, data, application
// conditions and Usb numbering belong to the command that runs; the state
// owns the values and records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/engine/FeldIndexMap.h"
#include "rules/engine/IApplikationsBed.h"
#include "rules/engine/IIndexFelder.h"
#include "rules/engine/IUsbNummerierung.h"
#include "rules/engine/IndexFeldRegister.h"
#include "rules/engine/UsbNummerierung.h"
#include "rules/values/IterationTextProvider.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class DarstellungsKonfiguration;
class IDaten;
class IMetaDataValidierung;
class MetaDataValidierungIntern;
class ValidierungsModus;

class ValidierungsZustand : public IterationTextProvider {
 public:
  struct Wert {
    std::string geliefert;
    std::string konvertiert;
  };
  // A field instance named by its parts, for a look-up without an
  // identifier; it compares with identifiers as they compare among
  // themselves (qualifier and text play no part).
  struct Instanz {
    const std::string* pfad;
    int usb;
    const int* indizes;
    std::size_t anzahl;
  };
  struct WertOrdnung {
    using is_transparent = void;
    bool operator()(const RtInternalIdentifier& a, const RtInternalIdentifier& b) const { return a < b; }
    bool operator()(const RtInternalIdentifier& a, const Instanz& b) const;
    bool operator()(const Instanz& a, const RtInternalIdentifier& b) const;
  };
  // The key of an entry: the name, the Usb and `anzahl` indices from
  // position `von` of the run's index block (getIndizes).
  struct Eintrag {
    std::string pfad;
    int usb;
    std::uint32_t von;
    std::uint32_t anzahl;
    Wert wert;
  };
  // One entry per instance, in the order of RtInternalIdentifier: the
  // entries of one name stand together, and a run's values and their
  // indices live in two blocks instead of a node and a vector each.
  using Werte = std::vector<Eintrag>;
  // Usb (internal) -> first indices of the instances under it.
  using UsbInstanzen = std::map<int, std::set<int>>;

  // A state without meta data: only the recording operations work.
  ValidierungsZustand();
  ValidierungsZustand(const IMetaDataValidierung* meta, const ValidierungsModus* modus,
                      const DarstellungsKonfiguration* darstellung);
  ValidierungsZustand(const ValidierungsZustand&) = delete;
  ValidierungsZustand& operator=(const ValidierungsZustand&) = delete;
  ~ValidierungsZustand() override;

  // --- what the operand iterations ask ---------------------------------
  // Level 0: the highest Usb; level i: the highest index i (at least 1).
  virtual int getHoechsterWert(std::size_t level) const;
  // The highest last index recorded for a field (at least 1).
  virtual int getInstanzGrenze(const std::string& name) const;
  virtual FeldIndexMap* getFeldIndex() const;
  // The recorded instances of a field name; null when there are none.
  virtual const std::set<RtInternalIdentifier>* getInstanzen(const std::string& name) const;
  // False for a rejected instance and, in a partial run, for an instance
  // outside the relevant ones. `strikt` adds the instances that depend on a
  // rejected one and, in a partial run, the relevant groups the run did not
  // confirm (both only when field names are not unique).
  virtual bool istInstanzAuswertbar(const RtInternalIdentifier& identifier, bool strikt) const;
  // This data kind's runs load no index fields: no texts.
  std::vector<std::string> texteFuer(const std::vector<std::string>& indexFelder,
                                     const std::vector<int>& prefix) const override;

  // --- the run -----------------------------------------------------------
  void setDaten(const IDaten* daten, const ApplikationsBedingungen* bedingungen);
  const IDaten* getDaten() const { return daten_; }
  const ApplikationsBedingungen& getApplikationsBedingungen() const;
  const IMetaDataValidierung* getMeta() const { return meta_; }
  const ValidierungsModus* getModus() const { return modus_; }
  const DarstellungsKonfiguration* getDarstellung() const { return darstellung_; }
  // Replaces the run's own numbering (not owned; null restores it).
  void setUsbNummerierung(IUsbNummerierung* nummerierung);
  IUsbNummerierung& getUsbNummerierung() const { return *usb_; }
  // Replaces the run's own index-field register, which exists when the data
  // kind has index fields (not owned; null restores it).
  void setIndexFelder(IIndexFelder* indexFelder);
  IIndexFelder* getIndexFelder() const { return indexFelder_; }

  // --- loading -----------------------------------------------------------
  // Stores the value and records the instance; the first value stays.
  void speichereWert(const RtInternalIdentifier& identifier, std::string geliefert, std::string konvertiert);
  void speichereWert(RtInternalIdentifier&& identifier, std::string geliefert, std::string konvertiert);
  // Room for that many more values with that many indices in all, when
  // the counts are known before loading.
  void reserviereWerte(std::size_t anzahlWerte, std::size_t anzahlIndizes);
  // Records an instance (levels, Usb, data part, field index) without a value.
  void registriereInstanz(const RtInternalIdentifier& identifier);
  void merkeAbgelehnt(const RtExternalIdentifier& identifier);
  // The internal form of a rejected instance, and an instance that depends
  // on one.
  void merkeAbgelehntIntern(const RtInternalIdentifier& identifier);
  void merkeAbhaengig(const RtInternalIdentifier& identifier);
  // Keeps the first identifier of each unrecognised name.
  void merkeUnbekannt(const IIdentifier& identifier);

  const std::set<RtExternalIdentifier>& getAbgelehnte() const { return abgelehnt_; }
  const std::map<std::string, RtExternalIdentifier>& getUnbekannte() const { return unbekannt_; }

  // --- reading -----------------------------------------------------------
  const Wert* findeWert(const RtInternalIdentifier& identifier) const;
  const Wert* findeWert(const Instanz& instanz) const;
  // Whether istInstanzAuswertbar answers true for every instance without
  // asking: the run's own state (no stand-in) in a full run in which no
  // value was rejected (with `strikt`: and nothing depends on one).
  bool allesAuswertbar(bool strikt) const;
  bool hatWert(const RtInternalIdentifier& identifier) const { return findeWert(identifier) != nullptr; }
  // The converted value; "" when the instance holds none.
  const std::string& getWert(const RtInternalIdentifier& identifier) const;
  const std::string& getGelieferterWert(const RtInternalIdentifier& identifier) const;
  const Werte& getWerte() const { return werte_; }
  const int* getIndizes(const Eintrag& eintrag) const { return indizes_.data() + eintrag.von; }

  // The name internal identifiers carry for a field name or path; a name
  // the meta data does not know raises std::runtime_error.
  std::string internerName(const std::string& name) const;
  RtInternalIdentifier zuIntern(const IIdentifier& identifier) const;
  // The field's path, the index vector and the external Usb; a name the
  // meta data does not know raises std::runtime_error.
  RtExternalIdentifier zuExtern(const RtInternalIdentifier& identifier) const;
  // The data part of a field name or path: the first segment of its path.
  std::string datenteil(const std::string& name) const;

  // The instances recorded per data part; null for a part without any.
  const UsbInstanzen* getDatenteilInstanzen(const std::string& datenteil) const;
  int getHoechsteUsb() const { return hoechsteUsb_; }
  bool hatUsbEbene() const { return hatUsbEbene_; }

  // --- partial run -------------------------------------------------------
  void setAngeforderte(const std::set<const IIdentifier*>& angefordert);
  const std::set<const IIdentifier*>& getAngeforderte() const { return angefordert_; }
  // Instances with Usb or index 0 stand for every instance there.
  void setRelevante(const std::set<RtInternalIdentifier>& relevant);
  const std::set<RtInternalIdentifier>& getRelevante() const { return relevant_; }
  bool istRelevant(const RtInternalIdentifier& identifier) const;
  // The second relevance record, for data kinds without unique field
  // names: of the relevant groups (container instances), those whose
  // existence the partial run confirmed from the data. A run over some
  // fields only cannot tell an absent group from one that holds only
  // fields nobody asked for, so the strict form treats an unconfirmed
  // relevant group as not evaluable instead of empty.
  void bestaetigeRelevanteGruppen(const std::set<std::string>& containerPfade);
  const std::set<RtInternalIdentifier>& getBestaetigteGruppen() const { return bestaetigt_; }
  void setTeilpruefung(bool teilpruefung) { teilpruefung_ = teilpruefung; }
  bool istTeilpruefung() const { return teilpruefung_; }
  void setNichtJedeUsbAngefordert(bool nicht) { nichtJedeUsb_ = nicht; }
  bool istNichtJedeUsbAngefordert() const { return nichtJedeUsb_; }
  void merkeJedeUsbRelevant(const std::string& name) { jedeUsb_.insert(name); }
  bool istJedeUsbRelevant(const std::string& name) const { return jedeUsb_.count(name) != 0; }

 private:
  void erfasse(const RtInternalIdentifier& identifier);

  const IMetaDataValidierung* meta_ = nullptr;
  // meta_ when it is the runtime's own query object, whose paths need no copy.
  const MetaDataValidierungIntern* metaIntern_ = nullptr;
  const ValidierungsModus* modus_ = nullptr;
  const DarstellungsKonfiguration* darstellung_ = nullptr;
  const IDaten* daten_ = nullptr;
  const ApplikationsBedingungen* bedingungen_ = nullptr;
  // The run's numbering over the meta data; without meta data every Usb
  // stays as it is.
  UsbIdentitaet identitaet_;
  std::unique_ptr<UsbNummerierung> nummerierung_;
  std::unique_ptr<UsbNummerierungAdapter<UsbNummerierung>> eigene_;
  IUsbNummerierung* usb_ = &identitaet_;
  std::unique_ptr<IndexFeldRegister> indexRegister_;
  std::unique_ptr<IndexFelderAdapter<IndexFeldRegister>> eigeneIndexFelder_;
  IIndexFelder* indexFelder_ = nullptr;

  // The entries of one field name or path.
  std::pair<Werte::const_iterator, Werte::const_iterator> bereich(const std::string& name) const;
  // The same through the name index, built first when the values changed.
  bool bereichUeberIndex(const std::string& name, std::size_t& von, std::size_t& bis) const;
  void baueNamenIndex() const;

  // The order of RtInternalIdentifier between an entry and an identifier.
  bool eintragVor(const Eintrag& e, const RtInternalIdentifier& id) const;
  bool identifierVor(const RtInternalIdentifier& id, const Eintrag& e) const;

  Werte werte_;
  std::vector<int> indizes_;
  // The rules' look-ups find a name's entries by its hash and compare only
  // numbers within them: open addressing over the distinct names, each slot
  // the range of a name's entries plus one (0: empty).
  struct NamenSlot {
    std::uint32_t von;
    std::uint32_t bis;
  };
  mutable std::vector<NamenSlot> namenIndex_;
  mutable bool namenIndexAktuell_ = false;
  // Instances recorded without a value.
  std::vector<RtInternalIdentifier> ohneWert_;
  // The instance sets of the names asked for, built at the first question
  // and kept up to date from then on.
  mutable std::unordered_map<std::string, std::set<RtInternalIdentifier>> instanzen_;
  std::map<std::string, UsbInstanzen> datenteile_;
  // The data part of the name recorded last: loading in identifier order
  // resolves it once per name.
  std::string letzterPfad_;
  UsbInstanzen* letzterTeil_ = nullptr;
  bool hatLetztenPfad_ = false;
  std::vector<int> hoechste_;  // per index level, level 1 first
  int hoechsteUsb_ = 0;
  bool hatUsbEbene_ = false;
  mutable FeldIndexMap feldIndex_;

  std::set<RtExternalIdentifier> abgelehnt_;
  std::set<RtInternalIdentifier> abgelehntIntern_;
  std::set<RtInternalIdentifier> abhaengig_;
  std::map<std::string, RtExternalIdentifier> unbekannt_;

  std::set<const IIdentifier*> angefordert_;
  std::set<RtInternalIdentifier> relevant_;
  std::map<std::string, std::vector<RtInternalIdentifier>> relevantNachPfad_;
  std::set<std::string> jedeUsb_;
  std::set<std::string> gruppenPfade_;
  std::set<RtInternalIdentifier> bestaetigt_;
  bool teilpruefung_ = false;
  bool nichtJedeUsb_ = false;
};

}  // namespace briselrules_35_0
