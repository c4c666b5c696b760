/*
 * Decides which values of a data set may be carried over and packs each one into a unit that owns
 * its identifiers. The two 1:1 queries check their parameter list and then share one loop, which
 * tests each value against its field and sends it either into a new unit or into the caller's map
 * of refused values. Another query names the target fields that a take-over between data kinds
 * needs: it runs the source validator first, then collects the fields of the definitions that
 * match the data. Units leave as raw pointers, which the receiver must free.
 */
#include "rules/engine/Datenuebernahme.h"

#include <memory>
#include <stdexcept>

#include "rules/engine/IDaten.h"
#include "rules/engine/IDefdatenSteuernummer.h"
#include "rules/engine/IErgebnis.h"
#include "rules/engine/ILogger.h"
#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/IQOValidator.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/engine/UldaImpl.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/engine/Zielfelder.h"
#include "rules/values/RationalNumber.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

// The source kind's check before its needed target fields are named: no
// application conditions, the full check with every rule.
const ApplikationsBedingungen kKeineBedingungen;
const ValidierungsModus kUebernahmeModus = [] {
  ValidierungsModus modus;
  modus.pruefungsart = Pruefungsart::gesamtPruefung;
  modus.regelart = Regelart::ALLE;
  return modus;
}();

std::vector<std::unique_ptr<const IIdentifier>> identifierAus(const char* text) {
  std::vector<std::unique_ptr<const IIdentifier>> liste;
  if (text == nullptr) return liste;
  for (const RtInternalIdentifier& vorlage : parseZielfelder(text))
    liste.push_back(
        std::make_unique<RtExternalIdentifier>(vorlage.getPath(), vorlage.getIndizes(), vorlage.getUsb()));
  return liste;
}

void loesche(const MetaQuelleinheit& ids) {
  for (const IIdentifier* id : ids) delete id;
}

bool gleich(const IIdentifier& a, const IIdentifier& b) {
  return a.getName() == b.getName() && a.getIndizes() == b.getIndizes() && a.getUsb() == b.getUsb();
}

const IMetaFeld* feldVon(const IMetaDatenartVZApp& meta, const std::string& name) {
  return boost::any_cast<MetaFeldZeiger>(meta.getWertParams(KEY_MetaFeld, {boost::any(name)}));
}

// boost::any matches only the exact stored type: a pointer to a derived class or to const does not
// count as T* here and gives null, the same answer as a stored null pointer.
template <typename T>
T* zeigerVon(const boost::any& wert) {
  if (T* const* p = boost::any_cast<T*>(&wert)) return *p;
  return nullptr;
}

// Accepts the pointer with and without const.
template <typename T>
const T* constZeiger(const boost::any& wert, bool& typOk) {
  // typOk keeps the two null results apart: true with null means the right type holding a null
  // pointer, false means another type.
  typOk = true;
  if (T* const* p = boost::any_cast<T*>(&wert)) return *p;
  if (const T* const* p = boost::any_cast<const T*>(&wert)) return *p;
  typOk = false;
  return nullptr;
}

// Knows just the three pointer types the 1:1 queries take. A value of another type counts as not
// null here, so the typed check in the query reports it as a type error instead.
bool istNull(const boost::any& wert) {
  if (wert.empty()) return true;
  bool ok = false;
  if (constZeiger<IDaten>(wert, ok) == nullptr && ok) return true;
  if (constZeiger<IDefdatenSteuernummer>(wert, ok) == nullptr && ok) return true;
  if (constZeiger<ExterneWerte>(wert, ok) == nullptr && ok) return true;
  return false;
}

void pruefeNichtNull(const std::vector<boost::any>& parameter) {
  for (const boost::any& p : parameter)
    if (istNull(p))
      throw std::runtime_error("Die zum Schluessel uebergebenen Parameter duerfen nicht null sein.");
}

std::string typFehler(const char* ordinal, const char* typ) {
  return std::string("Der ") + ordinal + " zusaetzlich zum Schluessel uebergebene Parameter muss vom Typ " +
         typ + " sein.";
}

