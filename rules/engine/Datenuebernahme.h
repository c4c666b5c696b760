// Data take-over: which field values of one data set may be carried into
// another, and with which values. A carried value is a take-over unit
// (IMetaZuordnung): the source instances, the target instances with the
// values to write, whether the user decides, and a group number.
//
//   std::map<const IIdentifier*, std::string> abgelehnt;
//   boost::any a = datenuebernahmeInnerhalbVonVZ(meta, {boost::any(&daten), boost::any(&defdaten),
//                                                       boost::any(&abgelehnt)});
//   ZuordnungsBesitz einheiten = uebernimmBesitz(boost::any_cast<ZuordnungsListe>(a));
//
// Besides the 1:1 take-over within one data kind, this holds the record
// types that a source data kind's generated module builds for the take-over
// between data kinds (ZuordnungsDefinition, ZielListe, Zielzuweisung,
// IfCondition) and the needed-target-field query over them; the fill-in
// engine (Einfuelldaten.h) evaluates them.
//
// Thread-safety: the queries keep no state; the records are built once by
// their module and then only read.
// Ownership (who frees what):
// - every IMetaZuordnung that a query answers (ZuordnungsListe) is new and
//   belongs to the caller; uebernimmBesitz wraps them in owning handles.
//   Each unit owns the identifiers it answers under "Quelleinheit" and
//   "Zieleinheit".
// - the set answered by "ZuordnungBenoetigteZielFelder" holds the
//   definitions' own identifiers: the caller must NOT delete them.
// - the keys of the refused-value map of the 1:1 queries point to the
//   identifiers the data's iterator hands out (valid as long as the data and
//   its iteration order are); the caller owns the map, not the keys.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/any.hpp>

#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaEntity.h"
#include "rules/engine/WertTransformation.h"
#include "rules/values/IIdentifier.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class IDaten;
class IDefdatenSteuernummer;
class IErgebnis;
class ILogger;
class IMetaDataValidierung;
class IQOValidator;

// The value types of the unit keys.
using MetaQuelleinheit = std::vector<const IIdentifier*>;  // "Quelleinheit"
using MetaZieleinheit =
    std::vector<std::pair<std::vector<const IIdentifier*>, std::string>>;  // "Zieleinheit"
using MetaGruppenId = long;  // "GruppenIDFuerNaechsteFreie"; "BenutzerEntscheidet" is a MetaFlag

// The answer of the take-over queries: one inner list per definition (or per
// taken-over value of a 1:1 take-over). The caller owns every unit.
using ZuordnungsListe = std::vector<std::vector<const IMetaZuordnung*>>;
using ZuordnungsBesitz = std::vector<std::vector<std::unique_ptr<const IMetaZuordnung>>>;
// Takes the units of an answer into owning handles.
ZuordnungsBesitz uebernimmBesitz(const ZuordnungsListe& liste);
// Hands the units out as an answer; whoever receives it owns them.
ZuordnungsListe gibAb(ZuordnungsBesitz besitz);

// A caller's value map (the parameters of the take-over keys).
using ExterneWerte = std::map<const IIdentifier*, std::string>;
// Values by internal identifier.
using InterneWerte = std::map<RtInternalIdentifier, std::string>;

class MetaZuordnung : public IMetaZuordnung {
 public:
  // Takes ownership of every identifier of both lists.
  MetaZuordnung(MetaQuelleinheit quellen, MetaZieleinheit ziele, bool benutzerEntscheidet,
                MetaGruppenId gruppe);
  MetaZuordnung(const MetaZuordnung&) = delete;
  MetaZuordnung& operator=(const MetaZuordnung&) = delete;
  ~MetaZuordnung() override;

  const std::set<std::string>& getSchluessel() const override { return entity_.getSchluessel(); }
  const std::string& getName() const override { return entity_.getName(); }
  const boost::any& getWert(const std::string& schluessel) const override {
    return entity_.getWert(schluessel);
  }

  const MetaQuelleinheit& quellen() const;
  const MetaZieleinheit& ziele() const;
  MetaGruppenId gruppe() const;

 private:
  MetaEntity entity_;
};

// A condition on the value of a take-over. Its relation codes are its own:
// 0 >, 1 >=, 2 <, 3 <=, 4 ==, 5 !=, 6 (and any other) always true.
class IfCondition {
 public:
  IfCondition() = default;
  IfCondition(int op, std::string w) : operator_(op), wert(std::move(w)) {}
  IfCondition(const IfCondition&) = default;
  IfCondition& operator=(const IfCondition&) = default;
  virtual ~IfCondition() = default;

  // Both texts are read as numbers; an invalid number gives false.
  bool isErfuellt(const std::string& text) const;

  int operator_ = 6;  // the relation ("operator" is a C++ keyword)
  std::string wert;
};

// One value assignment of a take-over row.
struct Zielzuweisung {
  // The target templates (Usb -2; an index -1 stands for the next free index).
  std::vector<RtInternalIdentifier> zielfelder;
  KonvertierungsInformation konvertierung{Konvertierungsart::NONE};
  bool gesetzt = false;
  bool negativWirdNull = false;
  // A failing conversion gives the empty value instead of the error.
  bool fehlerErgibtLeerwert = false;
  IfCondition bedingung;
  // Dropped when the target already holds the value.
  bool nurBeiAenderung = false;

