/*
 * Holds the loaded values and instances of a validation run and answers look-ups on them.
 * speichereWert and registriereInstanz both pass through erfasse, which keeps the maxima, instance
 * sets and field index in step. werte_ stays sorted, so equal paths form one block, and the
 * entries' indices lie in the shared array indizes_. The first look-up by name builds a hash table
 * over these blocks, and the next stored value makes it stale. Separate sets of refused, dependent
 * and relevant identifiers decide which instances may be evaluated.
 */
#include "rules/engine/ValidierungsZustand.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "rules/engine/IMetaDataValidierung.h"
#include "rules/engine/MetaDataValidierungIntern.h"

namespace briselrules_35_0 {

namespace {

// Getters return references, so the answer for a missing value or missing conditions needs an
// object that outlives the call.
const std::string kLeer;
const ApplikationsBedingungen kKeineBedingungen;

// Meta look-ups raise std::invalid_argument for unknown names; inside a rule
// only std::runtime_error may arise, so the text is carried over.
template <class F>
auto alsLaufzeitfehler(F f) -> decltype(f()) {
  try {
    return f();
  } catch (const std::runtime_error&) {
    // Rethrown as it is, so a class derived from std::runtime_error keeps its type; building a new
    // exception would keep the text alone.
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

// The order of RtInternalIdentifier: path length, path bytes, Usb, indices.
bool vor(const std::string& pa, int ua, const int* ia, std::size_t na, const std::string& pb, int ub,
         const int* ib, std::size_t nb) {
  // Length comes first because it is cheap to compare. The order is thus not alphabetical: "/Z"
  // stands before "/AA".
  if (pa.size() != pb.size()) return pa.size() < pb.size();
  if (const int c = pa.compare(pb); c != 0) return c < 0;
  if (ua != ub) return ua < ub;
  return std::lexicographical_compare(ia, ia + na, ib, ib + nb);
}

// The order of RtInternalIdentifier past the path: Usb, indices.
bool nachPfadVor(int ua, const int* ia, std::size_t na, int ub, const int* ib, std::size_t nb) {
  // Enough inside a block of equal paths, where it must agree with the last two steps of vor, or
  // binary search would miss entries.
  if (ua != ub) return ua < ub;
  return std::lexicographical_compare(ia, ia + na, ib, ib + nb);
}

// This is the 64-bit FNV-1a hash. The cast keeps bytes above 127 from being sign-extended and
// disturbing the upper bits.
std::uint64_t namensHash(const std::string& name) {
  std::uint64_t h = 14695981039346656037ULL;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace

// Together with identifierVor this gives both directions of one order. If neither side comes
// first, entry and identifier are the same instance.
bool ValidierungsZustand::eintragVor(const Eintrag& e, const RtInternalIdentifier& id) const {
  return vor(e.pfad, e.usb, getIndizes(e), e.anzahl, id.getPath(), id.getUsb(), id.getIndizes().data(),
             id.getIndizes().size());
}

bool ValidierungsZustand::identifierVor(const RtInternalIdentifier& id, const Eintrag& e) const {
  return vor(id.getPath(), id.getUsb(), id.getIndizes().data(), id.getIndizes().size(), e.pfad, e.usb,
             getIndizes(e), e.anzahl);
}

// The two overloads compare an identifier with an Instanz, which merely points at path and
// indices, so no identifier has to be built for the comparison.
bool ValidierungsZustand::WertOrdnung::operator()(const RtInternalIdentifier& a, const Instanz& b) const {
  return vor(a.getPath(), a.getUsb(), a.getIndizes().data(), a.getIndizes().size(), *b.pfad, b.usb, b.indizes,
             b.anzahl);
}

bool ValidierungsZustand::WertOrdnung::operator()(const Instanz& a, const RtInternalIdentifier& b) const {
  return vor(*a.pfad, a.usb, a.indizes, a.anzahl, b.getPath(), b.getUsb(), b.getIndizes().data(),
             b.getIndizes().size());
}

ValidierungsZustand::ValidierungsZustand() = default;

// Each adapter wraps an object created on the line before it, so that order must stay. metaIntern_
// is null when the meta model is of another class, and datenteil then takes the slower route
// through getPfad.
ValidierungsZustand::ValidierungsZustand(const IMetaDataValidierung* meta, const ValidierungsModus* modus,
                                         const DarstellungsKonfiguration* darstellung)
    : meta_(meta),
      metaIntern_(dynamic_cast<const MetaDataValidierungIntern*>(meta)),
      modus_(modus),
      darstellung_(darstellung) {
  // Without a meta model neither a numbering nor an index register is created, and the methods
  // that translate names must not be called.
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

// Level 0 is the Usb and level k the k-th index. With maxima 4 and 2, level 1 gives 4, level 2
// gives 2, and level 3, which no instance has, gives 1.
int ValidierungsZustand::getHoechsterWert(std::size_t level) const {
  if (level == 0) return hoechsteUsb_;
  return level - 1 < hoechste_.size() ? hoechste_[level - 1] : 1;
}

// The largest last index among the instances of a field, at least 1. Indices {1, 3} and {2, 5}
// give 5.
int ValidierungsZustand::getInstanzGrenze(const std::string& name) const {
  int grenze = 1;
  const auto [von, bis] = bereich(name);
  for (auto it = von; it != bis; ++it) {
    if (it->anzahl != 0) grenze = std::max(grenze, getIndizes(*it)[it->anzahl - 1]);
  }
  // Instances without a value are not in werte_ and have no name index, so the list is walked in
  // full.
  for (const RtInternalIdentifier& id : ohneWert_) {
    if (id.getPath() == name && !id.getIndizes().empty()) grenze = std::max(grenze, id.getIndizes().back());
  }
  return grenze;
}

FeldIndexMap* ValidierungsZustand::getFeldIndex() const { return &feldIndex_; }

// The set is built on the first request and kept; erfasse adds later instances to it. A field
// without instances gives nullptr and is not remembered, so the next request searches again.
const std::set<RtInternalIdentifier>* ValidierungsZustand::getInstanzen(const std::string& name) const {
  if (const auto it = instanzen_.find(name); it != instanzen_.end()) return &it->second;
  std::set<RtInternalIdentifier> instanzen;
  const auto [von, bis] = bereich(name);
  for (auto it = von; it != bis; ++it) {
    const int* indizes = getIndizes(*it);
    // The block already has the order of the set, so the hint at the end makes each insertion
    // cheap.
    instanzen.insert(
        instanzen.end(),
        RtInternalIdentifier(it->pfad, std::vector<int>(indizes, indizes + it->anzahl), it->usb));
  }
  // These come in loading order and may repeat an instance that also has a value; the set sorts
  // them in and drops duplicates.
  for (const RtInternalIdentifier& id : ohneWert_)
    if (id.getPath() == name) instanzen.insert(id);
  if (instanzen.empty()) return nullptr;
  return &instanzen_.emplace(name, std::move(instanzen)).first->second;
}

// Enters each block of equal paths into an open-addressing table. Counting the names by comparing
// neighbours works because werte_ is sorted.
void ValidierungsZustand::baueNamenIndex() const {
  std::size_t namen = 0;
  for (std::size_t i = 0; i < werte_.size(); ++i)
    if (i == 0 || werte_[i].pfad != werte_[i - 1].pfad) ++namen;
  // The size is a power of two, so a mask can replace the modulo, and at least twice the number of
  // names. Probing therefore meets a free slot and ends. Five names need 10 slots and get 16.
  std::size_t groesse = 8;
  while (groesse < 2 * namen) groesse *= 2;
  namenIndex_.assign(groesse, NamenSlot{0, 0});
  const std::size_t maske = groesse - 1;
  for (std::size_t von = 0; von < werte_.size();) {
    std::size_t bis = von + 1;
    while (bis < werte_.size() && werte_[bis].pfad == werte_[von].pfad) ++bis;
    std::size_t slot = namensHash(werte_[von].pfad) & maske;
    while (namenIndex_[slot].bis != 0) slot = (slot + 1) & maske;
    // Positions are stored plus one, because 0 in bis marks a free slot. A block covering entries
    // 0 to 2 has the end 3 and becomes {1, 4}.
    namenIndex_[slot] = {static_cast<std::uint32_t>(von + 1), static_cast<std::uint32_t>(bis + 1)};
    von = bis;
  }
  namenIndexAktuell_ = true;
}

bool ValidierungsZustand::bereichUeberIndex(const std::string& name, std::size_t& von,
                                            std::size_t& bis) const {
  // A const look-up may rebuild the table here, after values were stored since the last one.
  if (!namenIndexAktuell_) baueNamenIndex();
  const std::size_t maske = namenIndex_.size() - 1;
  for (std::size_t slot = namensHash(name) & maske; namenIndex_[slot].bis != 0; slot = (slot + 1) & maske) {
    // Another name can occupy this slot after a collision. The first entry of its block tells, and
    // probing goes on until a free slot proves the name absent.
    if (werte_[namenIndex_[slot].von - 1].pfad != name) continue;
    von = namenIndex_[slot].von - 1;
    bis = namenIndex_[slot].bis - 1;
    return true;
  }
  return false;
}

std::pair<ValidierungsZustand::Werte::const_iterator, ValidierungsZustand::Werte::const_iterator>
ValidierungsZustand::bereich(const std::string& name) const {
  std::size_t von = 0;
  std::size_t bis = 0;
  // An unknown name gives an empty range, so callers can loop without a test.
  if (!bereichUeberIndex(name, von, bis)) return {werte_.end(), werte_.end()};
  return {werte_.begin() + static_cast<std::ptrdiff_t>(von),
          werte_.begin() + static_cast<std::ptrdiff_t>(bis)};
}

// A refused instance is out in both modes, a dependent one just under strikt. In a partial check
// the instance must also be relevant, and under strikt an instance on a group path must be
// confirmed. A relevant but unconfirmed group therefore passes without strikt and fails with it.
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

// Only the pointers are kept, so both objects must stay alive while the state uses them.
void ValidierungsZustand::setDaten(const IDaten* daten, const ApplikationsBedingungen* bedingungen) {
  daten_ = daten;
  bedingungen_ = bedingungen;
}

const ApplikationsBedingungen& ValidierungsZustand::getApplikationsBedingungen() const {
  return bedingungen_ != nullptr ? *bedingungen_ : kKeineBedingungen;
}

// Null switches back to the state's own numbering, or to the identity when there is no meta model
// and so no own one.
void ValidierungsZustand::setUsbNummerierung(IUsbNummerierung* nummerierung) {
  if (nummerierung != nullptr) {
    usb_ = nummerierung;
  } else if (eigene_) {
    usb_ = eigene_.get();
  } else {
    usb_ = &identitaet_;
  }
}

// Null restores the own register, which is itself null if the meta model has no index fields.
void ValidierungsZustand::setIndexFelder(IIndexFelder* indexFelder) {
  indexFelder_ = indexFelder != nullptr ? indexFelder : eigeneIndexFelder_.get();
}

void ValidierungsZustand::reserviereWerte(std::size_t anzahlWerte, std::size_t anzahlIndizes) {
  werte_.reserve(werte_.size() + anzahlWerte);
  indizes_.reserve(indizes_.size() + anzahlIndizes);
}

void ValidierungsZustand::speichereWert(RtInternalIdentifier&& identifier, std::string geliefert,
                                        std::string konvertiert) {
  // The identifier is read, not moved from, so the caller's object stays intact; just the two
  // texts are moved on.
  const RtInternalIdentifier& id = identifier;
  speichereWert(id, std::move(geliefert), std::move(konvertiert));
}

void ValidierungsZustand::speichereWert(const RtInternalIdentifier& identifier, std::string geliefert,
                                        std::string konvertiert) {
  // The formal check loads in identifier order: each value goes to the end
  // without a search.
  auto stelle = werte_.end();
  if (!werte_.empty() && !eintragVor(werte_.back(), identifier)) {
    stelle = std::lower_bound(
        werte_.begin(), werte_.end(), identifier,
        [this](const Eintrag& e, const RtInternalIdentifier& id) { return eintragVor(e, id); });
    // The first value stored for an instance wins. A duplicate returns here, before indices,
    // maxima or the name index are touched.
    if (stelle != werte_.end() && !identifierVor(identifier, *stelle)) return;
  }
  const std::vector<int>& indizes = identifier.getIndizes();
  // An offset is kept instead of a pointer because the shared array may move when it grows. An
  // entry inserted in the middle still has its indices at the end of that array.
  const auto von = static_cast<std::uint32_t>(indizes_.size());
  indizes_.insert(indizes_.end(), indizes.begin(), indizes.end());
  // The table holds positions in werte_, which the insertion may shift.
  namenIndexAktuell_ = false;
  // At the end the entry is built in place; only a value out of order
  // moves the ones behind it.
  stelle = stelle == werte_.end() ? werte_.emplace(stelle) : werte_.insert(stelle, Eintrag());
  stelle->pfad = identifier.getPath();
  stelle->usb = identifier.getUsb();
  stelle->von = von;
  stelle->anzahl = static_cast<std::uint32_t>(indizes.size());
  stelle->wert.geliefert = std::move(geliefert);
  stelle->wert.konvertiert = std::move(konvertiert);
  erfasse(identifier);
  // stelle is still valid because erfasse leaves werte_ alone. The converted text must come from
  // the entry, since the parameter has been moved from.
  if (indexFelder_ != nullptr) indexFelder_->registriereWert(identifier, stelle->wert.konvertiert);
}

// The instance gets no entry in werte_, so findeWert does not find it; it counts for instance sets
// and limits.
void ValidierungsZustand::registriereInstanz(const RtInternalIdentifier& identifier) {
  ohneWert_.push_back(identifier);
  erfasse(identifier);
}

void ValidierungsZustand::erfasse(const RtInternalIdentifier& id) {
  const std::vector<int>& indizes = id.getIndizes();
  // New levels start at 1, so an index of 0 does not pull the maximum below the first instance.
  if (hoechste_.size() < indizes.size()) hoechste_.resize(indizes.size(), 1);
  for (std::size_t i = 0; i < indizes.size(); ++i) hoechste_[i] = std::max(hoechste_[i], indizes[i]);
  if (id.getUsb() != kNichtAngegeben) {
    hatUsbEbene_ = true;
    hoechsteUsb_ = std::max(hoechsteUsb_, id.getUsb());
  }
  // Sets not yet requested are left out; getInstanzen builds them complete when needed.
  if (!instanzen_.empty()) {
    if (const auto it = instanzen_.find(id.getPath()); it != instanzen_.end()) it->second.insert(id);
  }
  if (meta_ != nullptr) {
    // Values arrive mostly grouped by path, so remembering the last one saves deriving the data
    // part again. The flag separates the first call from a path that is really empty.
    if (!hatLetztenPfad_ || letzterPfad_ != id.getPath()) {
      letzterPfad_ = id.getPath();
      hatLetztenPfad_ = true;
      const std::string teil = datenteil(id.getPath());
      // The pointer is reused for later identifiers with the same path, so the elements of
      // datenteile_ must keep their place. Null remembers that no data part was found, and the
      // instance is then not recorded for one.
      letzterTeil_ = teil.empty() ? nullptr : &datenteile_[teil];
    }
    // An identifier without indices counts as instance 1 of its data part; indices {3, 1} record
    // 3.
    if (letzterTeil_ != nullptr) (*letzterTeil_)[id.getUsb()].insert(indizes.empty() ? 1 : indizes.front());
  }
  feldIndex_.registriereInstanz(id);
}

void ValidierungsZustand::merkeAbgelehnt(const RtExternalIdentifier& identifier) {
  abgelehnt_.insert(identifier);
}

// This set, not the one with external identifiers, is what istInstanzAuswertbar and
// allesAuswertbar consult.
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
  // A stale table is not rebuilt here. While values are stored and read in turn, a rebuild per
  // look-up would cost more than the binary search over the whole array.
  if (namenIndexAktuell_) {
    const std::vector<int>& indizes = identifier.getIndizes();
    return findeWert(Instanz{&identifier.getPath(), identifier.getUsb(), indizes.data(), indizes.size()});
  }
  // While values are being loaded the name index is not kept.
  const auto it = std::lower_bound(
      werte_.begin(), werte_.end(), identifier,
      [this](const Eintrag& e, const RtInternalIdentifier& id) { return eintragVor(e, id); });
  return it == werte_.end() || identifierVor(identifier, *it) ? nullptr : &it->wert;
}

// The hash table finds the block of the path, and a binary search inside it compares Usb and
// indices alone.
const ValidierungsZustand::Wert* ValidierungsZustand::findeWert(const Instanz& instanz) const {
  std::size_t von = 0;
  std::size_t bis = 0;
  if (!bereichUeberIndex(*instanz.pfad, von, bis)) return nullptr;
  const auto ende = werte_.begin() + static_cast<std::ptrdiff_t>(bis);
  const auto it =
      std::lower_bound(werte_.begin() + static_cast<std::ptrdiff_t>(von), ende, instanz,
                       [this](const Eintrag& e, const Instanz& i) {
                         return nachPfadVor(e.usb, getIndizes(e), e.anzahl, i.usb, i.indizes, i.anzahl);
                       });
  // lower_bound gives the first entry not before the instance. If the instance comes before that
  // entry, they differ and there is no value.
  if (it == ende ||
      nachPfadVor(instanz.usb, instanz.indizes, instanz.anzahl, it->usb, getIndizes(*it), it->anzahl))
    return nullptr;
  return &it->wert;
}

// A true answer means istInstanzAuswertbar would accept every identifier, so the single checks can
// be skipped. The type test excludes derived classes, which may judge instances by rules of their
// own.
bool ValidierungsZustand::allesAuswertbar(bool strikt) const {
  return typeid(*this) == typeid(ValidierungsZustand) && !teilpruefung_ && abgelehntIntern_.empty() &&
         (!strikt || abhaengig_.empty());
}

// A missing value reads as an empty text; to tell the two apart, ask findeWert. The reference
// holds until werte_ changes.
const std::string& ValidierungsZustand::getWert(const RtInternalIdentifier& identifier) const {
  const Wert* w = findeWert(identifier);
  return w == nullptr ? kLeer : w->konvertiert;
}

const std::string& ValidierungsZustand::getGelieferterWert(const RtInternalIdentifier& identifier) const {
  const Wert* w = findeWert(identifier);
  return w == nullptr ? kLeer : w->geliefert;
}

// With unique field names the short name is the internal one: "F" is returned without a look-up,
// and just a path is converted. Otherwise the full path identifies the field, and each name goes
// through getPfad.
std::string ValidierungsZustand::internerName(const std::string& name) const {
  return alsLaufzeitfehler([&]() -> std::string {
    if (!meta_->istFeldnamenEindeutig()) return meta_->getPfad(name);
    return !name.empty() && name.front() == '/' ? meta_->getUniqueName(name) : name;
  });
}

RtInternalIdentifier ValidierungsZustand::zuIntern(const IIdentifier& identifier) const {
  RtInternalIdentifier id(internerName(identifier.getName()), identifier.getIndizes(), identifier.getUsb());
  // The identifier first carries the external Usb, because the numbering needs the internal name
  // and the indices along with it to find the right number.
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
    // Without a second slash find returns npos, and substr cuts the oversized length at the end of
    // the text. "/Kopf/Feld" and "Kopf" both give "Kopf".
    return pfad.substr(start, pfad.find('/', start) - start);
  };
  if (!name.empty() && name.front() == '/') return ersterTeil(name);
  // A true answer from findePfad is final, even with a null path, and spares the exception that
  // getPfad may raise.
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
  // The second, path-keyed copy lets istRelevant test just the entries of one path; both must be
  // replaced together.
  relevantNachPfad_.clear();
  for (const RtInternalIdentifier& r : relevant_) relevantNachPfad_[r.getPath()].push_back(r);
}

// Judges what is loaded at this moment, so values and relevant identifiers must be set before. A
// group is confirmed if it has a value and is relevant; groups loaded later stay unconfirmed until
// the next call.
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
  // One matching entry is enough. The stored identifier is asked through matches, not compared for
  // equality.
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const RtInternalIdentifier& r) { return r.matches(identifier); });
}

}  // namespace briselrules_35_0