// Whether the value of one instance may be carried over 1:1.
bool istUebernehmbar(const IMetaDatenartVZApp& meta, const IMetaDataValidierung& validierung,
                     const IIdentifier& id, const std::string& wert, const IDefdatenSteuernummer* defdaten) {
  const IMetaFeld* feld = feldVon(meta, id.getName());
  if (feld == nullptr) return false;
  try {
    // The validation reports a bad value by throwing, so its result is not needed; a runtime_error
    // turns into a refusal, while other exception types reach the caller.
    feld->getWertParams(KEY_Validierung, {boost::any(wert), boost::any(defdaten)});
  } catch (const std::runtime_error&) {
    return false;
  }
  const MetaMaxIndices* max = boost::any_cast<MetaMaxIndices>(&feld->getWert(KEY_MaxIndices));
  const std::vector<int>& indizes = id.getIndizes();
  // The index count must match exactly and each index lies between 1 and its own maximum: with
  // maxima {1, 99}, {1, 99} passes while {1, 100}, {0, 5} and {1} are refused.
  if (max == nullptr || indizes.size() != max->size()) return false;
  for (std::size_t i = 0; i < indizes.size(); ++i)
    if (indizes[i] < 1 || indizes[i] > (*max)[i]) return false;
  std::string name = id.getName();
  if (!name.empty() && name[0] == '/') name = validierung.getUniqueName(name);
  const long maxUsb = validierung.getMaxUsb(name);
  // A field without a Usb limit accepts just an identifier without a Usb; with a limit of 3, Usb 1
  // to 3 pass and an unspecified one is refused.
  if (maxUsb == kNichtAngegeben) return id.getUsb() == kNichtAngegeben;
  return id.getUsb() >= 1 && id.getUsb() <= maxUsb;
}

}  // namespace

// Keeps the nesting, empty inner lists included. Call it once per answer: a second set of handles
// over the same pointers would delete each unit twice.
ZuordnungsBesitz uebernimmBesitz(const ZuordnungsListe& liste) {
  ZuordnungsBesitz besitz;
  for (const auto& innen : liste) {
    besitz.emplace_back();
    for (const IMetaZuordnung* einheit : innen) besitz.back().emplace_back(einheit);
  }
  return besitz;
}

// Taken by value, so the caller has to move its handles in; each release leaves a null handle
// behind and nothing is freed when besitz goes out of scope.
ZuordnungsListe gibAb(ZuordnungsBesitz besitz) {
  ZuordnungsListe liste;
  for (auto& innen : besitz) {
    liste.emplace_back();
    for (auto& einheit : innen) liste.back().push_back(einheit.release());
  }
  return liste;
}

bool istAnwendbar(const ZuordnungsDefinition& definition, const std::set<std::string>& namen) {
  for (const auto& gruppe : definition.quellGruppen)
    for (const auto& id : gruppe)
      if (namen.count(id->getName()) > 0) return true;
  return false;
}

// The entity stores both lists, and the destructor and the accessors read them back from there
// under the same keys and types; changing a stored type makes the any_cast in the accessors throw.
MetaZuordnung::MetaZuordnung(MetaQuelleinheit quellen, MetaZieleinheit ziele, bool benutzerEntscheidet,
                             MetaGruppenId gruppe)
    : entity_(kZuordnungSchluessel) {
  entity_.setzeWert(KEY_Quelleinheit, std::move(quellen));
  entity_.setzeWert(KEY_Zieleinheit, std::move(ziele));
  entity_.setzeWert(KEY_BenutzerEntscheidet, MetaFlag(benutzerEntscheidet));
  entity_.setzeWert(KEY_GruppenIDFuerNaechsteFreie, gruppe);
}

// Each identifier is deleted once per appearance, so no pointer may stand in both lists or twice
// in one, and none may be shared with another unit.
MetaZuordnung::~MetaZuordnung() {
  loesche(quellen());
  for (const auto& paar : ziele()) loesche(paar.first);
}

const MetaQuelleinheit& MetaZuordnung::quellen() const {
  return boost::any_cast<const MetaQuelleinheit&>(entity_.getWert(KEY_Quelleinheit));
}
const MetaZieleinheit& MetaZuordnung::ziele() const {
  return boost::any_cast<const MetaZieleinheit&>(entity_.getWert(KEY_Zieleinheit));
}
MetaGruppenId MetaZuordnung::gruppe() const {
  return boost::any_cast<MetaGruppenId>(entity_.getWert(KEY_GruppenIDFuerNaechsteFreie));
}

bool IfCondition::isErfuellt(const std::string& text) const {
  // Decided before the numbers are read, so a default condition also lets through text that is not
  // a number.
  if (operator_ < 0 || operator_ > 5) return true;
  const RationalNumber links(text);
  const RationalNumber rechts(wert);
  if (links.isInvalid() || rechts.isInvalid()) return false;
  // links is the value, rechts the limit: code 0 with limit "10" accepts "12" and refuses "10",
  // while code 1 accepts both.
  switch (operator_) {
    case 0:
      return rechts < links;
    case 1:
      return rechts <= links;
    case 2:
      return links < rechts;
    case 3:
      return links <= rechts;
    case 4:
      return links <= rechts && rechts <= links;
    default:
      return links < rechts || rechts < links;
  }
}

