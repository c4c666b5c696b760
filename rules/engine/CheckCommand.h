// CheckCommand and ValidationCommand: one validation run over one data
// block. The formal check walks every value once: the identifier against
// the meta data (index count and limits, Usb), the value against the
// general limits (length, legal characters, blanks) and the field's format;
// accepted values are loaded into the run's ValidierungsZustand, defects
// become formal errors. Then, as the mode's Pruefungsart allows, the rule
// set runs with a MainValidatorController as its context.
//
//   ValidationCommand kommando(&regeln, modus, &meta, &logger);
//   kommando.checkAll(&daten, bedingungen, &ergebnis);           // full run
//   kommando.check(&daten, angefordert, bedingungen, &ergebnis); // partial run
//
// Bad data never throws; the display configuration may throw
// UngueltigeDarstellungsInformationException while the command is built.
// A command serves one run.
// Thread-safety: one thread, the caller's.
// Ownership: the rule set, the meta data, the logger, the data and the
// sinks belong to the caller; the command owns its state.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/engine/ErgebnisWrapper.h"
#include "rules/engine/IApplikationsBed.h"
#include "rules/engine/IDaten.h"
#include "rules/engine/IErgebnis.h"
#include "rules/engine/ILogger.h"
#include "rules/engine/IValidatorIntern.h"
#include "rules/engine/LegalCharTester.h"
#include "rules/engine/OperandIteration.h"
#include "rules/engine/ValidationLogger.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/engine/ValidierungsZustand.h"
#include "rules/values/DarstellungsKonfiguration.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {

class IDefdatenSteuernummer;
class IFormatDefinition;
class IMetaDataValidierung;
namespace internal {
class FeldPruefTabelle;
struct FeldPruefDaten;
class RelevanteInstanzen;
}  // namespace internal

// Whether the field's format is a number format.
bool istZahlenformat(const IMetaDataValidierung& meta, const std::string& uniqueName);

class CheckCommand {
 public:
  CheckCommand(IValidatorIntern* regelwerk, const ValidierungsModus& modus, const IMetaDataValidierung* meta,
               const ILogger* logger);
  // With the default mode, over the given data (the sorter's formal check).
  CheckCommand(IValidatorIntern* regelwerk, const IMetaDataValidierung* meta, const ILogger* logger,
               const IDaten* daten);
  CheckCommand(const CheckCommand&) = delete;
  CheckCommand& operator=(const CheckCommand&) = delete;
  virtual ~CheckCommand();

  // The formal check of every value, or of the relevant instances only.
  void formalePruefung(const std::set<RtInternalIdentifier>* relevant, IErgebnis* ergebnis);
  // Inserts one formal error (nothing when the Regelart is HINWEIS);
  // `mitLogZeile` false leaves out the info line.
  void meldeFormalenFehler(IErgebnis* ergebnis, const RtExternalIdentifier& identifier,
                           const std::string& schluessel, const std::string& text, int kategorie,
                           bool mitLogZeile = true);

  ValidierungsZustand& getZustand() { return zustand; }
  const ValidationLogger& getLogger() const { return logger; }
  const ValidierungsModus& getModus() const { return modus; }
  int getGezaehlteFormatFehler() const { return gezaehlteFormatFehler; }
  int getMaxUsb() const { return maxUsb; }

 protected:
  // An accepted value before loading: its name, Usb and `anzahl` indices
  // from position `von` of the walk's index block.
  struct Geladen {
    std::string pfad;
    int usb;
    std::uint32_t von;
    std::uint32_t anzahl;
    std::string geliefert;
    std::string konvertiert;
  };
  // The accepted values of a walk, their indices in one block.
  struct GeladeneWerte {
    std::vector<Geladen> werte;
    std::vector<int> indizes;
    void neu(const std::string& pfad, const std::vector<int>& ind, int usb, std::string geliefert,
             std::string konvertiert);
  };

  // Index and Usb checks of a field identifier; false after reporting the
  // first failure. `max`, `maxU`: the field's MaxIndices and MaxUSB.
  bool pruefeIdentifier(const IIdentifier& id, const std::vector<long>& max, long maxU, IErgebnis* ergebnis);
  bool pruefeContainerIndizes(const IIdentifier& id, const std::vector<long>& max, IErgebnis* ergebnis);
  // 0 valid, 1 rejected, 2 reported and kept.
  int pruefeWert(const std::string& wert, const IIdentifier& id, const IFormatDefinition* format,
                 IErgebnis* ergebnis);
  // meldeFormalenFehler for any identifier.
  void meldeFormalenFehlerFuer(IErgebnis* ergebnis, const IIdentifier& identifier,
                               const std::string& schluessel, const std::string& text, int kategorie,
                               bool mitLogZeile);
  // A formal error with the text of its id, or with a text already filled.
  void meldeFormalId(IErgebnis* ergebnis, const IIdentifier& id, const std::string& schluessel, int formaleId,
                     bool mitLogZeile = true);
  void meldeFormalText(IErgebnis* ergebnis, const IIdentifier& id, const std::string& schluessel,
                       const std::string& text, bool mitLogZeile = true);
  void meldeAnzahlIndices(IErgebnis* ergebnis, const IIdentifier& id, std::size_t erwartet);
  std::string formalerText(int formaleId) const;
  // The text built once per process; null when it must be made each time.
  const std::string* formalerTextFuerDaten(int formaleId) const;
  std::string gruppenPfad(const std::string& name, std::size_t level) const;
  void ladeWerte(GeladeneWerte& geladen);
  // The index-field instances the loaded groups imply: loaded with the
  // first value of their enumeration, or rejected in a partial run.
  void ladeImpliziteIndexfelder();
  void registriereUsb(const RtInternalIdentifier& intern, const std::string& wert);

