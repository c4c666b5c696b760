/*
 * Builds the ordering key for a declaration from four parts joined without separators: recipient,
 * name key, two postcode digits and Telenummer. The name key is made by removing common company
 * words, then preferring consonants, then vowels, then padding. Missing input is logged as an
 * error but does not stop the work, so the caller gets a key in any case. The Telenummer must
 * already be in the data when createOrdnungsbegriff runs.
 */
#include "ust/UStOrdnungsmerkmal.h"

#include "comp/tavoqor2/PfadName.h"
#include "comp/tavoqor2/PluginLogger.h"
#include "util/RandomGenerator.h"
#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace tavo {
namespace ust {

const std::vector<std::string>& namensschluesselWoerter() {
  // Order matters where one entry begins with another: "FONDS" stands before "FOND" and
  // "UNIVERSAL" before "UNIVERSA" and "UNI". The other way round, the tail of the longer word
  // would stay in the name and enter the key.
  static const std::vector<std::string> woerter = {
      "& PARTNER",
      "& SÖHNE",
      "AG",
      "AKTIENGESELLSCHAFT",
      "ARBEITSGEMEINSCHAFT",
      "ARCHITEKTENGEMEINSCHAFT",
      "ARGE",
      "AUTOHAUS",
      "BAVARIA",
      "BAYERISCHE",
      "BGB-GESELLSCHAFT",
      "DRES.",
      "DR.",
      "ERBENGEMEINSCHAFT",
      "FIRMA",
      "FONDS",
      "FOND",
      "GBR",
      "GDBR",
      "GEBR.",
      "GEBRÜDER",
      "GEMEINDE",
      "GEMEINSCHAFT",
      "GMBH & CO KG",
      "GMBH",
      "HAUSGEMEINSCHAFT",
      "HAUSVERWALTUNG",
      "IMMOBILIENFOND",
      "IMMOBILIENGESELLSCHAFT",
      "KANZLEI",
      "KG",
      "KLINIKUM",
      "LABORGEMEINSCHAFT",
      "MARKT",
      "MIETPOOLGESELLSCHAFT",
      "MODERNISIERUNG",
      "NORDBAYERISCHE",
      "NORDDEUTSCHE",
      "OBJEKTGESELLSCHAFT",
      "RADIO",
      "SANIERUNGSOBJEKT",
      "SANIERUNG",
      "SOZIETÄT",
      "STADT",
      "STEUERBERATER",
      "STEUERBERATUNGSGESELLSCHAFT",
      "STUDIO",
      "SÜDBAYERISCHE",
      "SÜDDEUTSCHE",
      "SÜDMILCH",
      "TERRAPLAN",
      "TERRA",
      "THESAURUS",
      "UNIVERSAL",
      "UNIVERSA",
      "UNI",
      "VEREIN DER",
      "VEREIN FÜR",
      "VERLAG",
      "VERMIETUNGSPOOL",
      "VERMÖGENSVERWALTUNG",
      "VERWALTUNGSGESELLSCHAFT",
      "WOHNBAU",
      "WOHNUNGSEIGENTÜMERGEMEINSCHAFT",
      "WOHNUNGSEIGENTÜMER-GEMEINSCHAFT",
      "ZWECKBAU",
      "ZWECKVERBAND",
  };
  return woerter;
}

namespace {

bool istVokal(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

}  // namespace

std::string bildeNamensschluessel(const std::string& name, std::size_t laenge) {
  std::string text = util::toUpper(name);
  // Must run before spaces, hyphens and dots are removed, because entries such as "GMBH & CO KG",
  // "BGB-GESELLSCHAFT" and "DR." contain them.
  for (const auto& wort : namensschluesselWoerter()) text = util::replaceAll(text, wort, " ");
  text = util::removeChar(text, ' ');
  text = util::removeChar(text, '-');
  text = util::removeChar(text, '.');
  // "SCH" becomes a single Y, which counts as a consonant below: "Schulz" turns into "YULZ" and
  // gives the consonants "YLZ".
  text = util::replaceAll(text, "SCH", "Y");
  std::string schluessel;
  // The range from B to Z drops digits, signs and the bytes of umlauts as well as A.
  for (char c : text)
    if (c >= 'B' && c <= 'Z' && !istVokal(c)) schluessel += c;
  // Too few consonants are filled up with the vowels read from the end of the name, so "YLZ"
  // becomes "YLZU". All vowels are added, and the final substr cuts the surplus.
  if (schluessel.size() < laenge)
    for (auto it = text.rbegin(); it != text.rend(); ++it)
      if (istVokal(*it)) schluessel += *it;
  // Still too short means padding with X: "Ey" gives "YEXX" for length 4, and an empty name gives
  // "XXXX".
  if (schluessel.size() < laenge) schluessel.append(laenge - schluessel.size(), 'X');
  return schluessel.substr(0, laenge);
}

std::string UStOrdnungsmerkmal::createOrdnungsbegriff(plugin2::iface::IRequest&, qor2::QORErklDaten& daten,
                                                      qor2::ProcessingContext&) {
  qor2::logPlugin(qor2::kLogInfo, "Neuaufnahme einer Erklaerungssteuer");
  const std::string& empfaenger = daten.getEmpfaenger();
  if (empfaenger.empty()) qor2::logPlugin(qor2::kLogFehler, "Ordnungsmerkmal: Kein Empfaenger angegeben");
  const std::string name = daten.getWert(qor2::QORIdentifier(qor2::getPfadName("3000901", meta_)));
  if (name.empty())
    qor2::logPlugin(qor2::kLogFehler, "Ordnungsmerkmal: Name des Unternehmers nicht angegeben");
  std::string plz = daten.getWert(qor2::QORIdentifier(qor2::getPfadName("3001201", meta_)));
  if (plz.empty()) qor2::logPlugin(qor2::kLogFehler, "Ordnungsmerkmal: Postleitzahl nicht angegeben");
  std::string ziffern;
  // Takes the last two digits from back to front and puts each before the one found earlier.
  // "80331" yields "1", then "31". erase also drops whatever follows the digit, so trailing
  // letters do no harm.
  for (int durchgang = 0; durchgang < 2; ++durchgang) {
    const std::size_t pos = plz.find_last_of("0123456789");
    if (pos != std::string::npos) {
      ziffern.insert(ziffern.begin(), plz[pos]);
      plz.erase(pos);
    } else {
      // With no digit left, a random number stands in and is appended, so a digit already found
      // stays in front.
      util::RandomGenerator zufall;
      ziffern += util::toString(zufall.randomInt(0, 10));
    }
  }
  const std::string& tele = daten.getTeleNummer();
  if (tele.empty()) qor2::logPlugin(qor2::kLogFehler, "Ordnungsmerkmal: Telenummer wurde nicht generiert");
  return empfaenger + bildeNamensschluessel(name, 4) + ziffern + tele;
}

}  // namespace ust
}  // namespace tavo
