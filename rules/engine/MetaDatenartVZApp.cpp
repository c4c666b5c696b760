/*
 * Builds the model of one data kind from null-terminated record tables and answers keyed queries
 * on it. The first constructor creates containers, fields and rules in that order, enters them in
 * maps by path, name or number, and merges these maps into one index by name before it creates the
 * query object; the second makes a model without containers, fields or rules for a source data
 * kind. getWert serves stored values, while getWertParams handles keys that need an argument or a
 * computation. Until the index is finished, look-ups fall back to the maps, because fields and
 * rules receive this object while it is still being built.
 */
#include "rules/engine/MetaDatenartVZApp.h"

#include <stdexcept>
#include <utility>

#include "rules/engine/Datenuebernahme.h"
#include "rules/engine/Einfuelldaten.h"
#include "rules/engine/IDaten.h"
#include "rules/engine/IErgebnis.h"
#include "rules/engine/ILogger.h"
#include "rules/engine/IXMLReaderWriter.h"
#include "rules/engine/MetaContainer.h"
#include "rules/engine/MetaDataValidierungIntern.h"
#include "rules/engine/MetaFeld.h"
#include "rules/engine/MetaLokalePflichtInfo.h"
#include "rules/engine/MetaRegel.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/QuelldatenartBeschreibung.h"
#include "rules/engine/Sorter.h"
#include "rules/values/IIdentifier.h"
#include "rules/values/RtExternalIdentifier.h"
#include "rules/values/RtInternalIdentifier.h"

