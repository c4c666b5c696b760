/*
 * Runs the rules on one block and derives the result code from what the run reported. The request
 * selects the rule kind and the choice between first-page fields and the whole block; the adapter
 * collects the entries and supplies the counts. Errors outrank hints when the code is chosen.
 */
#include "comp/tavoqor2/QorValidator.h"

#include <boost/any.hpp>

#include "comp/tavoqor2/DefdatenSteuernummerImpl.h"
#include "comp/tavoqor2/ErsteSeiteFelder.h"
#include "comp/tavoqor2/PluginLogger.h"
#include "comp/tavoqor2/QorErgebnisAdapter.h"
#include "comp/tavoqor2/QorLoggerAdapter.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "rules/engine/BriselRulesException.h"
#include "rules/engine/MetaWerte.h"
#include "rules/engine/ValidierungsModus.h"

namespace tavo {
namespace qor2 {

namespace rt = briselrules_35_0;

namespace {

// A request that wants neither kind still gets FEHLER, because the hints are asked about first.
std::int32_t regelart(const plugin2::iface::IRequest& request) {
  if (!request.wantsHinweise()) return rt::Regelart::FEHLER;
  return request.wantsFehler() ? rt::Regelart::ALLE : rt::Regelart::HINWEIS;
}

// Without an answer the whole path is reported, which loses nothing.
bool feldnamenEindeutig(const rt::IMetaDatenartVZApp* meta) {
  if (meta == nullptr) return false;
  const boost::any& wert = meta->getWert("Feldnamen_Eindeutig");
  // The emptiness test must come first: any_cast throws on an empty value.
  return !wert.empty() && boost::any_cast<rt::MetaFlag>(wert);
}

}  // namespace

std::int32_t QorValidator::process(plugin2::iface::IRequest& request, QORDaten& daten,
                                   ProcessingContext& context, BearbeiteVorgangErgebnis& ergebnis) {
  const QorLoggerAdapter logger(context.getHostContext());
  const DefdatenSteuernummerImpl defdaten(context.getHostServices());
  rt::ValidierungsModus modus;
  // modus only points to defdaten, so that local must live until the validator call has returned.
  modus.defdatenSteuernummer = &defdaten;
  modus.regelart = regelart(request);
  const rt::IMetaDatenartVZApp* meta = validator_->getMetaDaten();
  QorErgebnisAdapter adapter(request, daten, ergebnis, feldnamenEindeutig(meta));
  // Only a ValidatorException becomes a code; other exceptions pass to the caller. Entries the
  // adapter added before the throw stay in ergebnis.
  try {
    if (request.isErsteSeiteDruck()) {
      ErsteSeiteFelder felder;
      collectErsteSeiteFelder("/ESt1A", meta, felder.identifiers);
      validator_->check(daten, felder.identifiers, bedingungen_, adapter, modus, logger);
    } else {
      validator_->checkAll(daten, bedingungen_, adapter, modus, logger);
    }
  } catch (const rt::ValidatorException& e) {
    logPlugin(kLogFehler, std::string("Aufruf des Validators scheiterte: ") + e.what());
    return kInternerFehler;
  }
  // One error and three hints give kFehlerGefunden; the hints are then in ergebnis but not in this
  // log line.
  const int fehler = adapter.getAnzahlFehlerGesamt();
  if (fehler > 0) {
    logPlugin(kLogInfo, "Es wurden " + std::to_string(fehler) + " Plausibilisierungsfehler gefunden");
    return kFehlerGefunden;
  }
  if (adapter.getAnzahlHinweise() > 0) {
    logPlugin(kLogInfo, "Es wurden " + std::to_string(adapter.getAnzahlHinweise()) + " Hinweise gefunden");
    return kNurHinweiseGefunden;
  }
  logPlugin(kLogDebug, "Beende Validierung: Keine Fehler gefunden");
  return kOk;
}

}  // namespace qor2
}  // namespace tavo
