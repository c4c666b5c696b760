/*
 * Collects what the steps of one call find and decides how their codes add up. A rule error given
 * by number is turned into a full message of nine texts, with the host's wording if there is one,
 * and appended to the errors. The code functions are independent of that list: a step has to add
 * its message and return the matching code itself.
 */
#include "comp/tavoqor2/BearbeiteVorgangErgebnis.h"

#include <tuple>
#include <utility>

#include "comp/tavoqor2/ProcessingContext.h"
#include "comp/tavoqor2/ResultCodes.h"

namespace tavo {
namespace qor2 {

RegelpruefungsMeldung::RegelpruefungsMeldung(std::string nutzdatenticket, std::string feldidentifikator,
                                             std::string mehrfachzeilenindex, std::string lfdNrVordruck,
                                             std::string untersachbereich, std::string privateKennnummer,
                                             std::string regelName, std::string fachlicheFehlerId,
                                             std::string text)
    : nutzdatenticket_(std::move(nutzdatenticket)),
      feldidentifikator_(std::move(feldidentifikator)),
      mehrfachzeilenindex_(std::move(mehrfachzeilenindex)),
      lfdNrVordruck_(std::move(lfdNrVordruck)),
      untersachbereich_(std::move(untersachbereich)),
      privateKennnummer_(std::move(privateKennnummer)),
      regelName_(std::move(regelName)),
      fachlicheFehlerId_(std::move(fachlicheFehlerId)),
      text_(std::move(text)) {}

bool RegelpruefungsMeldung::operator==(const RegelpruefungsMeldung& o) const {
  // Compares all nine texts in the same order on both sides; a new member has to be added to both
  // tuples.
  return std::tie(nutzdatenticket_, feldidentifikator_, mehrfachzeilenindex_, lfdNrVordruck_,
                  untersachbereich_, privateKennnummer_, regelName_, fachlicheFehlerId_, text_) ==
         std::tie(o.nutzdatenticket_, o.feldidentifikator_, o.mehrfachzeilenindex_, o.lfdNrVordruck_,
                  o.untersachbereich_, o.privateKennnummer_, o.regelName_, o.fachlicheFehlerId_, o.text_);
}

void BearbeiteVorgangErgebnis::addRegelFehler(const std::string& nutzdatenticket, int regelNummer,
                                              const std::string& text) {
  // The number goes into the error id as decimal text, so 10421 becomes "10421"; the six texts
  // between ticket and id stay empty.
  neuerPlatz(fehler_).emplace_back(nutzdatenticket, "", "", "", "", "", "", std::to_string(regelNummer),
                                   text);
}

void BearbeiteVorgangErgebnis::addRegelFehler(const std::string& nutzdatenticket, int regelNummer,
                                              const ProcessingContext& context) {
  // Without a text source the error is still recorded, with an empty text.
  plugin2::iface::IMessageTexts* texte = context.getMessageTexts();
  addRegelFehler(nutzdatenticket, regelNummer,
                 texte != nullptr ? texte->getText(regelNummer) : std::string());
}

XmlError::XmlError() : std::runtime_error("Fehler beim Einlesen des XML-Dokuments") {}

bool isContinuable(std::int32_t code) {
  return code == kOk || code == kFehlerGefunden || code == kNurHinweiseGefunden;
}

std::int32_t combineResultCodes(std::int32_t a, std::int32_t b) {
  // Ranks 0 below hints, hints below errors and errors below failures. Errors followed by hints
  // stay errors, errors followed by kInternerFehler become kInternerFehler, and of two failures
  // the first wins through the default branch.
  switch (a) {
    case kOk:
      return b;
    case kNurHinweiseGefunden:
      return b != kOk ? b : a;
    case kFehlerGefunden:
      return b != kOk && b != kNurHinweiseGefunden ? b : a;
    default:
      return a;
  }
}

}  // namespace qor2
}  // namespace tavo
