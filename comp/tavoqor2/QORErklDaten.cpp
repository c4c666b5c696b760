#include "comp/tavoqor2/QORErklDaten.h"

#include "comp/tavoqor2/PluginLogger.h"

namespace tavo {
namespace qor2 {

namespace rt = briselrules_35_0;

const std::string& QORErklDaten::vorsatzPfad() {
  static const std::string pfad = "/Vorsatzdat/Vorsatzdaten/";
  return pfad;
}

std::string QORErklDaten::getFeldBezeichnung(const rt::IIdentifier& identifier) const {
  return QORIdentifier(identifier).toKurzform();
}

void QORErklDaten::dump() const {
  logPlugin(kLogInfo, "QORErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten");
  dumpWerte();
}

std::string QORErklDaten::vorsatzWert(const char* name) const {
  return QORDaten::getWert(QORIdentifier(vorsatzPfad() + name));
}

void QORErklDaten::setVorsatzWert(const char* name, const std::string& v) {
  setWert(QORIdentifier(vorsatzPfad() + name), v);
}

std::string QORErklDaten::getUnterfallart() const { return vorsatzWert("unterfallart"); }
std::string QORErklDaten::getOrdNrArt() const { return vorsatzWert("ordNrArt"); }
std::string QORErklDaten::getVorgang() const { return vorsatzWert("vorgang"); }
std::string QORErklDaten::getStNr() const { return vorsatzWert("StNr"); }
std::string QORErklDaten::getID() const { return vorsatzWert("ID"); }
std::string QORErklDaten::getIDEhefrau() const { return vorsatzWert("IDEhefrau"); }
std::string QORErklDaten::getZeitraum() const { return vorsatzWert("Zeitraum"); }
std::string QORErklDaten::getErstelldatum() const { return vorsatzWert("Erstelldatum"); }
std::string QORErklDaten::getErstellzeit() const { return vorsatzWert("Erstellzeit"); }
std::string QORErklDaten::getAbsName() const { return vorsatzWert("AbsName"); }
std::string QORErklDaten::getAbsStr() const { return vorsatzWert("AbsStr"); }
std::string QORErklDaten::getAbsPlz() const { return vorsatzWert("AbsPlz"); }
std::string QORErklDaten::getAbsOrt() const { return vorsatzWert("AbsOrt"); }
void QORErklDaten::setUnterfallart(const std::string& v) { setVorsatzWert("unterfallart", v); }
void QORErklDaten::setOrdNrArt(const std::string& v) { setVorsatzWert("ordNrArt", v); }
void QORErklDaten::setVorgang(const std::string& v) { setVorsatzWert("vorgang", v); }
void QORErklDaten::setStNr(const std::string& v) { setVorsatzWert("StNr", v); }
void QORErklDaten::setID(const std::string& v) { setVorsatzWert("ID", v); }
void QORErklDaten::setIDEhefrau(const std::string& v) { setVorsatzWert("IDEhefrau", v); }
void QORErklDaten::setZeitraum(const std::string& v) { setVorsatzWert("Zeitraum", v); }
void QORErklDaten::setErstelldatum(const std::string& v) { setVorsatzWert("Erstelldatum", v); }
void QORErklDaten::setErstellzeit(const std::string& v) { setVorsatzWert("Erstellzeit", v); }
void QORErklDaten::setAbsName(const std::string& v) { setVorsatzWert("AbsName", v); }
void QORErklDaten::setAbsStr(const std::string& v) { setVorsatzWert("AbsStr", v); }
void QORErklDaten::setAbsPlz(const std::string& v) { setVorsatzWert("AbsPlz", v); }
void QORErklDaten::setAbsOrt(const std::string& v) { setVorsatzWert("AbsOrt", v); }

void QORErklDaten::setPrivateKennnummer(const rt::IIdentifier& identifier, const std::string& kennnummer) {
  QORIdentifier id(identifier);
  if (!privateKennnummern_.emplace(id, kennnummer).second) {
    throw PrivateKennnummerFehler("Unter " + id.getName() +
                                  " ist bereits eine private Kennnummer hinterlegt worden");
  }
}

std::string QORErklDaten::getPrivateKennnummer(const rt::IIdentifier& identifier) const {
  auto it = privateKennnummern_.find(QORIdentifier(identifier));
  return it == privateKennnummern_.end() ? std::string() : it->second;
}

void QORErklDaten::addNotParsableUntersachbereich(const rt::IIdentifier& identifier, const std::string& usb) {
  nichtLesbareUsbs_.emplace(QORIdentifier(identifier), usb);
}

}  // namespace qor2
}  // namespace tavo
