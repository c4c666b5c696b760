/*
 * Keeps two tables filled by registriereWert: index-field text to group number per container and
 * prefix, and the group numbers seen per index field and prefix. werteVon and gruppeZuWert read
 * the first. After loading, impliziteIndexfelder compares both, returns instances for groups
 * loaded without such a text, and drops the group records. Rejected instances sit in a separate
 * table that these lookups do not consult.
 */
#include "rules/engine/IndexFeldRegister.h"

#include <stdexcept>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/IMetaEntity.h"
#include "rules/engine/MetaSchluessel.h"
#include "rules/engine/MetaWerte.h"
#include "rules/values/IFormatDefinition.h"
#include "rules/values/IIdentifier.h"
#include "rules/values/StringUtils.h"

namespace briselrules_35_0 {
namespace {

std::string elternPfad(const std::string& pfad) {
  // "/DT1/Zeilen/Art" gives "/DT1/Zeilen"; "/DT1" and a name without a slash give the empty text,
  // which ends the recursion in indexfelderVon.
  const std::size_t slash = pfad.rfind('/');
  return slash == std::string::npos ? std::string() : pfad.substr(0, slash);
}

// The first `laenge` indices; a shorter vector is a fault of the caller.
std::vector<int> anfang(const RtInternalIdentifier& id, std::size_t laenge) {
  const std::vector<int>& x = id.getIndizes();
  if (x.size() < laenge)
    throw std::runtime_error("Fehlerhafter Aufruf: Die Instanz von '" + id.getPath() + "' hat " +
                             std::to_string(x.size()) + " Indizes, erwartet sind mindestens " +
                             std::to_string(laenge) + ".");
  return std::vector<int>(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(laenge));
}

// The index vector without its last two entries.
std::vector<int> ohneLetzteZwei(const RtInternalIdentifier& id) {
  const std::size_t m = id.getIndizes().size();
  if (m < 2) anfang(id, 2);  // throws
  return anfang(id, m - 2);
}

// The path of a field or container named by path or unique name.
std::string pfadVon(const IMetaDataValidierung& meta, const std::string& name) {
  return !name.empty() && name[0] == '/' ? name : meta.getPfad(name);
}

}  // namespace

void IndexFeldRegister::registriereWert(const RtInternalIdentifier& identifier, const std::string& wert) {
  const std::string& n = identifier.getPath();
  const std::vector<int>& x = identifier.getIndizes();
  const bool istFeld = meta_.istFeld(n);
  if (istFeld && meta_.istIndexFeld(meta_.getUniqueName(n))) {
    // Indices {1, 2, 1} give prefix {1} and group 2, the last entry but one. The same text
    // registered again under this container and prefix overwrites the number, so the later group
    // wins.
    const std::vector<int> prefix = ohneLetzteZwei(identifier);
    werteNachContainer_[elternPfad(pfadVon(meta_, n))][prefix][wert] = x[x.size() - 2];
  }
  if (!meta_.hatIndexFields()) return;
  std::string c = pfadVon(meta_, n);
  if (!meta_.istContainer(n)) c = elternPfad(c);
  // A value in a nested container also shows that the groups around it exist, so index fields of
  // enclosing containers are recorded too. "/DT1/Zeilen/Art" has three slashes, so the first two
  // indices count: {1, 2} is prefix {1}, group 2.
  for (const std::string& f : indexfelderVon(c)) {
    const std::size_t d = countChar(f, '/');
    if (d < 2) continue;
    const std::vector<int> gruppe = anfang(identifier, d - 1);
    gruppenNachIndexfeld_[f][std::vector<int>(gruppe.begin(), gruppe.end() - 1)].insert(gruppe.back());
  }
}

const std::set<std::string>& IndexFeldRegister::indexfelderVon(const std::string& containerPfad) {
  static const std::set<std::string> kLeer;
  if (containerPfad.empty()) return kLeer;
  const auto gefunden = cache_.find(containerPfad);
  if (gefunden != cache_.end()) return gefunden->second;
  // Starts from a copy of the parent's set, so the result covers the whole path upwards. Returned
  // references point into cache_; later insertions leave them valid, but impliziteIndexfelder
  // clears the map.
  std::set<std::string> felder = indexfelderVon(elternPfad(containerPfad));
  if (meta_.istContainer(containerPfad))
    if (MetaIndexFelder liste = meta_.getIndexFields(containerPfad))
      for (const IMetaFeld* feld : *liste)
        if (feld != nullptr) felder.insert(boost::any_cast<MetaText>(feld->getWert(KEY_PfadName)));
  return cache_[containerPfad] = std::move(felder);
}

void IndexFeldRegister::registriereAbgelehnt(const RtInternalIdentifier& identifier) {
  // Group number and last index are cut off, so one rejection covers the instances sharing the
  // prefix. The path is the key as given; istAbgelehnt must be asked with the same spelling.
  abgelehnteContainer_[identifier.getPath()].insert(ohneLetzteZwei(identifier));
}

bool IndexFeldRegister::istAbgelehnt(const RtInternalIdentifier& identifier) const {
  const auto gefunden = abgelehnteContainer_.find(identifier.getPath());
  return gefunden != abgelehnteContainer_.end() && gefunden->second.count(ohneLetzteZwei(identifier)) > 0;
}

std::set<RtInternalIdentifier> IndexFeldRegister::impliziteIndexfelder() {
  std::set<RtInternalIdentifier> implizit;
  for (const auto& feld : gruppenNachIndexfeld_) {
    const std::string& f = feld.first;
    const std::string n = meta_.getUniqueName(f);
    const std::string c = elternPfad(f);
    const IFormatDefinition* format = meta_.getFormatDefinition(n);
    const MetaText* sValue =
        format == nullptr ? nullptr : boost::any_cast<MetaText>(&format->getParameter(KEY_SValue));
    for (const auto& eintrag : feld.second) {
      // Two groups under one prefix imply nothing, and neither does a prefix where the container
      // already has a recorded text, from whichever of its index fields.
      if (eintrag.second.size() != 1) continue;
      if (werteVon(c, eintrag.first) != nullptr) continue;
      if (sValue == nullptr || sValue->empty() || meta_.istExplicitlyMandatory(n)) continue;
      std::vector<int> indizes = eintrag.first;
      // Prefix {1} with the single group 2 becomes {1, 2, 1}.
      indizes.push_back(*eintrag.second.begin());
      indizes.push_back(1);
      implizit.insert(RtInternalIdentifier(n, indizes, kNichtAngegeben));
    }
  }
  gruppenNachIndexfeld_.clear();
  cache_.clear();
  return implizit;
}

const IndexFeldRegister::Wertetabelle* IndexFeldRegister::werteVon(const std::string& containerPfad,
                                                                   const std::vector<int>& prefix) const {
  const auto container = werteNachContainer_.find(containerPfad);
  if (container == werteNachContainer_.end()) return nullptr;
  const auto werte = container->second.find(prefix);
  return werte == container->second.end() ? nullptr : &werte->second;
}

int IndexFeldRegister::gruppeZuWert(const std::string& containerPfad, const std::vector<int>& prefix,
                                    const std::string& text) const {
  const Wertetabelle* werte = werteVon(containerPfad, prefix);
  if (werte == nullptr) return kNichtBestimmt;
  const auto gefunden = werte->find(text);
  return gefunden == werte->end() ? kNichtBestimmt : gefunden->second;
}

}  // namespace briselrules_35_0
