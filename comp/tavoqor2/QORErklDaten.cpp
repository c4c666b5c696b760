/*
 * Adds the declaration form to a data block: named accessors for the Vorsatz values, plus two side
 * maps keyed by identifier. The accessors use an enum value as the index into a shared list of
 * ready-made identifiers, then read or write the ordinary value map, so a value set here is also
 * met by getWert and the iterators. Private Kennnummern and unreadable Usb texts stay outside that
 * map and do not appear among the values.
 */
#include "comp/tavoqor2/QORErklDaten.h"

#include <vector>

#include "comp/tavoqor2/PluginLogger.h"

namespace tavo {
namespace qor2 {

namespace rt = briselrules_35_0;

const std::string& QORErklDaten::vorsatzPfad() {
  static const std::string pfad = "/Vorsatzdat/Vorsatzdaten/";
  return pfad;
}

// Replaces the base form, which begins with the block's name; the name plays no part here.
std::string QORErklDaten::getFeldBezeichnung(const rt::IIdentifier& identifier) const {
  return QORIdentifier::kurzform(identifier);
}

// One info line comes first, then the base class lists the fields at debug level.
void QORErklDaten::dump() const {
  logPlugin(kLogInfo, "QORErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten");
  dumpWerte();
}

namespace {

// The identifiers of the Vorsatz values, built once, in the order of
// QORErklDaten::Vorsatzfeld.
const std::vector<QORIdentifier>& vorsatzIdentifier() {
  static const std::vector<QORIdentifier> ids = [] {
    std::vector<QORIdentifier> v;
    // The order must match the enum, whose value is the index: StNr is 3, so v[3] must be
    // "/Vorsatzdat/Vorsatzdaten/StNr". A new field goes at the same place in both lists, or
    // accessors would reach the wrong values.
    for (const char* name : {"unterfallart", "ordNrArt", "vorgang", "StNr", "ID", "IDEhefrau", "Zeitraum",
                             "Erstelldatum", "Erstellzeit", "AbsName", "AbsStr", "AbsPlz", "AbsOrt"}) {
      v.push_back(QORIdentifier::geteilt(QORErklDaten::vorsatzPfad() + name, 1, 1, kKeinUsb));
    }
    return v;
  }();
  return ids;
}

}  // namespace

std::string QORErklDaten::vorsatzWert(Vorsatzfeld feld) const {
  // The qualified call uses the block's own lookup even if a derived class overrides getWert. A
  // value never set reads as the empty text.
  return QORDaten::getWert(vorsatzIdentifier()[static_cast<std::size_t>(feld)]);
}

void QORErklDaten::setVorsatzWert(Vorsatzfeld feld, const std::string& v) {
  // The shared identifier is const, so this picks the setWert that leaves it intact, not the one
  // that moves its key. An empty text is stored like any other and does not remove the entry.
  setWert(vorsatzIdentifier()[static_cast<std::size_t>(feld)], v);
}

std::string QORErklDaten::getUnterfallart() const { return vorsatzWert(Vorsatzfeld::unterfallart); }
std::string QORErklDaten::getOrdNrArt() const { return vorsatzWert(Vorsatzfeld::ordNrArt); }
std::string QORErklDaten::getVorgang() const { return vorsatzWert(Vorsatzfeld::vorgang); }
std::string QORErklDaten::getStNr() const { return vorsatzWert(Vorsatzfeld::StNr); }
std::string QORErklDaten::getID() const { return vorsatzWert(Vorsatzfeld::ID); }
std::string QORErklDaten::getIDEhefrau() const { return vorsatzWert(Vorsatzfeld::IDEhefrau); }
std::string QORErklDaten::getZeitraum() const { return vorsatzWert(Vorsatzfeld::Zeitraum); }
std::string QORErklDaten::getErstelldatum() const { return vorsatzWert(Vorsatzfeld::Erstelldatum); }
std::string QORErklDaten::getErstellzeit() const { return vorsatzWert(Vorsatzfeld::Erstellzeit); }
std::string QORErklDaten::getAbsName() const { return vorsatzWert(Vorsatzfeld::AbsName); }
std::string QORErklDaten::getAbsStr() const { return vorsatzWert(Vorsatzfeld::AbsStr); }
std::string QORErklDaten::getAbsPlz() const { return vorsatzWert(Vorsatzfeld::AbsPlz); }
std::string QORErklDaten::getAbsOrt() const { return vorsatzWert(Vorsatzfeld::AbsOrt); }
void QORErklDaten::setUnterfallart(const std::string& v) { setVorsatzWert(Vorsatzfeld::unterfallart, v); }
void QORErklDaten::setOrdNrArt(const std::string& v) { setVorsatzWert(Vorsatzfeld::ordNrArt, v); }
void QORErklDaten::setVorgang(const std::string& v) { setVorsatzWert(Vorsatzfeld::vorgang, v); }
void QORErklDaten::setStNr(const std::string& v) { setVorsatzWert(Vorsatzfeld::StNr, v); }
void QORErklDaten::setID(const std::string& v) { setVorsatzWert(Vorsatzfeld::ID, v); }
void QORErklDaten::setIDEhefrau(const std::string& v) { setVorsatzWert(Vorsatzfeld::IDEhefrau, v); }
void QORErklDaten::setZeitraum(const std::string& v) { setVorsatzWert(Vorsatzfeld::Zeitraum, v); }
void QORErklDaten::setErstelldatum(const std::string& v) { setVorsatzWert(Vorsatzfeld::Erstelldatum, v); }
void QORErklDaten::setErstellzeit(const std::string& v) { setVorsatzWert(Vorsatzfeld::Erstellzeit, v); }
void QORErklDaten::setAbsName(const std::string& v) { setVorsatzWert(Vorsatzfeld::AbsName, v); }
void QORErklDaten::setAbsStr(const std::string& v) { setVorsatzWert(Vorsatzfeld::AbsStr, v); }
void QORErklDaten::setAbsPlz(const std::string& v) { setVorsatzWert(Vorsatzfeld::AbsPlz, v); }
void QORErklDaten::setAbsOrt(const std::string& v) { setVorsatzWert(Vorsatzfeld::AbsOrt, v); }

void QORErklDaten::setPrivateKennnummer(const rt::IIdentifier& identifier, const std::string& kennnummer) {
  QORIdentifier id(identifier);
  // emplace copies id, so id can still name the field in the message. For a known identifier it
  // inserts nothing, and the throw leaves the map unchanged.
  if (!privateKennnummern_.emplace(id, kennnummer).second) {
    throw PrivateKennnummerFehler("Unter " + id.getName() +
                                  " ist bereits eine private Kennnummer hinterlegt worden");
  }
}

std::string QORErklDaten::getPrivateKennnummer(const rt::IIdentifier& identifier) const {
  auto it = privateKennnummern_.find(QORIdentifier::teileVon(identifier));
  return it == privateKennnummern_.end() ? std::string() : it->second;
}

void QORErklDaten::addNotParsableUntersachbereich(const rt::IIdentifier& identifier, const std::string& usb) {
  // A multimap takes equal keys, so two unreadable texts for one field give two records, in the
  // order they came.
  nichtLesbareUsbs_.emplace(QORIdentifier(identifier), usb);
}

}  // namespace qor2
}  // namespace tavo
