/*
 * Gathers what the model builder learns about one container and turns it into keyed values for
 * readers. The constructor stores what the record alone settles; children, fields and rules then
 * collect in private lists, which veroeffentliche copies into the entity at the end. Index fields
 * differ: their list is reachable by pointer from the start and fills as fields arrive.
 */
#include "rules/engine/MetaContainer.h"

#include <algorithm>
#include <utility>

#include "rules/engine/MetaSchluessel.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

std::string text(const char* s) { return s == nullptr ? std::string() : std::string(s); }

bool hatNamen(const boost::any& wert, const std::vector<std::string>& namen) {
  const MetaText* name = boost::any_cast<MetaText>(&wert);
  return name != nullptr && std::find(namen.begin(), namen.end(), *name) != namen.end();
}

}  // namespace

MetaContainer::MetaContainer(const MetaContainerBeschreibung& beschreibung) : entity_(kContainerSchluessel) {
  const std::string pfad = text(beschreibung.pfadName);
  // The path "/A/B" gives the name "B"; a path without a slash is its own name.
  const std::size_t slash = pfad.rfind('/');
  name_ = slash == std::string::npos ? pfad : pfad.substr(slash + 1);
  entity_.setzeWert(KEY_Name, MetaText(name_));
  entity_.setzeWert(KEY_PfadName, MetaText(pfad));
  // A maxIndex of 0 or a maxUsb of -1 stores nothing, so readers must allow for a missing value.
  if (beschreibung.maxIndex != 0) entity_.setzeWert(KEY_MaxIndex, MetaMaxIndex{beschreibung.maxIndex});
  if (beschreibung.maxUsb != -1) entity_.setzeWert(KEY_MaxUSB, MetaMaxUsb{beschreibung.maxUsb});
  entity_.setzeWert(KEY_USBIndexFeld, MetaFeldZeiger{nullptr});
  // Stores the address of the member, so fields added later show up without publishing; the
  // container must therefore stay at its address.
  entity_.setzeWert(KEY_IndexFields, MetaIndexFelder{&indexFelder_});
  const std::string indexFelder = text(beschreibung.indexFelder);
  if (!indexFelder.empty()) indexFeldNamen_ = split(indexFelder, ',');
}

void MetaContainer::fuegeKindHinzu(const IMetaContainer* kind) { kinder_.push_back(kind); }

void MetaContainer::fuegeFeldHinzu(const IMetaFeld* feld) {
  if (!indexFeldNamen_.empty() && (hatNamen(feld->getWert(KEY_Name), indexFeldNamen_) ||
                                   hatNamen(feld->getWert(KEY_PfadName), indexFeldNamen_)))
    indexFelder_.push_back(feld);
  felder_.push_back(feld);
}

void MetaContainer::fuegeRegelHinzu(const IMetaRegel* regel) { regeln_.insert(regel); }

void MetaContainer::setzeMaxIndices(const IMetaContainer* eltern, int maxIndex) {
  // Works on a copy of the parent's list, which must be set first: parent {1} and maxIndex 3 give
  // {1, 3}.
  MetaMaxIndices liste;
  if (eltern != nullptr) {
    const boost::any& vonEltern = eltern->getWert(KEY_MaxIndices);
    if (const MetaMaxIndices* l = boost::any_cast<MetaMaxIndices>(&vonEltern)) liste = *l;
  }
  liste.push_back(maxIndex);
  entity_.setzeWert(KEY_MaxIndices, std::move(liste));
}

void MetaContainer::veroeffentliche() {
  entity_.setzeWert(KEY_ContainerListe, kinder_);
  // The set orders rules by address, so this list does not follow the order of adding.
  entity_.setzeWert(KEY_RegelListe, MetaRegelListe(regeln_.begin(), regeln_.end()));
  entity_.setzeWert(KEY_FelderListe, felder_);
}

}  // namespace briselrules_35_0