ZuordnungsDefinition::ZuordnungsDefinition(int nr, const char* const* quellGruppenTexte,
                                           const ZielListe* const* zeilen, const char* benoetigte,
                                           const char* weitere, int anzahlZeilen, int zellenProZeile,
                                           const IMetaDatenartVZApp* ziel, bool kopiere,
                                           std::vector<int> arten, std::vector<int> positionen)
    : nummer(nr),
      zielMetaDaten(ziel),
      benoetigteZielfelder(identifierAus(benoetigte)),
      weitereBenoetigteZielfelder(identifierAus(weitere)),
      kopiereZielwerte(kopiere),
      wiederholungsarten(std::move(arten)),
      indexPositionen(std::move(positionen)) {
  // The order of the texts fixes the group numbers, by which the cells of a target row, the
  // repetition kinds and the index positions are looked up later.
  for (const char* const* text = quellGruppenTexte; text != nullptr && *text != nullptr; ++text)
    quellGruppen.push_back(identifierAus(*text));
  // Copies the cells out of the row arrays, so each row pointer must reach at least zellenProZeile
  // cells; 2 rows of 3 cells give a table of 2 vectors with 3 lists each.
  for (int z = 0; z < anzahlZeilen && zeilen != nullptr; ++z)
    zielTabelle.emplace_back(zeilen[z], zeilen[z] + zellenProZeile);
}

InterneWerte zuInternenWerten(const ExterneWerte& werte) {
  InterneWerte intern;
  for (const auto& eintrag : werte) {
    // ExterneWerte is ordered by pointer and cannot be searched by content, so the entries get new
    // keys from name, indices and Usb. Null keys are left out, as there is nothing to read from
    // them.
    if (eintrag.first == nullptr) continue;
    intern.emplace(
        RtInternalIdentifier(eintrag.first->getName(), eintrag.first->getIndizes(), eintrag.first->getUsb()),
        eintrag.second);
  }
  return intern;
}

boost::any ermittleBenoetigteZielfelder(const IDatenuebernahmeDefinition& definition,
                                        const std::vector<boost::any>& parameter) {
  if (parameter.size() != 2 && parameter.size() != 3)
    throw std::runtime_error(
        "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss zwei oder drei sein.");
  if (parameter[0].empty())
    throw std::runtime_error(
        "Der erste zusaetzlich zum Schluessel uebergebene Parameter muss die Quellfelder enthalten und darf "
        "nicht "
        "empty sein.");
  if (parameter[1].empty())
    throw std::runtime_error(
        "Der zweite zusaetzlich zum Schluessel uebergebene Parameter muss eine Instanz von IErgebnis "
        "enthalten und "
        "darf nicht null sein.");
  bool ok = false;
  const IDaten* daten = constZeiger<IDaten>(parameter[0], ok);
  if (!ok || daten == nullptr) throw std::runtime_error(typFehler("erste", "IDaten*"));
  IErgebnis* ergebnis = zeigerVon<IErgebnis>(parameter[1]);
  if (ergebnis == nullptr) throw std::runtime_error(typFehler("zweite", "IErgebnis*"));
  const ILogger* logger = nullptr;
  if (parameter.size() == 3 && !parameter[2].empty()) {
    logger = constZeiger<ILogger>(parameter[2], ok);
    if (!ok) throw std::runtime_error(typFehler("dritte", "const ILogger*"));
  }

  UldaErgebnisImpl gefiltert(ergebnis);
  const UldaLoggerImpl uldaLogger(logger);
  IQOValidator* validator = definition.getQuellValidator();
  if (validator == nullptr)
    throw std::runtime_error("Fehlerhafter Aufruf: Die Quelldatenart hat keinen Validator.");
  validator->checkAll(*daten, kKeineBedingungen, gefiltert, kUebernahmeModus, uldaLogger);
  // Errors in the source data end the query with an empty set, which callers can tell from the
  // empty any returned when no definition applies.
  if (gefiltert.getAnzahlFehler(1) > 0) return IIdentifierSet();

  std::set<std::string> namen;
  const std::unique_ptr<IDatenIterator> it(daten->createIterator());
  for (; it->hasNext(); it->next())
    if (const IIdentifier* id = it->getIdentifier()) namen.insert(id->getName());

  std::vector<const ZuordnungsDefinition*> definitionen;
  definition.getZuordnungsDefinitionen(definitionen);
  IIdentifierSet benoetigt;
  std::vector<const IIdentifier*> reihenfolge;  // equality is by value, not by pointer
  bool angewendet = false;
  // Two definitions may name the same field through different objects, which a set of pointers
  // would keep twice; the search over reihenfolge lets just the first one in. The stored pointers
  // stay owned by the definitions.
  const auto fuegeEin = [&](const std::vector<std::unique_ptr<const IIdentifier>>& liste) {
    for (const auto& id : liste) {
      bool schonDa = false;
      for (const IIdentifier* vorhanden : reihenfolge) schonDa = schonDa || gleich(*vorhanden, *id);
      if (schonDa) continue;
      reihenfolge.push_back(id.get());
      benoetigt.insert(id.get());
    }
  };
  for (const ZuordnungsDefinition* d : definitionen) {
    if (!istAnwendbar(*d, namen)) continue;
    angewendet = true;
    fuegeEin(d->benoetigteZielfelder);
    fuegeEin(d->weitereBenoetigteZielfelder);
  }
  if (!angewendet) return boost::any();
  return benoetigt;
}

