#include "rules/engine/ValidierungsZustand.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/MetaDataValidierungIntern.h"

namespace briselrules_35_0 {

namespace {

const std::string kLeer;
const ApplikationsBedingungen kKeineBedingungen;

// Meta look-ups raise std::invalid_argument for unknown names; inside a rule
// only std::runtime_error may arise, so the text is carried over.
template <class F>
auto alsLaufzeitfehler(F f) -> decltype(f()) {
  try {
    return f();
  } catch (const std::runtime_error&) {
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

// The order of RtInternalIdentifier: path length, path bytes, Usb, indices.
bool vor(const std::string& pa, int ua, const int* ia, std::size_t na, const std::string& pb, int ub,
         const int* ib, std::size_t nb) {
  if (pa.size() != pb.size()) return pa.size() < pb.size();
  if (const int c = pa.compare(pb); c != 0) return c < 0;
  if (ua != ub) return ua < ub;
  return std::lexicographical_compare(ia, ia + na, ib, ib + nb);
}

}  // namespace

bool ValidierungsZustand::WertOrdnung::operator()(const RtInternalIdentifier& a, const Instanz& b) const {
  return vor(a.getPath(), a.getUsb(), a.getIndizes().data(), a.getIndizes().size(), *b.pfad, b.usb, b.indizes,
             b.anzahl);
}

bool ValidierungsZustand::WertOrdnung::operator()(const Instanz& a, const RtInternalIdentifier& b) const {
  return vor(*a.pfad, a.usb, a.indizes, a.anzahl, b.getPath(), b.getUsb(), b.getIndizes().data(),
             b.getIndizes().size());
}

ValidierungsZustand::ValidierungsZustand() = default;

ValidierungsZustand::ValidierungsZustand(const IMetaDataValidierung* meta, const ValidierungsModus* modus,
                                         const DarstellungsKonfiguration* darstellung)
    : meta_(meta),
      metaIntern_(dynamic_cast<const MetaDataValidierungIntern*>(meta)),
      modus_(modus),
      darstellung_(darstellung) {
  if (meta_ == nullptr) return;
  nummerierung_ = std::make_unique<UsbNummerierung>(*meta_);
  eigene_ = std::make_unique<UsbNummerierungAdapter<UsbNummerierung>>(*nummerierung_);
  usb_ = eigene_.get();
  if (!meta_->hatIndexFields()) return;
  indexRegister_ = std::make_unique<IndexFeldRegister>(*meta_);
  eigeneIndexFelder_ = std::make_unique<IndexFelderAdapter<IndexFeldRegister>>(*indexRegister_);
  indexFelder_ = eigeneIndexFelder_.get();
}

ValidierungsZustand::~ValidierungsZustand() = default;

int ValidierungsZustand::getHoechsterWert(std::size_t level) const {
  if (level == 0) return hoechsteUsb_;
  return level - 1 < hoechste_.size() ? hoechste_[level - 1] : 1;
}

int ValidierungsZustand::getInstanzGrenze(const std::string& name) const {
  const auto it = pfade_.find(name);
  return it == pfade_.end() ? 1 : it->second.grenze;
}

FeldIndexMap* ValidierungsZustand::getFeldIndex() const { return &feldIndex_; }

const std::set<RtInternalIdentifier>* ValidierungsZustand::getInstanzen(const std::string& name) const {
  const auto it = pfade_.find(name);
  return it == pfade_.end() ? nullptr : &it->second.instanzen;
}

bool ValidierungsZustand::istInstanzAuswertbar(const RtInternalIdentifier& identifier, bool strikt) const {
  if (abgelehntIntern_.count(identifier) != 0) return false;
  if (strikt && abhaengig_.count(identifier) != 0) return false;
  if (!teilpruefung_) return true;
  if (!istRelevant(identifier)) return false;
  return !strikt || gruppenPfade_.count(identifier.getPath()) == 0 || bestaetigt_.count(identifier) != 0;
}

std::vector<std::string> ValidierungsZustand::texteFuer(const std::vector<std::string>&,
                                                        const std::vector<int>&) const {
  return {};
}

void ValidierungsZustand::setDaten(const IDaten* daten, const ApplikationsBedingungen* bedingungen) {
  daten_ = daten;
  bedingungen_ = bedingungen;
}

const ApplikationsBedingungen& ValidierungsZustand::getApplikationsBedingungen() const {
  return bedingungen_ != nullptr ? *bedingungen_ : kKeineBedingungen;
}

void ValidierungsZustand::setUsbNummerierung(IUsbNummerierung* nummerierung) {
  if (nummerierung != nullptr) {
    usb_ = nummerierung;
  } else if (eigene_) {
    usb_ = eigene_.get();
  } else {
    usb_ = &identitaet_;
  }
}

void ValidierungsZustand::setIndexFelder(IIndexFelder* indexFelder) {
  indexFelder_ = indexFelder != nullptr ? indexFelder : eigeneIndexFelder_.get();
}

void ValidierungsZustand::speichereWert(const RtInternalIdentifier& identifier, std::string geliefert,
                                        std::string konvertiert) {
  // The formal check loads in identifier order: the hint at the end makes
  // that an insertion without a search.
  const std::size_t vorher = werte_.size();
  const auto eingefuegt =
      werte_.try_emplace(werte_.end(), identifier, Wert{std::move(geliefert), std::move(konvertiert)});
  if (werte_.size() == vorher) return;
  erfasse(eingefuegt->first);
  if (indexFelder_ != nullptr) indexFelder_->registriereWert(identifier, eingefuegt->second.konvertiert);
}

void ValidierungsZustand::registriereInstanz(const RtInternalIdentifier& identifier) { erfasse(identifier); }

void ValidierungsZustand::erfasse(const RtInternalIdentifier& id) {
  const std::vector<int>& indizes = id.getIndizes();
  if (hoechste_.size() < indizes.size()) hoechste_.resize(indizes.size(), 1);
  for (std::size_t i = 0; i < indizes.size(); ++i) hoechste_[i] = std::max(hoechste_[i], indizes[i]);
  if (id.getUsb() != kNichtAngegeben) {
    hatUsbEbene_ = true;
    hoechsteUsb_ = std::max(hoechsteUsb_, id.getUsb());
  }
  const auto [eintrag, neu] = pfade_.try_emplace(id.getPath());
  PfadDaten& pfad = eintrag->second;
  if (neu && meta_ != nullptr) {
    const std::string teil = datenteil(id.getPath());
    if (!teil.empty()) pfad.teil = &datenteile_[teil];
  }
  pfad.instanzen.insert(pfad.instanzen.end(), id);
  if (!indizes.empty()) pfad.grenze = std::max(pfad.grenze, indizes.back());
  if (pfad.teil != nullptr) (*pfad.teil)[id.getUsb()].insert(indizes.empty() ? 1 : indizes.front());
  feldIndex_.registriereInstanz(id);
}

void ValidierungsZustand::merkeAbgelehnt(const RtExternalIdentifier& identifier) {
  abgelehnt_.insert(identifier);
}

void ValidierungsZustand::merkeAbgelehntIntern(const RtInternalIdentifier& identifier) {
  abgelehntIntern_.insert(identifier);
}

void ValidierungsZustand::merkeAbhaengig(const RtInternalIdentifier& identifier) {
  abhaengig_.insert(identifier);
}

void ValidierungsZustand::merkeUnbekannt(const IIdentifier& identifier) {
  unbekannt_.emplace(identifier.getName(), RtExternalIdentifier(identifier));
}

const ValidierungsZustand::Wert* ValidierungsZustand::findeWert(
    const RtInternalIdentifier& identifier) const {
  const auto it = werte_.find(identifier);
  return it == werte_.end() ? nullptr : &it->second;
}

const ValidierungsZustand::Wert* ValidierungsZustand::findeWert(const Instanz& instanz) const {
  const auto it = werte_.find(instanz);
  return it == werte_.end() ? nullptr : &it->second;
}

bool ValidierungsZustand::allesAuswertbar(bool strikt) const {
  return typeid(*this) == typeid(ValidierungsZustand) && !teilpruefung_ && abgelehntIntern_.empty() &&
         (!strikt || abhaengig_.empty());
}

const std::string& ValidierungsZustand::getWert(const RtInternalIdentifier& identifier) const {
  const Wert* w = findeWert(identifier);
  return w == nullptr ? kLeer : w->konvertiert;
}

const std::string& ValidierungsZustand::getGelieferterWert(const RtInternalIdentifier& identifier) const {
  const Wert* w = findeWert(identifier);
  return w == nullptr ? kLeer : w->geliefert;
}

std::string ValidierungsZustand::internerName(const std::string& name) const {
  return alsLaufzeitfehler([&]() -> std::string {
    if (!meta_->istFeldnamenEindeutig()) return meta_->getPfad(name);
    return !name.empty() && name.front() == '/' ? meta_->getUniqueName(name) : name;
  });
}

RtInternalIdentifier ValidierungsZustand::zuIntern(const IIdentifier& identifier) const {
  RtInternalIdentifier id(internerName(identifier.getName()), identifier.getIndizes(), identifier.getUsb());
  id.setUsb(usb_->zuIntern(id));
  return id;
}

RtExternalIdentifier ValidierungsZustand::zuExtern(const RtInternalIdentifier& identifier) const {
  std::string pfad = alsLaufzeitfehler([&] { return meta_->getPfad(identifier.getPath()); });
  return RtExternalIdentifier(std::move(pfad), identifier.getIndizes(), usb_->zuExtern(identifier));
}

std::string ValidierungsZustand::datenteil(const std::string& name) const {
  const auto ersterTeil = [](const std::string& pfad) {
    const std::size_t start = pfad.empty() || pfad.front() != '/' ? 0 : 1;
    return pfad.substr(start, pfad.find('/', start) - start);
  };
  if (!name.empty() && name.front() == '/') return ersterTeil(name);
  if (const std::string* pfad = nullptr; metaIntern_ != nullptr && metaIntern_->findePfad(name, pfad))
    return pfad == nullptr ? std::string() : ersterTeil(*pfad);
  std::string pfad;
  try {
    pfad = meta_->getPfad(name);
  } catch (const std::exception&) {
    return std::string();
  }
  return ersterTeil(pfad);
}

const ValidierungsZustand::UsbInstanzen* ValidierungsZustand::getDatenteilInstanzen(
    const std::string& datenteil) const {
  const auto it = datenteile_.find(datenteil);
  return it == datenteile_.end() ? nullptr : &it->second;
}

void ValidierungsZustand::setAngeforderte(const std::set<const IIdentifier*>& angefordert) {
  angefordert_ = angefordert;
}

void ValidierungsZustand::setRelevante(const std::set<RtInternalIdentifier>& relevant) {
  relevant_ = relevant;
  relevantNachPfad_.clear();
  for (const RtInternalIdentifier& r : relevant_) relevantNachPfad_[r.getPath()].push_back(r);
}

void ValidierungsZustand::bestaetigeRelevanteGruppen(const std::set<std::string>& containerPfade) {
  gruppenPfade_ = containerPfade;
  bestaetigt_.clear();
  for (const std::string& pfad : gruppenPfade_) {
    const std::set<RtInternalIdentifier>* geladen = getInstanzen(pfad);
    if (geladen == nullptr) continue;
    for (const RtInternalIdentifier& gruppe : *geladen)
      if (hatWert(gruppe) && istRelevant(gruppe)) bestaetigt_.insert(gruppe);
  }
}

bool ValidierungsZustand::istRelevant(const RtInternalIdentifier& identifier) const {
  const auto it = relevantNachPfad_.find(identifier.getPath());
  if (it == relevantNachPfad_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const RtInternalIdentifier& r) { return r.matches(identifier); });
}

}  // namespace briselrules_35_0
