/*
 * Translates Usb numbers through two layers of maps: one global pair and one pair kept per key.
 * nummeriere fills both, zuIntern creates missing numbers on demand, and zuExtern just reads. The
 * mode fixed in the constructor decides which layer answers a translation. New internal numbers
 * come from one counter, so they do not restart for another key.
 */
#include "rules/engine/UsbNummerierung.h"

#include <algorithm>

#include <boost/lexical_cast.hpp>

#include "rules/engine/IMetaDataValidierung.h"

namespace briselrules_35_0 {
namespace {

// Looks up without inserting, unlike operator[], so a failed search leaves the map unchanged. The
// pointer stays valid while further entries are added.
template <typename K>
const int* finde(const std::map<K, int>& map, const K& schluessel) {
  const auto it = map.find(schluessel);
  return it == map.end() ? nullptr : &it->second;
}

// A missing key and a missing number under an existing key both give nullptr.
const int* finde(const std::map<std::string, std::map<int, int>>& map, const std::string& schluessel,
                 int wert) {
  const auto it = map.find(schluessel);
  return it == map.end() ? nullptr : finde(it->second, wert);
}

}  // namespace

UsbNummerierung::UsbNummerierung(const IMetaDataValidierung& meta)
    : schluesselModus_(!meta.getUsbIndexFeldNamen().empty()), meta_(&meta) {}

// The key is the first segment of the field's full path, in key mode followed by the first index.
// "/Kopf/Feld" with indices 3, 1 gives "Kopf" in global mode and "Kopf$3" in key mode.
std::string UsbNummerierung::schluessel(const std::string& name, const std::vector<int>& indizes) const {
  const std::string pfad = meta_->getPfad(name);
  const std::size_t anfang = !pfad.empty() && pfad[0] == '/' ? 1 : 0;
  const std::size_t ende = pfad.find('/', anfang);
  std::string s = pfad.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
  if (!schluesselModus_) return s;
  // An instance without a first index, or with the index "any", counts as
  // the first.
  const int erster = indizes.empty() || indizes[0] == 0 ? 1 : indizes[0];
  return s + "$" + std::to_string(erster);
}

// An external number keeps its internal one across keys. If 5 is numbered 1 under "A$1" and comes
// again under "B$1" with Usb 2, it is still 1, and "B$1" records the pair 1 and 2.
void UsbNummerierung::nummeriere(const std::string& schluessel, int usb, int extern_) {
  int intern;
  if (const int* c = finde(externZuIntern_, extern_)) {
    intern = *c;
  } else {
    intern = ++zaehler_;
    externZuIntern_[extern_] = intern;
    internZuExtern_[intern] = extern_;
  }
  internJeSchluessel_[schluessel][intern] = usb;
  externJeSchluessel_[schluessel][usb] = intern;
}

void UsbNummerierung::registriere(const IIdentifier& identifier, const std::string& wert) {
  const std::string s = schluessel(identifier.getName(), identifier.getIndizes());
  if (!schluesselModus_) {
    nummeriere(s, identifier.getUsb(), identifier.getUsb());
    return;
  }
  // This test must precede the conversion, because values of other fields need not be numbers and
  // would raise the cast exception.
  if (!istSchluesselfeld(meta_->getPfad(identifier.getName()))) return;
  const int extern_ = boost::lexical_cast<int>(wert);
  // Returning before nummeriere leaves the first registration of the value in place.
  if (istRegistriert(s, extern_)) {
    konflikt_ = true;
    return;
  }
  nummeriere(s, identifier.getUsb(), extern_);
}

// Being known globally is not enough; the number must have been recorded under this same key.
bool UsbNummerierung::istRegistriert(const std::string& schluessel, int extern_) const {
  const int* intern = finde(externZuIntern_, extern_);
  return intern != nullptr && finde(internJeSchluessel_, schluessel, *intern) != nullptr;
}

int UsbNummerierung::zuIntern(const std::string& name, const std::vector<int>& indizes, int usb) {
  if (usb == 0 || usb == -2 || meta_->getMaxUsb(name) == -2) return usb;
  const std::string s = schluessel(name, indizes);
  if (schluesselModus_) {
    if (const int* c = finde(externJeSchluessel_, s, usb)) return *c;
    // The conflict is flagged, yet a number is still assigned below, so the caller can go on and a
    // repeated request finds the same one.
    konflikt_ = true;
  } else if (const int* c = finde(externZuIntern_, usb)) {
    return *c;
  }
  const int intern = ++zaehler_;
  // In key mode the Usb is not a key value and must stay out of the global maps. alsText therefore
  // answers "0" for a number created here.
  if (!schluesselModus_) {
    externZuIntern_[usb] = intern;
    internZuExtern_[intern] = usb;
  }
  internJeSchluessel_[s][intern] = usb;
  externJeSchluessel_[s][usb] = intern;
  return intern;
}

int UsbNummerierung::zuExtern(const std::string& name, const std::vector<int>& indizes, int usb) const {
  if (usb == 0 || usb == -2) return usb;
  // In key mode this yields the identifier's own Usb, not the key value. With value 42 registered
  // at Usb 3 as internal 1, zuExtern gives 3 while alsText(1) gives "42".
  const int* extern_ = schluesselModus_ ? finde(internJeSchluessel_, schluessel(name, indizes), usb)
                                        : finde(internZuExtern_, usb);
  return extern_ == nullptr ? 1 : *extern_;
}

int UsbNummerierung::zuIntern(const IIdentifier& identifier) {
  return zuIntern(identifier.getName(), identifier.getIndizes(), identifier.getUsb());
}

int UsbNummerierung::zuIntern(const RtInternalIdentifier& identifier) {
  return zuIntern(identifier.getPath(), identifier.getIndizes(), identifier.getUsb());
}

int UsbNummerierung::zuExtern(const IIdentifier& identifier) const {
  return zuExtern(identifier.getName(), identifier.getIndizes(), identifier.getUsb());
}

int UsbNummerierung::zuExtern(const RtInternalIdentifier& identifier) const {
  return zuExtern(identifier.getPath(), identifier.getIndizes(), identifier.getUsb());
}

std::string UsbNummerierung::alsText(int intern) const {
  const int* extern_ = finde(internZuExtern_, intern);
  return extern_ == nullptr ? "0" : std::to_string(*extern_);
}

// Translating may assign new numbers, so this is not const. Entries already in the result stay,
// and identifiers that become equal merge in the set.
void UsbNummerierung::uebersetze(const std::set<RtInternalIdentifier>& identifier,
                                 std::set<RtInternalIdentifier>& ergebnis) {
  for (const RtInternalIdentifier& id : identifier)
    ergebnis.insert(RtInternalIdentifier(id.getPath(), id.getIndizes(), zuIntern(id)));
}

void UsbNummerierung::uebersetze(const IIdentifierSet& identifier, std::set<RtInternalIdentifier>& ergebnis) {
  for (const IIdentifier* id : identifier)
    if (id != nullptr) ergebnis.insert(RtInternalIdentifier(id->getName(), id->getIndizes(), zuIntern(*id)));
}

// Compares whole paths, so callers must pass the result of getPfad and not a short field name.
bool UsbNummerierung::istSchluesselfeld(const std::string& pfad) const {
  const std::vector<std::string>& felder = meta_->getUsbIndexFeldNamen();
  return std::find(felder.begin(), felder.end(), pfad) != felder.end();
}

}  // namespace briselrules_35_0