namespace briselrules_35_0 {
namespace {

std::string textVon(const char* s) { return s == nullptr ? std::string() : std::string(s); }

// "/A/B" -> "/A"; "" for a Datenteil.
std::string elternPfad(const std::string& pfad) {
  const std::size_t slash = pfad.rfind('/');
  return slash == std::string::npos ? std::string() : pfad.substr(0, slash);
}

std::string letztesSegment(const std::string& pfad) {
  const std::size_t slash = pfad.rfind('/');
  return slash == std::string::npos ? pfad : pfad.substr(slash + 1);
}

// The Datenteil name of a path: "/A/B" -> "A".
std::string datenteilName(const std::string& pfad) {
  // The search starts at 1 to pass over the leading slash. For "/A/B" it finds position 2, cuts
  // "/A" and then drops the slash to give "A".
  const std::size_t slash = pfad.find('/', 1);
  const std::string teil = slash == std::string::npos ? pfad : pfad.substr(0, slash);
  return !teil.empty() && teil[0] == '/' ? teil.substr(1) : teil;
}

// Answers -2 both for an unknown Datenteil and for one without a stored limit. MetaContainer
// stores no limit for a record value of -1, so such a record also ends up as -2 here.
long maxUsbVon(const MetaContainer* datenteil) {
  if (datenteil == nullptr) return -2;
  const MetaMaxUsb* max = boost::any_cast<MetaMaxUsb>(&datenteil->getWert(KEY_MaxUSB));
  return max == nullptr ? -2 : *max;
}

const std::string& textVon(const IMetaEntity& entity, const std::string& schluessel) {
  return boost::any_cast<const MetaText&>(entity.getWert(schluessel));
}

// The one text parameter of the look-up keys.
const std::string& suchText(const std::vector<boost::any>& parameter, const char* erwartet) {
  if (parameter.size() != 1) throw std::runtime_error("Anzahl der Parameter muss 1 sein");
  // The value must hold a std::string exactly; a character pointer fails the cast. The returned
  // reference points into the caller's parameter list and is valid no longer than that list.
  const std::string* text = boost::any_cast<std::string>(&parameter[0]);
  if (text == nullptr)
    throw std::runtime_error(std::string("Falscher Datentyp fuer Parameter (erwartet: std::string als ") +
                             erwartet + ").");
  return *text;
}

// T is a pointer type: a missing key and a stored null both answer null, and the map is not
// changed, as operator[] would do.
template <typename T, typename Map>
T finde(const Map& map, const std::string& schluessel) {
  const auto it = map.find(schluessel);
  return it == map.end() ? nullptr : it->second;
}

std::runtime_error nichtVerfuegbar(const std::string& schluessel, const std::string& was) {
  return std::runtime_error("Der Schluessel '" + schluessel + "' kann nicht beantwortet werden: " + was +
                            " ist in dieser Laufzeit nicht verfuegbar.");
}

// n numbers: the first one, then n - 1 zeros.
std::vector<int> indexVektor(int erster, std::size_t n) {
  // indexVektor(2, 3) gives {2, 0, 0}. An n of 0 still gives one number.
  std::vector<int> indizes{erster};
  for (std::size_t i = 1; i < n; ++i) indizes.push_back(0);
  return indizes;
}

}  // namespace

// The order of the steps matters. Fields look up their parent container and the limit of their
// Datenteil, so containers come first; the lists are published after the rules are attached; the
// index needs the finished maps, and the query object needs both the index and the stored flags.
// The year in vzDatum must be one that a gregorian date accepts, or the constructor throws.
MetaDatenartVZApp::MetaDatenartVZApp(const MetaAppBeschreibung& kopf,
                                     const MetaFeldBeschreibung* const* feldTabellen,
                                     const MetaRegelBeschreibung* const* regelTabellen,
                                     const MetaContainerBeschreibung* container)
    : entity_(kDatenartSchluessel),
      istQuelldatenart_(kopf.istQuelldatenart != 0),
      mitDatenuebernahme_(kopf.mitDatenuebernahme != 0),
      vzDatum_(static_cast<unsigned short>(kopf.vzDatum), 1, 1) {
  // The third part is the year when the data kind is based on one, else the application version:
  // "X", "Y", 2020 and "1" give "X_Y_2020_1".
  name_ = textVon(kopf.anwendung) + "_" + textVon(kopf.datenart) + "_" +
          (kopf.vzBasiert != 0 ? std::to_string(kopf.vz) : textVon(kopf.appVersion)) + "_" +
          textVon(kopf.qoVersion);
  erzeugeContainer(container);
  // Every field copies the encoding when it is built.
  entity_.setzeWert(KEY_EncodingUTF8, MetaFlag(kopf.encodingUtf8 != 0));
  erzeugeFelder(kopf, feldTabellen);

  // Runs after the fields exist, because the record gives the USB index field just as a path. The
  // path "/A/7" adds "7" to the name list. A path without a matching field still adds its name,
  // and the key then holds a null pointer.
  for (MetaContainer* datenteil : datenteile_) {
    const std::string& pfad = datenteil->getUsbIndexFeldName();
    if (pfad.empty()) continue;
    const MetaFeld* feld = finde<const MetaFeld*>(feldNachPfad_, pfad);
    usbIndexFeldNamen_.push_back(letztesSegment(pfad));
    datenteil->setzeWert(KEY_USBIndexFeld, MetaFeldZeiger(feld));
  }

  erzeugeRegeln(regelTabellen);

  for (const char* const* name = kopf.applikationsBedingungen; name != nullptr && *name != nullptr; ++name)
    applikationsBedingungen_.insert(*name);
  for (const MetaSortInfoBeschreibung* info = kopf.sortInfos; info != nullptr && info->name != nullptr;
       ++info) {
    // Creates the entry before reading its items, so a sort record without items is present with
    // an empty list. Items keep the order of the table, and two records with the same name add to
    // one list.
    auto& schluessel = sortInfos_[info->name];
    for (const MetaSortInfoEintrag* item = info->items; item != nullptr && item->feldName != nullptr; ++item)
      schluessel.emplace_back(item->feldName, static_cast<SortOrder_def::Type>(item->sortOrder));
  }

  // Publishing copies the lists, so it has to wait until children, fields and rules are all
  // attached; a later addition would be missing from the published values.
  for (auto& eintrag : containerNachPfad_) eintrag.second->veroeffentliche();

  for (const auto& eintrag : felderNachDatenteil_) {
    for (const MetaFeld* feld : eintrag.second) {
      // A field may already be in pflichtfelder_ through its record's istPflichtfeld. The repeat
      // does not change the answer, since pflichtFelder collects into a set.
      if (!feld->getPflichtfeldListe().empty()) pflichtfelder_.push_back(feld);
      if (!feld->getVordruckPflichtfeldListe().empty()) vordruckPflichtfelder_[eintrag.first].push_back(feld);
    }
  }

  // These three calls depend on each other: the query object reads flags stored by the first and
  // look-ups built by the second. If it were created earlier, it would keep -1 for the missing
  // flags.
  speichereSchluessel(kopf);
  baueNamensIndex();
  erzeugeAbfrageobjekt(kopf.dezimaltrenner, kopf.vz);
}

// Sets up a source data kind that fills the data kind ziel. Both pointers are kept as they are and
// not freed here. A null ziel is accepted, but the keys checked by pruefeQuelldatenart then throw.
MetaDatenartVZApp::MetaDatenartVZApp(const QuelldatenartBeschreibung& quelle, const IMetaDatenartVZApp* ziel,
                                     const IDatenuebernahmeDefinition* datenuebernahme)
    : entity_(kDatenartSchluessel),
      quelldatenartZiel_(ziel),
      datenuebernahme_(datenuebernahme),
      istQuelldatenart_(true),
      // The description has no date year: the year of the data kind, else
      // the year that getVZ answers without one.
      vzDatum_(static_cast<unsigned short>(quelle.vz != 0 ? quelle.vz : 2000), 1, 1) {
  name_ = quelle.datenart + "_" + (quelle.vzBasiert ? std::to_string(quelle.vz) : quelle.appVersion);
  entity_.setzeWert(KEY_Datenart, MetaText(quelle.datenart));
  entity_.setzeWert(KEY_LangName, MetaText(quelle.langName));
  // A year of 0 stores no text under this key, although vzDatum_ then uses 2000.
  if (quelle.vz != 0) entity_.setzeWert(KEY_VZ, MetaText(std::to_string(quelle.vz)));
  entity_.setzeWert(KEY_AppVersion, MetaText(quelle.appVersion));
  entity_.setzeWert(KEY_Version, MetaText(quelle.version));
  entity_.setzeWert(KEY_BranchUrsprung, MetaText(quelle.branchUrsprung));
  entity_.setzeWert(KEY_VZbasiert, MetaFlag(quelle.vzBasiert));
  entity_.setzeWert(KEY_Dezimaltrenner, MetaZeichen(quelle.dezimaltrenner));
  entity_.setzeWert(KEY_EncodingUTF8, MetaFlag(quelle.encodingUtf8));
  entity_.setzeWert(KEY_ZuordnungReferenzierteQuellfelder,
                    MetaRefIdentifierIntern(quelle.referenzierteQuellfelder.begin(),
                                            quelle.referenzierteQuellfelder.end()));
  // Stores empty values of the right type, so that readers who cast the container list or the sort
  // information get an empty result and not a failed cast.
  entity_.setzeWert(KEY_ContainerListe, MetaContainerListe());
  entity_.setzeWert(KEY_IndexFields, MetaFlag(false));
  entity_.setzeWert(KEY_SortInfo, sortInfos_);
  // The fill-in engine finds the target data kind here.
  entity_.setzeWert(KEY_ZielDatenart, MetaZielDatenart(ziel));
  // The maps are empty here, but the call is still needed: it marks the index as finished, and
  // each look-up by name then answers null at once.
  baueNamensIndex();
  erzeugeAbfrageobjekt(quelle.dezimaltrenner, quelle.vz);
}

void MetaDatenartVZApp::baueNamensIndex() {
  // The first pass enters the names from the look-up maps, and operator[] merges a name that
  // occurs in several of them into one entry. The second pass resolves the entries. Two passes are
  // needed because one text can be a path in one map and a unique name in another.
  const auto eintrag = [this](const std::string& name) -> NamensEintrag& { return namensIndex_[name]; };
  for (const auto& e : feldNachPfad_) eintrag(e.first);
  for (const auto& e : feldNachUniqueName_) eintrag(e.first);
  for (const auto& e : pfadNachUniqueName_) eintrag(e.first);
  for (const auto& e : containerNachPfad_) eintrag(e.first);
  for (const auto& e : regelNachPfad_) eintrag(e.first);
  for (const auto& e : regelNachName_) eintrag(e.first);
  for (const auto& e : formatNachUniqueName_) eintrag(e.first).format = e.second;
  for (const auto& e : maxUsbNachName_) eintrag(e.first).maxUsb = e.second;
  for (const auto& e : maxZeileNachUniqueName_) eintrag(e.first).maxZeile = e.second;
  // Each look-up as getWertParams answers it.
  for (auto& [name, e] : namensIndex_) {
    // A leading '/' sends the text to the path map, anything else to the map of unique names.
    // findeMetaFeld makes the same choice before the index is finished, and both must agree.
    e.feld =
        finde<const MetaFeld*>(!name.empty() && name[0] == '/' ? feldNachPfad_ : feldNachUniqueName_, name);
    // A unique name goes through its path when the data kind promises unique field names, else
    // straight to the field. The text "/A/7" thus finds a field in e.feld but none here, unless it
    // is itself a unique name.
    const auto pfad = pfadNachUniqueName_.find(name);
    e.eindeutigesFeld = pfad != pfadNachUniqueName_.end()
                            ? finde<const MetaFeld*>(feldNachPfad_, pfad->second)
                            : finde<const MetaFeld*>(feldNachUniqueName_, name);
    e.container = containerVonPfad(name);
    // The full path wins over the bare name, so a rule can still be reached by path when several
    // share a name.
    e.regel = finde<const MetaRegel*>(regelNachPfad_, name);
    if (e.regel == nullptr) e.regel = finde<const MetaRegel*>(regelNachName_, name);
  }
  // From here on a name missing from the index is a final no, and the look-ups stop searching the
  // maps.
  namensIndexFertig_ = true;
}

const MetaDatenartVZApp::NamensEintrag* MetaDatenartVZApp::namensEintrag(const std::string& name) const {
  // The returned pointer stays good after the build, because the index gains no entries once
  // baueNamensIndex is done.
  const auto it = namensIndex_.find(name);
  return it == namensIndex_.end() ? nullptr : &it->second;
}

void MetaDatenartVZApp::erzeugeAbfrageobjekt(char dezimaltrenner, int vz) {
  // Hands over the addresses of this object's own members. The query object compares them with the
  // members to decide whether it may read the name index, so passing copies would switch it to the
  // slower keyed route. The members must exist as long as the query object.
  metaValidierung_ = std::make_unique<MetaDataValidierungIntern>(
      this, dezimaltrenner, &usbIndexFeldNamen_, vz, &vzDatum_, istQuelldatenart_, &maxUsbNachName_,
      &maxZeileNachUniqueName_, &formatNachUniqueName_);
  berechneSchluessel();
}

MetaDatenartVZApp::~MetaDatenartVZApp() {
  // Frees the owned objects in a fixed order, independent of how the members are declared, with
  // the query object last. The look-up maps and the entity still hold plain pointers to the freed
  // objects, so no query may run from here on.
  container_.clear();
  felder_.clear();
  regeln_.clear();
  xmlReader_.reset();
  xmlWriter_.reset();
  metaValidierung_.reset();
}

MetaContainer* MetaDatenartVZApp::containerVonPfad(const std::string& pfad) const {
  return finde<MetaContainer*>(containerNachPfad_, pfad);
}

void MetaDatenartVZApp::erzeugeContainer(const MetaContainerBeschreibung* tabelle) {
  // A record with a null path ends the table. Parents must stand before their children: a child
  // looks up its parent in the map filled so far and copies its index limits. With "/A" at 1 and
  // "/A/B" at 5 the lists become {1} and {1, 5}.
  for (const MetaContainerBeschreibung* c = tabelle; c != nullptr && c->pfadName != nullptr; ++c) {
    container_.push_back(std::make_unique<MetaContainer>(*c));
    MetaContainer* neu = container_.back().get();
    const std::string pfad = c->pfadName;
    containerNachPfad_[pfad] = neu;
    const std::string eltern = elternPfad(pfad);
    if (!eltern.empty()) {
      MetaContainer* elternContainer = containerVonPfad(eltern);
      // A container whose parent is unknown is attached nowhere and does not count as a Datenteil;
      // its index list then holds just its own limit.
      if (elternContainer != nullptr) elternContainer->fuegeKindHinzu(neu);
      neu->setzeMaxIndices(elternContainer, c->maxIndex);
    } else {
      datenteile_.push_back(neu);
      datenteilNachName_[letztesSegment(pfad)] = neu;
      neu->setzeUsbIndexFeldName(textVon(c->usbIndexFeld));
      neu->setzeMaxIndices(nullptr, c->maxIndex);
    }
    if (!textVon(c->indexFelder).empty()) hatIndexFelder_ = true;
  }
  // A second pass, so that the Datenteil of each path is known whatever the order of the table. A
  // container at any depth gets the limit of its Datenteil: "/A/B" takes the one stored for "A".
  // The keys are paths here, while erzeugeFelder adds unique names to the same map.
  for (const MetaContainerBeschreibung* c = tabelle; c != nullptr && c->pfadName != nullptr; ++c)
    maxUsbNachName_[c->pfadName] =
        maxUsbVon(finde<MetaContainer*>(datenteilNachName_, datenteilName(c->pfadName)));
}

void MetaDatenartVZApp::erzeugeFelder(const MetaAppBeschreibung& kopf,
                                      const MetaFeldBeschreibung* const* tabellen) {
  // Two levels of ends: a null pointer closes the list of tables, and a record with a null path
  // closes each table.
  for (const MetaFeldBeschreibung* const* tabelle = tabellen; tabelle != nullptr && *tabelle != nullptr;
       ++tabelle) {
    for (const MetaFeldBeschreibung* r = *tabelle; r->pfadName != nullptr; ++r) {
      const std::string pfad = r->pfadName;
      const std::string uniqueName = textVon(r->uniqueName);
      const std::string datenteil = datenteilName(pfad);
      // The field receives this object while it is half built: containers and the encoding are
      // ready, but rules, header values and the query object are not.
      felder_.push_back(std::make_unique<MetaFeld>(*this, *r));
      MetaFeld* feld = felder_.back().get();
      feldNachNummer_[r->interneNummer] = feld;
      // Assignment replaces an earlier entry, so of several fields with the same unique name the
      // last one is found by that name. Each is still found by its own path.
      feldNachUniqueName_[uniqueName] = feld;
      feldNachPfad_[pfad] = feld;
      formatNachUniqueName_[uniqueName] = feld->getFormatDefinition();
      // Filled only if the data kind promises unique field names. Without it, a search for a
      // unique field uses the map of unique names directly.
      if (kopf.feldnamenEindeutig != 0) pfadNachUniqueName_[uniqueName] = pfad;
      felderNachDatenteil_[datenteil].push_back(feld);
      // A field below an unknown container is kept in the maps of this object but appears in no
      // container's field list.
      if (MetaContainer* eltern = containerVonPfad(elternPfad(pfad))) eltern->fuegeFeldHinzu(feld);
      if (r->istPflichtfeld != 0) pflichtfelder_.push_back(feld);
      feld->berechneIndexebenen();
      maxUsbNachName_[uniqueName] = maxUsbVon(finde<MetaContainer*>(datenteilNachName_, datenteil));
      maxZeileNachUniqueName_[uniqueName] = r->maxZeile;
    }
  }
}

void MetaDatenartVZApp::erzeugeRegeln(const MetaRegelBeschreibung* const* tabellen) {
  for (const MetaRegelBeschreibung* const* tabelle = tabellen; tabelle != nullptr && *tabelle != nullptr;
       ++tabelle) {
    for (const MetaRegelBeschreibung* r = *tabelle; r->pfadName != nullptr; ++r) {
      regeln_.push_back(std::make_unique<MetaRegel>(*this, *r));
      MetaRegel* regel = regeln_.back().get();
      // Rules that share a name overwrite each other here, so the last one answers for the bare
      // name; the path map below keeps them apart.
      regelNachName_[textVon(r->name)] = regel;
      regelNachPfad_[r->pfadName] = regel;
      if (MetaContainer* eltern = containerVonPfad(elternPfad(r->pfadName))) eltern->fuegeRegelHinzu(regel);
    }
  }
}

void MetaDatenartVZApp::speichereSchluessel(const MetaAppBeschreibung& kopf) {
  entity_.setzeWert(KEY_Datenart, MetaText(textVon(kopf.datenart)));
  entity_.setzeWert(KEY_LangName, MetaText(textVon(kopf.langName)));
  // A year of 0 counts as no year, and the key then stays without a value. The application version
  // is treated the same way when it is null or empty; that test also keeps a null pointer away
  // from the text constructor.
  if (kopf.vz != 0) entity_.setzeWert(KEY_VZ, MetaText(std::to_string(kopf.vz)));
  if (!textVon(kopf.appVersion).empty()) entity_.setzeWert(KEY_AppVersion, MetaText(kopf.appVersion));
  entity_.setzeWert(KEY_VZbasiert, MetaFlag(kopf.vzBasiert != 0));
  entity_.setzeWert(KEY_VZFuerDatumsErgaenzung, vzDatum_);
  entity_.setzeWert(KEY_Anwendung, MetaText(textVon(kopf.anwendung)));
  entity_.setzeWert(KEY_Version, MetaText(textVon(kopf.version)));
  entity_.setzeWert(KEY_BranchUrsprung, MetaText(textVon(kopf.branchUrsprung)));
  entity_.setzeWert(KEY_QOVersion, MetaText(textVon(kopf.qoVersion)));
  entity_.setzeWert(KEY_Dezimaltrenner, MetaZeichen(kopf.dezimaltrenner));
  // Copies the pointers into the interface list type on purpose: boost::any matches exact types,
  // so a list of MetaContainer pointers would fail the readers' cast.
  entity_.setzeWert(KEY_ContainerListe, MetaContainerListe(datenteile_.begin(), datenteile_.end()));
  entity_.setzeWert(KEY_ApplikationsBedingungen, MetaTextMenge(applikationsBedingungen_));
  entity_.setzeWert(KEY_IndexFields, MetaFlag(hatIndexFelder_));
  entity_.setzeWert(KEY_SortInfo, sortInfos_);
  // A value of -1 leaves the key without a value, so readers must allow for that.
  if (kopf.maxAnzahlUsb != -1) entity_.setzeWert(KEY_MaxAnzahlUSB, MetaMaxAnzahlUsb{kopf.maxAnzahlUsb});
  entity_.setzeWert(KEY_QOServletname, MetaText(textVon(kopf.servletname)));
  entity_.setzeWert(KEY_QOHostname, MetaText(textVon(kopf.hostname)));
  entity_.setzeWert(KEY_Feldnamen_Eindeutig, MetaFlag(kopf.feldnamenEindeutig != 0));
  entity_.setzeWert(KEY_Teilgenerierung, MetaFlag(kopf.teilgenerierung != 0));
  entity_.setzeWert(KEY_MitOberflaeche, MetaFlag(kopf.mitOberflaeche != 0));
  entity_.setzeWert(KEY_Jahressteuer, MetaFlag(kopf.jahressteuer != 0));
  // "ZielDatenart", "QuellDatenarten", "ZuordnungReferenzierteQuellfelder",
  // "ZuordnungBenoetigteZielFelder", "EinfuelldatenAusVorjahr" and
  // "DatenuebernahmeInnerhalbVonVZ" hold no value.
  entity_.setzeWert(KEY_XMLReader, MetaXMLReader(nullptr));
  entity_.setzeWert(KEY_XMLWriter, MetaXMLWriter(nullptr));
}

void MetaDatenartVZApp::berechneSchluessel() {
  // Starts from all keys of the entity and removes those that do not apply. A source data kind
  // keeps the full set; others lose the two source field keys, and without data transfer three
  // more. This narrows schluessel_ alone, so the values in the entity are untouched.
  schluessel_ = entity_.getSchluessel();
  if (istQuelldatenart_) return;
  if (!mitDatenuebernahme_) {
    schluessel_.erase(KEY_QuellDatenarten);
    schluessel_.erase(KEY_ZielDatenart);
    schluessel_.erase(KEY_ZuordnungEinfuelldaten);
  }
  schluessel_.erase(KEY_ZuordnungReferenzierteQuellfelder);
  schluessel_.erase(KEY_ZuordnungBenoetigteZielFelder);
}

void MetaDatenartVZApp::pruefeQuelldatenart(const std::string& schluessel) const {
  // Both conditions are needed: a source data kind that was built without a target is refused as
  // well.
  if (!istQuelldatenart_ || quelldatenartZiel_ == nullptr)
    throw std::runtime_error(
        "Der Schluessel '" + schluessel +
        "' darf nur fuer Quelldatenarten und nur auf den Quelldatenartmetadaten aufgerufen "
        "werden.");
}

void MetaDatenartVZApp::setzeXMLReader(const IXMLReader* reader) {
  // Takes ownership of the reader and frees the previous one. The test protects a repeated call
  // with the same pointer, since reset would delete the very object it is given and leave both
  // holders with a dead pointer.
  if (reader != xmlReader_.get()) xmlReader_.reset(reader);
  entity_.setzeWert(KEY_XMLReader, MetaXMLReader(reader));
}

void MetaDatenartVZApp::setzeXMLWriter(const IXMLWriter* writer) {
  if (writer != xmlWriter_.get()) xmlWriter_.reset(writer);
  entity_.setzeWert(KEY_XMLWriter, MetaXMLWriter(writer));
}

void MetaDatenartVZApp::setzeAdditivPflichtfeld(const MetaAdditivPflichtfeld& liste) {
  entity_.setzeWert(KEY_AdditivPflichtfeld, MetaAdditivPflichtfeld(liste));
}

void MetaDatenartVZApp::setzeWertZuordnungen(const std::map<std::string, MetaWertZuordnung>& zuordnungen) {
  // Replaces the whole table. Each key must have the form path, semicolon, name, because
  // wertZuordnungFuer builds its search text that way.
  wertZuordnungen_ = zuordnungen;
}

const IMetaFeld* MetaDatenartVZApp::feldVonNummer(int nummer) const {
  const auto it = feldNachNummer_.find(nummer);
  return it == feldNachNummer_.end() ? nullptr : it->second;
}

std::string MetaDatenartVZApp::datenteilVonFeld(const RtInternalIdentifier& identifier) const {
  // The identifier may carry a unique name or a path, so both maps are tried. An unknown field
  // gives the empty text, and a field at "/A/B/7" gives "A".
  const MetaFeld* feld = finde<const MetaFeld*>(feldNachUniqueName_, identifier.getPath());
  if (feld == nullptr) feld = finde<const MetaFeld*>(feldNachPfad_, identifier.getPath());
  return feld == nullptr ? std::string() : datenteilName(textVon(*feld, KEY_PfadName));
}

MetaWertZuordnung MetaDatenartVZApp::wertZuordnungFuer(const std::string& pfad,
                                                       const std::string& name) const {
  // For the path "/A/7" and the name "x" the key is "/A/7;x". A missing entry answers a
  // default-constructed assignment, not an error.
  const auto it = wertZuordnungen_.find(pfad + ";" + name);
  return it == wertZuordnungen_.end() ? MetaWertZuordnung() : it->second;
}

namespace {

// The numbers of the keys that getWert and getWertParams answer themselves.
struct DatenartNummern {
  int metaContainer = MetaEntity::schluesselNummer(KEY_MetaContainer);
  int metaRegel = MetaEntity::schluesselNummer(KEY_MetaRegel);
  int metaFeld = MetaEntity::schluesselNummer(KEY_MetaFeld);
  int metaFeldEindeutig = MetaEntity::schluesselNummer(KEY_MetaFeldEindeutig);
  int sortedData = MetaEntity::schluesselNummer(KEY_SortedData);
  int referenzierteQuellfelder = MetaEntity::schluesselNummer(KEY_ZuordnungReferenzierteQuellfelder);
  int pflichtFelder = MetaEntity::schluesselNummer(KEY_PflichtFelder);
  int einfuelldaten = MetaEntity::schluesselNummer(KEY_ZuordnungEinfuelldaten);
  int benoetigteZielFelder = MetaEntity::schluesselNummer(KEY_ZuordnungBenoetigteZielFelder);
  int ausVorjahr = MetaEntity::schluesselNummer(KEY_EinfuelldatenAusVorjahr);
  int innerhalbVonVZ = MetaEntity::schluesselNummer(KEY_DatenuebernahmeInnerhalbVonVZ);
};

const DatenartNummern& nummern() {
  // Built on the first call, and the language guarantees that concurrent first calls wait for one
  // initialisation. Later queries compare plain numbers instead of key texts.
  static const DatenartNummern n;
  return n;
}

}  // namespace

const boost::any& MetaDatenartVZApp::getWert(const std::string& schluessel) const {
  const int nummer = MetaEntity::schluesselNummer(schluessel);
  // A negative number means that the text is not a registered key; the entity then decides what to
  // answer by the text itself.
  if (nummer < 0) return entity_.getWert(schluessel);
  const DatenartNummern& n = nummern();
  // These keys name a search or a sort rather than a stored value, so without an argument there is
  // nothing to return. The texts in the table serve the message alone; the numbers decide.
  const struct {
    int nummer;
    const char* name;
  } mitParameter[] = {{n.metaContainer, "KEY_MetaContainer"},
                      {n.metaRegel, "KEY_MetaRegel"},
                      {n.metaFeld, "KEY_MetaFeld"},
                      {n.metaFeldEindeutig, "KEY_MetaFeldUnique"},
                      {n.sortedData, "KEY_SortedData"}};
  for (const auto& k : mitParameter)
    if (nummer == k.nummer)
      throw std::runtime_error(std::string("Fuer den Schluessel '") + k.name +
                               "' muss ein Parameter angegeben werden. Dies erfolgt mit getWertParams().");
  // Must come before the stored value is returned, so that a data kind without a source role or a
  // target throws and does not hand out an empty answer.
  if (nummer == n.referenzierteQuellfelder) pruefeQuelldatenart(schluessel);
  return entity_.getWertNach(nummer);
}

const IMetaFeld* MetaDatenartVZApp::findeMetaFeld(const std::string& name) const {
  if (const NamensEintrag* e = namensEintrag(name)) return e->feld;
  // The order of the tests matters: the index is asked first, a finished index makes a miss final,
  // and only a model under construction reaches the maps below.
  if (namensIndexFertig_) return nullptr;
  return finde<const MetaFeld*>(!name.empty() && name[0] == '/' ? feldNachPfad_ : feldNachUniqueName_, name);
}

boost::any MetaDatenartVZApp::getWertParams(const std::string& schluessel,
                                            const std::vector<boost::any>& parameter) const {
  const int nummer = MetaEntity::schluesselNummer(schluessel);
  const DatenartNummern& n = nummern();
  // Keys that take no argument are passed on to getWert here and at the end of the method, where
  // the given parameters are ignored.
  if (nummer < 0) return getWert(schluessel);
  if (nummer == n.metaFeld) {
    // A search without a match answers a value that holds a null pointer of the expected type, not
    // an empty boost::any. Callers can therefore cast first and test for null afterwards; the
    // other name searches do the same.
    return MetaFeldZeiger(findeMetaFeld(suchText(parameter, "Feldpfad")));
  }
  if (nummer == n.metaRegel) {
    const std::string& name = suchText(parameter, "Regelpfad");
    if (const NamensEintrag* e = namensEintrag(name)) return MetaRegelZeiger(e->regel);
    if (namensIndexFertig_) return MetaRegelZeiger(nullptr);
    const MetaRegel* regel = finde<const MetaRegel*>(regelNachPfad_, name);
    return MetaRegelZeiger(regel != nullptr ? regel : finde<const MetaRegel*>(regelNachName_, name));
  }
  if (nummer == n.metaContainer) {
    const std::string& pfad = suchText(parameter, "Pfadname");
    if (const NamensEintrag* e = namensEintrag(pfad)) return MetaContainerZeiger(e->container);
    if (namensIndexFertig_) return MetaContainerZeiger(nullptr);
    return MetaContainerZeiger(containerVonPfad(pfad));
  }
  if (nummer == n.metaFeldEindeutig) {
    const std::string& name = suchText(parameter, "UniqueName");
    if (const NamensEintrag* e = namensEintrag(name)) return MetaFeldZeiger(e->eindeutigesFeld);
    if (namensIndexFertig_) return MetaFeldZeiger(nullptr);
    const auto pfad = pfadNachUniqueName_.find(name);
    if (pfad != pfadNachUniqueName_.end())
      return MetaFeldZeiger(finde<const MetaFeld*>(feldNachPfad_, pfad->second));
    return MetaFeldZeiger(finde<const MetaFeld*>(feldNachUniqueName_, name));
  }
  if (nummer == n.pflichtFelder) return pflichtFelder(parameter);
  if (nummer == n.sortedData) return sortiereDaten(parameter);
  if (nummer == n.einfuelldaten || nummer == n.benoetigteZielFelder) {
    // The role is checked before the transfer definition, so a data kind that is no source gets
    // that message first. A source also needs the definition passed to its constructor, else the
    // key is reported as not available.
    pruefeQuelldatenart(schluessel);
    if (datenuebernahme_ == nullptr) throw nichtVerfuegbar(schluessel, "die Datenuebernahme");
    return nummer == n.einfuelldaten ? ermittleEinfuelldaten(*datenuebernahme_, parameter)
                                     : ermittleBenoetigteZielfelder(*datenuebernahme_, parameter);
  }
  // These two keys have no check for a source data kind. They use the query object, which exists
  // only at the end of construction, so they must not be asked while the model is being built.
  if (nummer == n.ausVorjahr) return einfuelldatenAusVorjahr(*this, *metaValidierung_, parameter);
  if (nummer == n.innerhalbVonVZ) return datenuebernahmeInnerhalbVonVZ(*this, *metaValidierung_, parameter);
  return getWert(schluessel);
}

boost::any MetaDatenartVZApp::sortiereDaten(const std::vector<boost::any>& parameter) const {
  if (parameter.size() < 2)
    throw std::runtime_error(
        "To sort data, at least 2 parameters have to be specified (IDaten *, IErgebnis *). Additionally an "
        "optional Logger can be specified.");
  // The cast matches the exact pointer type. A value that holds a pointer to a derived class or to
  // const data is refused, even where C++ itself would convert it. The checks test types, not
  // whether the pointers are null.
  if (boost::any_cast<IDaten*>(&parameter[0]) == nullptr)
    throw std::runtime_error("The first parameter for sorting must be the data to sort (IDaten*).");
  if (boost::any_cast<IErgebnis*>(&parameter[1]) == nullptr)
    throw std::runtime_error(
        "The second parameter for sorting must be an IErgebnis* taking possible errors.");
  // boost::any keeps a logger pointer and a const logger pointer apart, so both forms are tested
  // here and unpacked separately below. Without a third parameter the sorter gets a null logger.
  if (parameter.size() > 2 && boost::any_cast<ILogger*>(&parameter[2]) == nullptr &&
      boost::any_cast<const ILogger*>(&parameter[2]) == nullptr)
    throw std::runtime_error("The third parameter for sorting must be a logger (ILogger*).");
  const ILogger* logger = nullptr;
  if (parameter.size() > 2) {
    if (ILogger* const* l = boost::any_cast<ILogger*>(&parameter[2]))
      logger = *l;
    else
      logger = boost::any_cast<const ILogger*>(parameter[2]);
  }
  StandardSorter sorter(*metaValidierung_);
  // The answer is the data handed in (unchanged) or new data that replace
  // it: see Sorter.h for who frees what.
  return MetaSortierteDaten(
      sorter.sort(boost::any_cast<IDaten*>(parameter[0]), boost::any_cast<IErgebnis*>(parameter[1]), logger));
}

boost::any MetaDatenartVZApp::pflichtFelder(const std::vector<boost::any>& parameter) const {
  // Derives the mandatory fields that follow from a set of requested ones. The request is turned
  // into internal identifiers and reduced to its Datenteile, a common first index and a Usb; the
  // additive list and the stored field lists then supply the result. A missing parameter, an empty
  // request or mixed Usb values answer an empty boost::any.
  if (parameter.empty()) return boost::any();
  try {
    const IMetaDataValidierung& meta = *metaValidierung_;
    const auto& angefragt = boost::any_cast<const MetaIdentifierMenge&>(parameter[0]);
    // Resolving each name to its unique name lets the same field, asked once by path and once by
    // unique name, fall together in the set.
    std::set<RtInternalIdentifier> intern;
    for (const IIdentifier* id : angefragt) {
      if (id == nullptr || !meta.istFeld(id->getName()))
        throw std::invalid_argument("Feld <" + (id == nullptr ? std::string() : id->getName()) +
                                    "> in Regelmenge nicht definiert");
      intern.insert(RtInternalIdentifier(meta.getUniqueName(id->getName()), id->getIndizes(), id->getUsb()));
    }
    if (intern.empty()) return boost::any();
    // Here -2 means that an identifier has no Usb. The values -2, 1 and 1 share Usb 1 and go on; 1
    // and 2 contradict each other and end the request without a value.
    int gemeinsameUsb = -2;
    for (const RtInternalIdentifier& id : intern) {
      if (id.getUsb() == -2) continue;
      if (gemeinsameUsb != -2 && id.getUsb() != gemeinsameUsb) return boost::any();
      gemeinsameUsb = id.getUsb();
    }

    // The request in brief: its Datenteile, its common first index (0 when
    // the first indices differ) and its Usb.
    std::set<std::string> datenteilNamen;
    int gemeinsamerIndex = 0;
    int usb = -2;
    bool erster = true;
    for (const RtInternalIdentifier& id : intern) {
      datenteilNamen.insert(datenteilVonFeld(id));
      if (erster) {
        // An identifier without indices makes at(0) throw, which ends the whole request without a
        // value through the catch below.
        gemeinsamerIndex = id.getIndizes().at(0);
        usb = id.getUsb();
        erster = false;
        continue;
      }
      // Once the index is 0 it stays 0: first indices 2 and 2 give 2, while 2, 3 and 2 give 0. A
      // first identifier with index 0 also settles the result at 0.
      if (gemeinsamerIndex != 0 && id.getIndizes().at(0) != gemeinsamerIndex) gemeinsamerIndex = 0;
      // A real Usb replaces -2 from an earlier identifier. The loop above has already ruled out
      // two different real values, so the order of the set does not matter.
      if (id.getUsb() != -2) usb = id.getUsb();
    }

    // The key must hold a list, even an empty one; otherwise the cast throws and the request
    // answers no value.
    const auto additiv = boost::any_cast<MetaAdditivPflichtfeld>(getWert(KEY_AdditivPflichtfeld));
    std::set<RtInternalIdentifier> pflicht;
    for (const MetaLokalePflichtInfo& info : additiv) info.sammle(intern, usb, pflicht);

    if (datenteilNamen.size() == 1) {
      const auto eintrag = vordruckPflichtfelder_.find(*datenteilNamen.begin());
      if (eintrag != vordruckPflichtfelder_.end()) {
        for (const MetaFeld* feld : eintrag->second) {
          const std::string& name = textVon(*feld, KEY_UniqueName);
          const MetaPflichtListe& liste = feld->getVordruckPflichtfeldListe();
          const std::size_t n = meta.getMaxIndicesVonFeld(name).size();
          if (gemeinsamerIndex != 0) {
            // With a common index one match is enough, and 0 in the list matches any index. For
            // index 2, the list {1, 2} and n = 2, the 1 is skipped and the 2 adds {2, 0}; the
            // break avoids further work for this field.
            for (long q : liste) {
              if (q != 0 && q != gemeinsamerIndex) continue;
              pflicht.insert(RtInternalIdentifier(name, indexVektor(gemeinsamerIndex, n), usb));
              break;
            }
          } else {
            // Without a common index each number in the list becomes an identifier of its own: {1,
            // 2} with n = 2 adds {1, 0} and {2, 0}.
            for (long q : liste)
              pflicht.insert(RtInternalIdentifier(name, indexVektor(static_cast<int>(q), n), usb));
          }
        }
      }
    } else {
      // A request across several Datenteile uses the general lists. Their numbers are taken as
      // they stand, without comparing them with the requested index, and the identifiers carry no
      // Usb because none belongs to all Datenteile.
      for (const MetaFeld* feld : pflichtfelder_) {
        const std::string& name = textVon(*feld, KEY_UniqueName);
        const std::size_t n = meta.getMaxIndicesVonFeld(name).size();
        for (long q : feld->getPflichtfeldListe())
          pflicht.insert(RtInternalIdentifier(name, indexVektor(static_cast<int>(q), n), -2));
      }
    }

    // The clones stay in owning pointers until all of them exist, so a failure in getPfad or clone
    // frees those already made.
    std::vector<std::unique_ptr<IIdentifier>> extern_;
    for (const RtInternalIdentifier& id : pflicht)
      extern_.emplace_back(
          RtExternalIdentifier(meta.getPfad(id.getPath()), id.getIndizes(), id.getUsb()).clone());
    MetaIdentifierMenge antwort;
    // Releases each clone into a set of plain pointers. Nothing here frees them afterwards, so
    // whoever receives the answer has to.
    for (auto& id : extern_) antwort.insert(id.release());
    return antwort;
  } catch (...) {
    // Any failure of the request answers no value.
    return boost::any();
  }
}

}  // namespace briselrules_35_0
