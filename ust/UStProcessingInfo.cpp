/*
 * Sets the same list of properties on a service for either data kind, taking the values from one
 * table with a column per kind, so the two sets of names cannot drift apart.
 */
#include "ust/UStProcessingInfo.h"

namespace tavo {
namespace ust {

namespace {

// One row per property. Values are text, also for the yes/no ones; "allowPrinting" is "true" for
// ust and "false" for ustDueOxu.
struct Eigenschaft {
  const char* name;
  const char* ust;
  const char* ustDueOxu;
};

// In the order in which the factories set them.
const Eigenschaft kEigenschaften[] = {
    {"verfahren", "BriselErklaerung", "BriselDatenuebernahmeOxu"},
    {"datenArt", "USt", "UStDueOxu"},
    {"allowNonAuthenticatedTransmission", "true", "false"},
    {"allowAuthenticatedTransmission", "true", "true"},
    {"allowPrinting", "true", "false"},
    {"allowFirstPagePrinting", "false", "false"},
    {"forcePrintForSendNoSig", "true", "false"},
    {"transformNutzdaten", "true", "true"},
    {"allowTransportSchluessel", "false", "false"},
};

}  // namespace

void fillUStProperties(qor2::ProcessingInfoService& service) {
  for (const Eigenschaft& e : kEigenschaften) service.setProperty(e.name, e.ust);
}

void fillUStDueOxuProperties(qor2::ProcessingInfoService& service) {
  for (const Eigenschaft& e : kEigenschaften) service.setProperty(e.name, e.ustDueOxu);
}

}  // namespace ust
}  // namespace tavo