  // New identifiers (the caller owns them): one per template, the first
  // index -1 replaced by naechsterFreierIndex.
  std::vector<std::unique_ptr<const IIdentifier>> zielIdentifikatoren(int naechsterFreierIndex) const;
  // The value to write for a combined value: the condition, then a cut to
  // the target's length (nurKuerzen) or the source field's transformation.
  std::string berechneWert(const std::string& wert, const std::vector<const IIdentifier*>& quellen,
                           bool nurKuerzen, const IMetaDatenartVZApp& quellMetaDaten,
                           const IMetaDatenartVZApp& zielMetaDaten) const;
  bool bleibtUnveraendert(const std::string& zielwert, const std::vector<const IIdentifier*>& ziele,
                          const InterneWerte& zielWerte) const;
};

struct ZielListe {
  std::vector<Zielzuweisung> zuweisungen;
  bool benutzerEntscheidet = false;
};

// The evaluation of a definition: the index that replaces -1, and per row
// of the target table the repetition numbers; empty rows: not applicable.
struct ZuordnungsAuswertung {
  std::int32_t naechsterFreierIndex = 0;
  std::map<int, std::vector<int>> zeilen;
};

// One take-over definition, built by a source data kind's generated module.
class ZuordnungsDefinition {
 public:
  // quellGruppenTexte: texts ended by a null pointer, one per source group,
  // in the field-list form of parseZielfelder; zeilen: anzahlZeilen row
  // pointers to zellenProZeile cells each.
  ZuordnungsDefinition(int nummer, const char* const* quellGruppenTexte, const ZielListe* const* zeilen,
                       const char* benoetigteZielfelder, const char* weitereBenoetigteZielfelder,
                       int anzahlZeilen, int zellenProZeile, const IMetaDatenartVZApp* zielMetaDaten,
                       bool kopiereZielwerte, std::vector<int> wiederholungsarten,
                       std::vector<int> indexPositionen);
  ZuordnungsDefinition(const ZuordnungsDefinition&) = delete;
  ZuordnungsDefinition& operator=(const ZuordnungsDefinition&) = delete;

  int nummer;
  std::vector<std::vector<std::unique_ptr<const IIdentifier>>> quellGruppen;
  std::vector<std::vector<ZielListe>> zielTabelle;
  const IMetaDatenartVZApp* quellMetaDaten = nullptr;  // set after construction
  const IMetaDatenartVZApp* zielMetaDaten;
  std::vector<std::unique_ptr<const IIdentifier>> benoetigteZielfelder;
  std::vector<std::unique_ptr<const IIdentifier>> weitereBenoetigteZielfelder;
  bool kopiereZielwerte;
  std::vector<int> wiederholungsarten;  // per source group, 0 to 4
  std::vector<int> indexPositionen;     // per source group
};

// What a source data kind's generated module offers for the take-over into
// its target data kind. The runtime never deletes it.
class IDatenuebernahmeDefinition {
 public:
  virtual ~IDatenuebernahmeDefinition() = default;
  virtual ZuordnungsAuswertung werteAus(int nummer, const InterneWerte& quellWerte,
                                        const InterneWerte& zielWerte) const = 0;
  // Appends every definition (owned by the module).
  virtual void getZuordnungsDefinitionen(std::vector<const ZuordnungsDefinition*>& definitionen) const = 0;
  // The source data kind's meta data; its "ZielDatenart" holds the target's.
  virtual const IMetaDatenartVZApp* getQuellMetaDaten() const = 0;
  // Used only for its checkAll.
  virtual IQOValidator* getQuellValidator() const = 0;
};

// Whether a definition applies: one identifier of one of its source groups
// has one of the names.
bool istAnwendbar(const ZuordnungsDefinition& definition, const std::set<std::string>& namen);

// Values by internal identifier (name, indices, Usb); a second equal key
// is dropped.
InterneWerte zuInternenWerten(const ExterneWerte& werte);

// "ZuordnungBenoetigteZielFelder": [0] IDaten*, [1] IErgebnis*, [2] optional
// const ILogger*. A std::set<const IIdentifier*> of the definitions' own
// identifiers (not to be deleted), or an empty any when no definition applies.
boost::any ermittleBenoetigteZielfelder(const IDatenuebernahmeDefinition& definition,
                                        const std::vector<boost::any>& parameter);

// The 1:1 take-over of every value that fits its field; the others go into
// `abgelehnt`.
ZuordnungsListe uebernimmEinsZuEins(const IMetaDatenartVZApp& meta, const IMetaDataValidierung& validierung,
                                    const IDaten& daten, const IDefdatenSteuernummer* defdaten,
                                    ExterneWerte& abgelehnt);
// "EinfuelldatenAusVorjahr": [0] IDaten*, [1] ExterneWerte* (type only),
// [2] IDefdatenSteuernummer*, [3] ExterneWerte* for the refused values.
boost::any einfuelldatenAusVorjahr(const IMetaDatenartVZApp& meta, const IMetaDataValidierung& validierung,
                                   const std::vector<boost::any>& parameter);
// "DatenuebernahmeInnerhalbVonVZ": [0] IDaten*, [1] IDefdatenSteuernummer*,
// [2] ExterneWerte* for the refused values.
boost::any datenuebernahmeInnerhalbVonVZ(const IMetaDatenartVZApp& meta,
                                         const IMetaDataValidierung& validierung,
                                         const std::vector<boost::any>& parameter);

}  // namespace briselrules_35_0
