/*
 * Answers validation questions about one data kind by name, from one of two sources. When the
 * constructor is given a MetaDatenartVZApp together with that object's own tables, it sets namen_,
 * and look-ups by name read one prepared entry; otherwise they go through the data kind's
 * getWertParams and the maps passed in. Both routes must give the same answer, so a change to one
 * branch belongs in the other too. The private finders return null for an unknown name, and the
 * strict ones turn that into an exception.
 */
#include "rules/engine/MetaDataValidierungIntern.h"

#include <stdexcept>

#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaContainer.h"
#include "rules/engine/MetaDatenartVZApp.h"
#include "rules/engine/MetaFeld.h"
#include "rules/engine/MetaRegel.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/internal/FeldPruefTabelle.h"

namespace briselrules_35_0 {
namespace {

// Null covers three cases: an empty value, a value of another type and a stored null pointer.
// Callers cannot tell a missing value from a name without a match.
template <typename T>
T zeigerAus(const boost::any& wert) {
  const T* zeiger = boost::any_cast<T>(&wert);
  return zeiger == nullptr ? nullptr : *zeiger;
}

const std::string& textVon(const IMetaEntity& entity, const std::string& schluessel) {
  // The reference form of the cast throws boost::bad_any_cast when the value is not a text. The
  // result refers into the entity's stored value and must not be kept longer than that value.
  return boost::any_cast<const MetaText&>(entity.getWert(schluessel));
}

// The text under `textSchluessel` of every entity of a container's list.
template <typename Liste>
std::set<std::string> texteDerListe(const IMetaContainer* c, const std::string& listenSchluessel,
                                    const std::string& textSchluessel) {
  // A null container or a missing list gives the empty set, which is why getFeldnamen and
  // getContainerPfade accept unknown paths without an error. The set sorts the texts and merges
  // equal ones, so the order of the list is lost.
  std::set<std::string> texte;
  if (c == nullptr) return texte;
  if (const auto* liste = boost::any_cast<Liste>(&c->getWert(listenSchluessel)))
    for (const IMetaEntity* e : *liste) texte.insert(textVon(*e, textSchluessel));
  return texte;
}

std::invalid_argument feldNichtDefiniert(const std::string& name) {
  return std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
}

}  // namespace

MetaDataValidierungIntern::MetaDataValidierungIntern(
    const IMetaDatenartVZApp* datenart, char dezimaltrenner,
    const std::vector<std::string>* usbIndexFeldNamen, int vz, const MetaDatum* vzDatum, bool quelldatenart,
    const std::map<std::string, long>* maxUsbNachName,
    const std::map<std::string, long>* maxZeileNachUniqueName,
    const std::map<std::string, const IFormatDefinition*>* formate)
    : datenart_(datenart),
      dezimaltrenner_(dezimaltrenner),
      usbIndexFeldNamen_(usbIndexFeldNamen),
      vz_(vz),
      vzDatum_(vzDatum),
      quelldatenart_(quelldatenart),
      maxUsbNachName_(maxUsbNachName),
      maxZeileNachUniqueName_(maxZeileNachUniqueName),
      formate_(formate) {
  // Called while the data kind is built: its look-ups by name are complete.
  const auto* art = dynamic_cast<const MetaDatenartVZApp*>(datenart);
  // Compares addresses, not contents. The name index was filled from the data kind's own maps, so
  // it may stand in for the passed tables just when they are those very maps; with another map the
  // two could disagree, and namen_ stays null.
  if (art != nullptr && maxUsbNachName == &art->getMaxUsbNachName() &&
      maxZeileNachUniqueName == &art->getMaxZeileNachUniqueName() &&
      formate == &art->getFormatNachUniqueName())
    namen_ = art;
  if (namen_ == nullptr) return;
  // A stored flag is read once here as 0 or 1. A key without a flag gives -1, which makes the
  // getter ask the data kind on each call.
  const auto flag = [&](const std::string& schluessel) -> signed char {
    const MetaFlag* f = boost::any_cast<MetaFlag>(&datenart->getWert(schluessel));
    return f == nullptr ? -1 : static_cast<signed char>(*f);
  };
  utf8_ = flag(KEY_EncodingUTF8);
  vzBasiert_ = flag(KEY_VZbasiert);
  feldnamenEindeutig_ = flag(KEY_Feldnamen_Eindeutig);
  indexFields_ = flag(KEY_IndexFields);
}

void MetaDataValidierungIntern::setzeZeichensatz(const MetaZeichensatz& zeichensatz) {
  // Skips the copy when the caller hands back the reference it got from getZeichensatz.
  if (&zeichensatz != &zeichensatz_) zeichensatz_ = zeichensatz;
}

const std::string& MetaDataValidierungIntern::datenartText(const std::string& schluessel) const {
  return boost::any_cast<const MetaText&>(datenart_->getWert(schluessel));
}

bool MetaDataValidierungIntern::datenartFlag(const std::string& schluessel) const {
  // Casts by value, so a key that holds no flag throws instead of answering false.
  return boost::any_cast<MetaFlag>(datenart_->getWert(schluessel));
}

std::string MetaDataValidierungIntern::getAnwendung() const { return datenartText(KEY_Anwendung); }
std::string MetaDataValidierungIntern::getDatenart() const { return datenartText(KEY_Datenart); }
bool MetaDataValidierungIntern::istVZbasiert() const {
  return vzBasiert_ >= 0 ? vzBasiert_ != 0 : datenartFlag(KEY_VZbasiert);
}
bool MetaDataValidierungIntern::istEncodingUTF8() const {
  return utf8_ >= 0 ? utf8_ != 0 : datenartFlag(KEY_EncodingUTF8);
}
std::string MetaDataValidierungIntern::getVZText() const { return datenartText(KEY_VZ); }
std::string MetaDataValidierungIntern::getAppVersion() const { return datenartText(KEY_AppVersion); }
std::string MetaDataValidierungIntern::getVersion() const { return datenartText(KEY_Version); }
bool MetaDataValidierungIntern::istFeldnamenEindeutig() const {
  return feldnamenEindeutig_ >= 0 ? feldnamenEindeutig_ != 0 : datenartFlag(KEY_Feldnamen_Eindeutig);
}
bool MetaDataValidierungIntern::hatIndexFields() const {
  return indexFields_ >= 0 ? indexFields_ != 0 : datenartFlag(KEY_IndexFields);
}

const MetaSortInfo& MetaDataValidierungIntern::getSortInfo() const {
  return boost::any_cast<const MetaSortInfo&>(datenart_->getWert(KEY_SortInfo));
}

// Takes a path or a unique name; a leading '/' selects the path look-up. eindeutigesFeld differs:
// it treats the text as a unique name even when it looks like a path.
const IMetaFeld* MetaDataValidierungIntern::feld(const std::string& name) const {
  if (namen_ != nullptr) {
    const auto* e = namen_->namensEintrag(name);
    return e == nullptr ? nullptr : e->feld;
  }
  return zeigerAus<MetaFeldZeiger>(datenart_->getWertParams(KEY_MetaFeld, {boost::any(name)}));
}

const IMetaFeld* MetaDataValidierungIntern::eindeutigesFeld(const std::string& name) const {
  if (namen_ != nullptr) {
    const auto* e = namen_->namensEintrag(name);
    return e == nullptr ? nullptr : e->eindeutigesFeld;
  }
  return zeigerAus<MetaFeldZeiger>(datenart_->getWertParams(KEY_MetaFeldEindeutig, {boost::any(name)}));
}

const IMetaFeld& MetaDataValidierungIntern::strengesEindeutigesFeld(const std::string& name) const {
  const IMetaFeld* f = eindeutigesFeld(name);
  if (f == nullptr) throw feldNichtDefiniert(name);
  return *f;
}

const IMetaContainer* MetaDataValidierungIntern::container(const std::string& pfad) const {
  if (namen_ != nullptr) {
    const auto* e = namen_->namensEintrag(pfad);
    return e == nullptr ? nullptr : e->container;
  }
  return zeigerAus<MetaContainerZeiger>(datenart_->getWertParams(KEY_MetaContainer, {boost::any(pfad)}));
}

const IMetaContainer& MetaDataValidierungIntern::strengerContainer(const std::string& pfad) const {
  const IMetaContainer* c = container(pfad);
  if (c == nullptr) throw std::invalid_argument("Container <" + pfad + "> in Regelmenge nicht definiert");
  return *c;
}

// A field with this unique name wins over a container with this path. The container is tried last,
// so both routes report an unknown name as an undefined container, even if the caller meant a
// field.
std::string MetaDataValidierungIntern::getPfad(const std::string& name) const {
  if (namen_ != nullptr) {
    const auto* e = namen_->namensEintrag(name);
    if (e != nullptr && e->eindeutigesFeld != nullptr) return e->eindeutigesFeld->getPfadName();
    if (e != nullptr && e->container != nullptr) return textVon(*e->container, KEY_PfadName);
    throw std::invalid_argument("Container <" + name + "> in Regelmenge nicht definiert");
  }
  if (const IMetaFeld* f = eindeutigesFeld(name)) return textVon(*f, KEY_PfadName);
  return textVon(strengerContainer(name), KEY_PfadName);
}

bool MetaDataValidierungIntern::findePfad(const std::string& name, const std::string*& pfad) const {
  if (namen_ == nullptr) return false;
  // Keeps the same order as the first branch of getPfad, field before container, and the two must
  // stay in step. The pointer leads into the field or container itself, so it is valid only as
  // long as that object. When the answer is false, pfad keeps its old value.
  const auto* e = namen_->namensEintrag(name);
  pfad = nullptr;
  if (e != nullptr && e->eindeutigesFeld != nullptr)
    pfad = &e->eindeutigesFeld->getPfadName();
  else if (e != nullptr && e->container != nullptr)
    pfad = &textVon(*e->container, KEY_PfadName);
  return true;
}

// Accepts a field by path or by unique name, so "/A/7" becomes the unique name of that field. A
// container path comes back unchanged.
std::string MetaDataValidierungIntern::getUniqueName(const std::string& name) const {
  if (namen_ != nullptr) {
    const auto* e = namen_->namensEintrag(name);
    if (e != nullptr && e->feld != nullptr) return e->feld->getUniqueName();
    if (e != nullptr && e->container != nullptr) return name;
    throw feldNichtDefiniert(name);
  }
  if (const IMetaFeld* f = feld(name)) return textVon(*f, KEY_UniqueName);
  if (istContainer(name)) return name;
  throw feldNichtDefiniert(name);
}

const std::vector<long>& MetaDataValidierungIntern::getMaxIndices(const IMetaFeld& f) const {
  return boost::any_cast<const MetaMaxIndices&>(f.getWert(KEY_MaxIndices));
}

const std::vector<long>& MetaDataValidierungIntern::getMaxIndicesVonFeld(
    const std::string& uniqueName) const {
  if (namen_ != nullptr) {
    const auto* e = namen_->namensEintrag(uniqueName);
    if (e == nullptr || e->eindeutigesFeld == nullptr) throw feldNichtDefiniert(uniqueName);
    return e->eindeutigesFeld->getMaxIndices();
  }
  return getMaxIndices(strengesEindeutigesFeld(uniqueName));
}

const std::vector<long>& MetaDataValidierungIntern::getContainerMaxIndices(const std::string& pfad) const {
  return boost::any_cast<const MetaMaxIndices&>(strengerContainer(pfad).getWert(KEY_MaxIndices));
}

int MetaDataValidierungIntern::getInterneFeldnummer(const std::string& uniqueName) const {
  if (namen_ != nullptr) {
    const auto* e = namen_->namensEintrag(uniqueName);
    if (e == nullptr || e->eindeutigesFeld == nullptr) throw feldNichtDefiniert(uniqueName);
    return e->eindeutigesFeld->getInterneNummer();
  }
  // On this route the internal number is read from the value under KEY_Validierung.
  return boost::any_cast<MetaInterneNummer>(strengesEindeutigesFeld(uniqueName).getWert(KEY_Validierung));
}

MetaIndexFelder MetaDataValidierungIntern::getIndexFields(const std::string& pfad) const {
  return boost::any_cast<MetaIndexFelder>(strengerContainer(pfad).getWert(KEY_IndexFields));
}

bool MetaDataValidierungIntern::istIndexFeld(const std::string& uniqueName) const {
  // getPfad throws for an unknown name, so false means a container or a field outside its parent's
  // index list. For the path "/A/B/7" the parent is "/A/B".
  const std::string pfad = getPfad(uniqueName);
  const std::size_t slash = pfad.rfind('/');
  const std::string eltern = slash == std::string::npos ? std::string() : pfad.substr(0, slash);
  const IMetaFeld* f = eindeutigesFeld(uniqueName);
  if (f == nullptr) return false;
  const MetaFeldListe* indexFelder = getIndexFields(eltern);
  if (indexFelder == nullptr) return false;
  // Comparing pointers is enough: a container's index list and the look-ups by name refer to the
  // same field objects.
  for (const IMetaFeld* indexFeld : *indexFelder)
    if (indexFeld == f) return true;
  return false;
}

const MetaRefIdentifierIntern& MetaDataValidierungIntern::getReferenzierteFelder(
    const std::string& regel) const {
  const IMetaRegel* r = nullptr;
  if (namen_ != nullptr) {
    const auto* e = namen_->namensEintrag(regel);
    r = e == nullptr ? nullptr : e->regel;
  } else {
    r = zeigerAus<MetaRegelZeiger>(datenart_->getWertParams(KEY_MetaRegel, {boost::any(regel)}));
  }
  // leereMenge_ is a member so that the returned reference stays valid after the call. A rule that
  // exists but holds no such set makes the cast below throw instead.
  if (r == nullptr) return leereMenge_;
  return boost::any_cast<const MetaRefIdentifierIntern&>(r->getWert(KEY_ReferenzierteFeldIdentifierIntern));
}

bool MetaDataValidierungIntern::istExplicitlyMandatory(const std::string& name) const {
  // A name that names no field is not mandatory.
  const IMetaFeld* f = feld(name);
  return f != nullptr && boost::any_cast<MetaFlag>(f->getWert(KEY_ExplicitlyMandatory));
}

std::set<std::string> MetaDataValidierungIntern::getUnterelemente(const std::string& pfad) const {
  // The result mixes two kinds of names: fields by unique name and child containers by full path.
  // It covers direct children, not deeper levels, and is empty for an unknown path.
  std::set<std::string> elemente = getFeldnamen(pfad);
  const std::set<std::string> kinder = getContainerPfade(pfad);
  elemente.insert(kinder.begin(), kinder.end());
  return elemente;
}

std::set<std::string> MetaDataValidierungIntern::getContainerPfade(const std::string& pfad) const {
  return texteDerListe<MetaContainerListe>(container(pfad), KEY_ContainerListe, KEY_PfadName);
}

std::set<std::string> MetaDataValidierungIntern::getFeldnamen(const std::string& pfad) const {
  return texteDerListe<MetaFeldListe>(container(pfad), KEY_FelderListe, KEY_UniqueName);
}

long MetaDataValidierungIntern::getMaxUsb(const std::string& name) const {
  if (namen_ != nullptr) {
    const auto* e = namen_->namensEintrag(name);
    return e == nullptr ? -2 : e->maxUsb;
  }
  // The data kind also enters -2 for a Datenteil without a stored limit, so callers cannot tell
  // that case from an unknown name.
  const auto it = maxUsbNachName_->find(name);
  return it == maxUsbNachName_->end() ? -2 : it->second;
}

const IFormatDefinition* MetaDataValidierungIntern::getFormatDefinition(const std::string& uniqueName) const {
  if (namen_ != nullptr) {
    const auto* e = namen_->namensEintrag(uniqueName);
    return e == nullptr ? nullptr : e->format;
  }
  // A null format map answers like a map without the name. The maps behind getMaxUsb and
  // getMaxZeile have no such check and must exist on this route.
  if (formate_ == nullptr) return nullptr;
  const auto it = formate_->find(uniqueName);
  return it == formate_->end() ? nullptr : it->second;
}

long MetaDataValidierungIntern::getMaxZeile(const std::string& uniqueName) const {
  if (namen_ != nullptr) {
    const auto* e = namen_->namensEintrag(uniqueName);
    return e == nullptr ? 0 : e->maxZeile;
  }
  const auto it = maxZeileNachUniqueName_->find(uniqueName);
  return it == maxZeileNachUniqueName_->end() ? 0 : it->second;
}

const internal::FeldPruefTabelle& MetaDataValidierungIntern::getFeldPruefTabelle() const {
  // The first caller builds the table while concurrent callers wait; if building throws, the flag
  // stays open and the next call tries again. The table's constructor receives this object and
  // must not call getFeldPruefTabelle itself, as it would wait for its own end. The names arrive
  // in the map's sorted order, and a null format map gives an empty list.
  std::call_once(feldPruefTabelleGebaut_, [this] {
    std::vector<std::string> namen;
    if (formate_ != nullptr) {
      namen.reserve(formate_->size());
      for (const auto& f : *formate_) namen.push_back(f.first);
    }
    feldPruefTabelle_ = std::make_shared<const internal::FeldPruefTabelle>(*this, namen);
  });
  return *feldPruefTabelle_;
}

}  // namespace briselrules_35_0
