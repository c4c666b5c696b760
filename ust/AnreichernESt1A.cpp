#include "ust/AnreichernESt1A.h"

#include <cstddef>

#include "comp/tavoqor2/PfadName.h"
#include "comp/tavoqor2/ResultCodes.h"

namespace tavo {
namespace qor2 {

namespace {

// The key is longer than one field holds: it is spread over three.
constexpr std::size_t kSchluesselTeil = 999;

}  // namespace

std::int32_t AnreichernESt1A::process(plugin2::iface::IRequest&, QORErklDaten& daten, ProcessingContext&,
                                      BearbeiteVorgangErgebnis&) {
  logPlugin(kLogDebug,
            "Anreichern der Telenummer und der Rueckuebermittlungsdaten bei einer Erklaerungssteuer");
  auto setze = [&](const char* feld, const std::string& wert) {
    daten.setWert(QORIdentifier(getPfadName(feld, meta_)), wert);
  };
  setze("0100070", daten.getTeleNummer());
  if (!daten.getArtRueckuebermittlung().empty()) setze("0100071", daten.getArtRueckuebermittlung());
  if (!daten.getAdresseRueckuebermittlung().empty()) setze("0100072", daten.getAdresseRueckuebermittlung());
  const std::string& schluessel = daten.getSchluesselRueckuebermittlung();
  if (!schluessel.empty()) {
    setze("0100073", schluessel.substr(0, kSchluesselTeil));
    if (schluessel.size() > kSchluesselTeil)
      setze("0100074", schluessel.substr(kSchluesselTeil, kSchluesselTeil));
    if (schluessel.size() > 2 * kSchluesselTeil) setze("0100075", schluessel.substr(2 * kSchluesselTeil));
  }
  if (daten.getVersionsnummerDatensatz() == "2") {
    if (daten.getBescheid() == "ja")
      setze("0100076", "1");
    else if (daten.getBescheid() == "nein")
      setze("0100076", "2");
  }
  return kOk;
}

}  // namespace qor2
}  // namespace tavo