  ValidationLogger logger;
  ValidierungsModus modus;
  DarstellungsKonfiguration darstellung;
  IValidatorIntern* regelwerk;
  const IMetaDataValidierung* metaDaten;
  ValidierungsZustand zustand;
  LegalCharTester zeichenTester;
  bool fehlerMelden;
  int gezaehlteFormatFehler = 0;
  int maxUsb = -1;
  const IDefdatenSteuernummer* defdatenSteuernummer;

 private:
  // One walk over the data: what stays fixed for it and what it collects.
  struct Durchlauf {
    const internal::RelevanteInstanzen& relevante;
    bool eindeutig;
    bool utf8;
    // The meta data's answers per field name, when it gathers them; null
    // to ask it per value.
    const internal::FeldPruefTabelle* felder;
    bool trace;
    GeladeneWerte geladen;
    // The internal identifier of the value at hand, kept so that its
    // texts and indices reuse their storage from value to value.
    RtInternalIdentifier intern;
  };

  // The phases of formalePruefung, in their order: check every value and
  // collect the accepted ones, load them (ladeWerte), record what depends
  // on the rejected ones, report the unrecognised names.
  void pruefeAlleWerte(Durchlauf& lauf, IErgebnis* ergebnis);
  // A field's identifier; then, when the instance is relevant, its value.
  // `feld`: its entry in the field table, or null to ask the meta data.
  void pruefeFeld(const IIdentifier& id, const internal::FeldPruefDaten* feld, Durchlauf& lauf,
                  IErgebnis* ergebnis);
  // The value of a relevant field instance whose identifier passed: added
  // to `geladen` as delivered and converted, or recorded as rejected (false).
  bool pruefeFeldwert(const IIdentifier& id, const RtInternalIdentifier& intern,
                      const IFormatDefinition* format, const internal::FeldPruefDaten* feld, bool utf8,
                      GeladeneWerte& geladen, IErgebnis* ergebnis);
  // pruefeWert with the format's properties known: `enumeration` 1 or 0
  // when its "Feldtyp" is known to be "Enumeration" or not, -1 to ask it.
  int pruefeWert(std::string& wert, const IIdentifier& id, const IFormatDefinition* format, int enumeration,
                 bool utf8, IErgebnis* ergebnis);
  // A container value (field names that are paths): its indices, then the
  // value as it stands when it is not empty.
  void pruefeContainer(const IIdentifier& id, GeladeneWerte& geladen, IErgebnis* ergebnis);
  // Each rejected value in its internal form; where names are paths, the
  // groups above it depend on it.
  void merkeAbhaengigeVonAbgelehnten();
  // Each unrecognised name once, with every index 0 and Usb 0 (none when it
  // had none).
  void meldeUnbekannte(IErgebnis* ergebnis);
};

class ValidationCommand : public CheckCommand {
 public:
  using CheckCommand::CheckCommand;

  void checkAll(const IDaten* daten, const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis);
  void check(const IDaten* daten, const std::set<const IIdentifier*>& angefordert,
             const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis);

  void alleRegeln(IErgebnis* ergebnis);
  void teilRegeln(const std::set<const IIdentifier*>& angefordert, IErgebnis* ergebnis);
  bool weiterNachFormalerPruefung(IErgebnis* ergebnis);

 private:
  void sammleContainerFelder(const std::string& pfad, const IIdentifier& angefordert,
                             std::set<RtInternalIdentifier>& relevant);
  EbenenMaske teilpruefungsmaske(const std::set<RtInternalIdentifier>& relevant) const;
  // Data kinds without unique field names: carries the "any" levels of each
  // group entry of the field map down to the entries below it.
  void erweitereUeberGruppen(std::map<std::string, RtInternalIdentifier>& felder) const;
};

// Writes the test-case document of a run to the logger at debug level (only
// when it is on). `angefordert` and `vollLauf`: the requested identifiers
// of a partial run, whether it was a full run; `eintraege`: what reached
// the result sink. Never throws.
void schreibeTestfall(const IMetaDataValidierung& meta, const std::set<const IIdentifier*>& angefordert,
                      const ApplikationsBedingungen& bedingungen, const IDaten& daten,
                      const ValidierungsModus& modus, const ILogger& logger, bool vollLauf,
                      const std::vector<ErgebnisEintrag>& eintraege);
// The document itself (throws on failure).
std::string testfallDokument(const std::set<const IIdentifier*>& angefordert,
                             const ApplikationsBedingungen& bedingungen, const IDaten& daten,
                             const ValidierungsModus& modus, const ILogger& logger, bool vollLauf,
                             const std::vector<ErgebnisEintrag>& eintraege);
// An identifier as the test-case document writes it.
std::string testfallIdentifier(const IIdentifier& identifier);

}  // namespace briselrules_35_0
