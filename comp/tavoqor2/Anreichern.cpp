/*
 * Adds derived values to a case before it is processed further. The steps on a single block write
 * into that block and, where the caller needs the value too, into the result; the steps on the
 * whole case write to the host's request instead. Missing host services or a missing request do
 * not fail a step, and the one failure code raised here stands for an Ordnungsbegriff of the wrong
 * length.
 */
#include "comp/tavoqor2/Anreichern.h"

#include <set>

#include "comp/tavoqor2/QORNutzdatenListe.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "util/RandomGenerator.h"
#include "util/StringUtil.h"

namespace tavo {
namespace qor2 {

namespace iface = plugin2::iface;

std::int32_t AnreichernContent::process(iface::IRequest&, QORDaten& daten, ProcessingContext&,
                                        BearbeiteVorgangErgebnis&) {
  // The getter chosen at construction is called through its member pointer. A text of blanks
  // counts as empty and leaves the target field as it was.
  const std::string wert = util::trim((daten.*quelle_)());
  if (!wert.empty()) daten.setWert(ziel_, wert);
  return kOk;
}

std::int32_t AnreichernTeleNummer::process(iface::IRequest&, QORErklDaten& daten, ProcessingContext& context,
                                           BearbeiteVorgangErgebnis& ergebnis) {
  logPlugin(kLogDebug, "Telenummer wird generiert");
  std::set<std::string> sperrliste;
  // Without host services the list stays empty and the draw goes ahead.
  if (iface::IHostServices* dienste = context.getHostServices())
    sperrliste = dienste->getTelenummerSperrliste();
  // The generator is local to the call, so a fixed seed starts the same sequence again each time.
  util::RandomGenerator zufall = seed_ ? util::RandomGenerator(*seed_) : util::RandomGenerator();
  const std::string teleNummer = zufall.randomString(3, sperrliste);
  daten.setTeleNummer(teleNummer);
  ergebnis.setTelenummer(teleNummer);
  if (schreibeVorsatzelement_) daten.setWert(QORIdentifier("/Vorsatz/TeleNummer", {1, 1}), teleNummer);
  return kOk;
}

std::int32_t AnreichernOrdnungsbegriff::process(iface::IRequest& request, QORErklDaten& daten,
                                                ProcessingContext& context,
                                                BearbeiteVorgangErgebnis& ergebnis) {
  // Any other kind of number is left alone, and the builder is not called.
  if (daten.getOrdNrArt() != "O") return kOk;
  logPlugin(kLogInfo, "Neuaufnahme einer Erklaerungssteuer");
  const std::string ordnungsbegriff = builder_->createOrdnungsbegriff(request, daten, context);
  // Checked before anything is stored: on a wrong length this step sets neither the block's number
  // nor the result.
  if (ordnungsbegriff.size() != 13) {
    logPlugin(kLogFehler, "Ordnungsmerkmal ist nicht 13 Zeichen lang");
    return kInternerFehler;
  }
  // Either the field or the StNr is set, not both; the Telenummer step above sets its member in
  // any case and the field in addition.
  if (schreibeVorsatzelement_)
    daten.setWert(QORIdentifier("/Vorsatz/Ordnungsbegriff", {1, 1}), ordnungsbegriff);
  else
    daten.setStNr(ordnungsbegriff);
  ergebnis.setOrdnungsbegriff(ordnungsbegriff);
  return kOk;
}

std::int32_t AnreichernEmpfaenger::process(iface::ICase& tavoCase, ProcessingContext& context,
                                           BearbeiteVorgangErgebnis&) {
  const auto* liste = dynamic_cast<const QORNutzdatenListe*>(tavoCase.getNutzdaten());
  iface::IRequest* request = tavoCase.getRequest();
  // The chain runs this step only behind the check for exactly one block;
  // without one there is no recipient to hand on.
  if (liste == nullptr || liste->size() == 0 || liste->at(0) == nullptr || request == nullptr) {
    logPlugin(kLogFehler, "Es liegen keine Nutzdaten vor");
    return kOk;
  }
  const QORDaten& block = *liste->at(0);
  const std::string& art = block.getEmpfaengerId();
  const std::string& nummer = block.getEmpfaenger();
  if (art == "F") {
    iface::IHostServices* dienste = context.getHostServices();
    // The first two digits select the Land: 2801 gives 28. Text that is no number gives 0, and a
    // shorter or empty number is no error for substr at position 0.
    const int praefix = util::parseInt(nummer.substr(0, 2), 0);
    request->setEmpfaengerNummer(dienste != nullptr ? dienste->getLandId(praefix) : std::string());
  } else {
    request->setEmpfaengerNummer(nummer);
  }
  request->setEmpfaengerArt("L");
  return kOk;
}

std::int32_t AnreichernControlData::process(iface::ICase& tavoCase, ProcessingContext&,
                                            BearbeiteVorgangErgebnis&) {
  // The setter must not be empty, since calling an empty std::function throws.
  if (iface::IRequest* request = tavoCase.getRequest()) setter_(*request, text_);
  return kOk;
}

}  // namespace qor2
}  // namespace tavo
