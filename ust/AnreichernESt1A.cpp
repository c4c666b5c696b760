/*
 * Writes the Telenummer and the return-transmission data of a declaration into seven fields. The
 * constructor resolves the field keys into ziele_, and process() addresses keys and targets by the
 * same index.
 */
#include "ust/AnreichernESt1A.h"

#include <cstddef>
#include <stdexcept>

#include "comp/tavoqor2/PfadName.h"
#include "comp/tavoqor2/ResultCodes.h"

namespace tavo {
namespace qor2 {

namespace {

// The key is longer than one field holds: it is spread over three.
constexpr std::size_t kSchluesselTeil = 999;

// The position is the index passed to setze(), so the order must not change, and there must be
// kFelder entries.
const char* const kFeldKeys[] = {"0100070", "0100071", "0100072", "0100073", "0100074", "0100075", "0100076"};

}  // namespace

AnreichernESt1A::AnreichernESt1A(const briselrules_35_0::IMetaDatenartVZApp* meta) : meta_(meta) {
  for (std::size_t i = 0; i < kFelder; ++i) {
    try {
      ziele_[i].emplace(getPfadName(kFeldKeys[i], meta_));
    } catch (const std::runtime_error&) {
      // Raised again by the write that needs the field.
    }
  }
}

std::int32_t AnreichernESt1A::process(plugin2::iface::IRequest&, QORErklDaten& daten, ProcessingContext&,
                                      BearbeiteVorgangErgebnis&) {
  logPlugin(kLogDebug,
            "Anreichern der Telenummer und der Rueckuebermittlungsdaten bei einer Erklaerungssteuer");
  // A field left empty by the constructor is resolved again here, and a failure now leaves
  // process() as an exception.
  auto setze = [&](std::size_t i, const std::string& wert) {
    if (ziele_[i])
      daten.setWert(*ziele_[i], wert);
    else
      daten.setWert(QORIdentifier(getPfadName(kFeldKeys[i], meta_)), wert);
  };
  // Written even when empty, unlike the values below.
  setze(0, daten.getTeleNummer());
  if (!daten.getArtRueckuebermittlung().empty()) setze(1, daten.getArtRueckuebermittlung());
  if (!daten.getAdresseRueckuebermittlung().empty()) setze(2, daten.getAdresseRueckuebermittlung());
  const std::string& schluessel = daten.getSchluesselRueckuebermittlung();
  if (!schluessel.empty()) {
    // A key of 2500 characters is split into 999, 999 and 502; one of up to 999 fills only the
    // first field.
    setze(3, schluessel.substr(0, kSchluesselTeil));
    if (schluessel.size() > kSchluesselTeil) setze(4, schluessel.substr(kSchluesselTeil, kSchluesselTeil));
    if (schluessel.size() > 2 * kSchluesselTeil) setze(5, schluessel.substr(2 * kSchluesselTeil));
  }
  if (daten.getVersionsnummerDatensatz() == "2") {
    // Any other value leaves the field untouched.
    if (daten.getBescheid() == "ja")
      setze(6, "1");
    else if (daten.getBescheid() == "nein")
      setze(6, "2");
  }
  return kOk;
}

}  // namespace qor2
}  // namespace tavo
