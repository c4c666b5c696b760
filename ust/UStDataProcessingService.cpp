/*
 * Carries out the host's calls on a case by handing each to a helper built for that call: a
 * reader, a writer, a chain of steps or the print utilities. What these share is the validator,
 * whose meta data describes the fields for reading and writing, and whose rules the chain and the
 * printing use. bearbeiteVorgang takes earlier results in through its text parameter and gives the
 * new ones back the same way. The template and its descriptor matter only to print.
 */
#include "ust/UStDataProcessingService.h"

#include <map>

#include "comp/tavoqor2/BearbeiteVorgangErgebnis.h"
#include "comp/tavoqor2/ErgebnisXml.h"
#include "comp/tavoqor2/ErklSteuerWriter.h"
#include "comp/tavoqor2/ErklaerungssteuerReader.h"
#include "comp/tavoqor2/ProcessingContext.h"
#include "comp/tavoqor2/ResultCodes.h"
#include "comp/tavoqor2/print/PrintUtils.h"
#include "host/print2/ObjectFactory.h"
#include "ust/UStProcessingSteps.h"
#include "ust/print/Druckklassen.h"

namespace tavo {
namespace ust {

namespace iface = plugin2::iface;

namespace {
// The descriptor of a service without template.
const qor2::DruckvorlageInformation kKeineVorlage{"", "", "", "", 0};
}  // namespace

// A null info is replaced by the empty descriptor, so print and getDruckvorlageInformation can
// dereference info_ without a check. The validator has no such fallback and must not be null.
UStDataProcessingService::UStDataProcessingService(iface::IHostContext* context,
                                                   briselrules_35_0::IQOValidator* validator,
                                                   const unsigned char* vorlage, std::int32_t vorlageGroesse,
                                                   const qor2::DruckvorlageInformation* info)
    : BasePluginService(context),
      validator_(validator),
      vorlage_(vorlage),
      vorlageGroesse_(vorlageGroesse),
      info_(info != nullptr ? info : &kKeineVorlage) {}

int UStDataProcessingService::readJeb(iface::ICase* tavoCase, void*) {
  qor2::ErklaerungssteuerReader reader(getContext());
  return reader.readJeb(tavoCase, validator_->getMetaDaten());
}

int UStDataProcessingService::readNds(iface::ICase* tavoCase, void*) {
  qor2::ErklaerungssteuerReader reader(getContext());
  return reader.readNds(tavoCase, validator_->getMetaDaten());
}

int UStDataProcessingService::writeNds(iface::ICase* tavoCase, void*, void*) {
  const qor2::ErklSteuerWriter::Optionen optionen{{"Vorsatzdat", ""}};
  qor2::ErklSteuerWriter writer;
  return writer.writeNds(getContext(), tavoCase, validator_->getMetaDaten(), optionen);
}

int UStDataProcessingService::bearbeiteVorgang(iface::ICase* tavoCase, iface::IHostServices* services,
                                               iface::IMessageTexts* texte, std::string& ergebnis) {
  // The case must carry a request: its data kind names the chain and decides which recipient steps
  // it gets, and the result document is written from it.
  iface::IRequest* request = tavoCase->getRequest();
  UStProcessingSteps steps(validator_, request->getDatenart());
  qor2::ProcessingContext context(getContext(), services, texte);
  // Earlier results are read before the chain runs, so the steps work on the same object and new
  // messages join the old ones.
  qor2::BearbeiteVorgangErgebnis erg = qor2::readErgebnisXml(ergebnis);
  const int code = steps.process(*tavoCase, context, erg);
  // After a code that is not continuable the caller's text is left alone, and what the steps put
  // into erg is dropped.
  if (qor2::isContinuable(code)) ergebnis = qor2::writeErgebnisXml(getContext(), *request, erg);
  return code;
}

int UStDataProcessingService::print(iface::ICase* tavoCase, iface::IPrintParameter* parameter,
                                    iface::IPrintJob* job) {
  std::string seitenbeschreibung;
  // Without a usable template the page description stays empty and the
  // host's print job reports what it makes of that.
  qor2::PrintUtils::getPageDescription(getContext(), vorlage_, static_cast<std::size_t>(vorlageGroesse_),
                                       *info_, seitenbeschreibung);
  // The factory must know the print classes before printing starts. It lives on the stack, which
  // is enough because printNutzdatenbloecke uses it only during this call.
  print2::ObjectFactory factory;
  registriereDruckklassen(factory);
  return qor2::PrintUtils::printNutzdatenbloecke(getContext(), tavoCase, job, &factory, parameter,
                                                 seitenbeschreibung, validator_);
}

}  // namespace ust
}  // namespace tavo