ZuordnungsListe uebernimmEinsZuEins(const IMetaDatenartVZApp& meta, const IMetaDataValidierung& validierung,
                                    const IDaten& daten, const IDefdatenSteuernummer* defdaten,
                                    ExterneWerte& abgelehnt) {
  ZuordnungsBesitz besitz;
  const std::unique_ptr<IDatenIterator> it(daten.createIterator());
  for (; it->hasNext(); it->next()) {
    const IIdentifier* id = it->getIdentifier();
    if (id == nullptr) continue;
    const std::string wert = it->getWert();
    if (!istUebernehmbar(meta, validierung, *id, wert, defdaten)) {
      // The key is the iterator's own pointer, not a clone, so the caller must not delete it; a
      // pointer already present in the map keeps its earlier text.
      abgelehnt.emplace(id, wert);
      continue;
    }
    // Source and target get separate clones, because the unit deletes both lists.
    std::unique_ptr<const IIdentifier> quelle(id->clone());
    std::unique_ptr<const IIdentifier> ziel(id->clone());
    MetaZieleinheit ziele;
    ziele.emplace_back(std::vector<const IIdentifier*>{ziel.get()}, wert);
    auto einheit =
        std::make_unique<MetaZuordnung>(MetaQuelleinheit{quelle.get()}, std::move(ziele), false, 1);
    // Released only after the unit exists: if its construction throws, its destructor does not run
    // and these handles still free the clones.
    quelle.release();
    ziel.release();
    besitz.emplace_back();
    besitz.back().push_back(std::move(einheit));
  }
  return gibAb(std::move(besitz));
}

boost::any einfuelldatenAusVorjahr(const IMetaDatenartVZApp& meta, const IMetaDataValidierung& validierung,
                                   const std::vector<boost::any>& parameter) {
  if (parameter.size() != 4)
    throw std::runtime_error("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 4 sein");
  // Runs before the type checks, so a missing value is reported as null rather than as a wrong
  // type.
  pruefeNichtNull(parameter);
  bool ok = false;
  const IDaten* daten = constZeiger<IDaten>(parameter[0], ok);
  if (!ok) throw std::runtime_error(typFehler("erste", "IDaten*"));
  if (zeigerVon<ExterneWerte>(parameter[1]) == nullptr)
    throw std::runtime_error(typFehler("zweite", "std::map<PIIdentifier, std::string>*"));
  const IDefdatenSteuernummer* defdaten = constZeiger<IDefdatenSteuernummer>(parameter[2], ok);
  if (!ok) throw std::runtime_error(typFehler("dritte", "IDefdatenSteuernummer*"));
  ExterneWerte* abgelehnt = zeigerVon<ExterneWerte>(parameter[3]);
  if (abgelehnt == nullptr)
    throw std::runtime_error(typFehler("vierte", "std::map<PIIdentifier, std::string>*"));
  return uebernimmEinsZuEins(meta, validierung, *daten, defdaten, *abgelehnt);
}

boost::any datenuebernahmeInnerhalbVonVZ(const IMetaDatenartVZApp& meta,
                                         const IMetaDataValidierung& validierung,
                                         const std::vector<boost::any>& parameter) {
  if (parameter.size() != 3)
    throw std::runtime_error("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 3 sein.");
  pruefeNichtNull(parameter);
  bool ok = false;
  const IDaten* daten = constZeiger<IDaten>(parameter[0], ok);
  if (!ok) throw std::runtime_error(typFehler("erste", "IDaten*"));
  const IDefdatenSteuernummer* defdaten = constZeiger<IDefdatenSteuernummer>(parameter[1], ok);
  if (!ok) throw std::runtime_error(typFehler("zweite", "IDefdatenSteuernummer"));
  ExterneWerte* abgelehnt = zeigerVon<ExterneWerte>(parameter[2]);
  if (abgelehnt == nullptr)
    throw std::runtime_error(typFehler("dritte", "std::map<PIIdentifier, std::string>*"));
  // The any holds a ZuordnungsListe of raw pointers; destroying it does not free the units.
  return uebernimmEinsZuEins(meta, validierung, *daten, defdaten, *abgelehnt);
}

}  // namespace briselrules_35_0
