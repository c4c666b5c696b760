// PrintUtils: the plug-in's side of one PDF print request: the page
// description (the print template the host's engine interprets), the PDF
// loop over the case's blocks and the descriptor text of a template.
//
//   std::string vorlage;
//   PrintUtils::getPageDescription(context, daten, laenge, info, vorlage);
//   print2::ObjectFactory factory;
//   ust::registriereDruckklassen(factory);
//   int rc = PrintUtils::printNutzdatenbloecke(context, tavoCase, job, &factory, parameter,
//                                              vorlage, validator);
//
// Thread-safety: the host's calling thread; nothing is kept between calls.
// Ownership: nothing passed in is kept or deleted.
#pragma once

#include <cstddef>
#include <string>

#include "comp/tavoqor2/print/DruckvorlageInformation.h"
#include "host/ICase.h"
#include "host/IHostContext.h"
#include "host/IPrintParameter.h"
#include "host/IServices.h"
#include "rules/engine/IQOValidator.h"

namespace tavo {
namespace print2 {
class ObjectFactory;
}  // namespace print2

namespace qor2 {

class PrintUtils {
 public:
  // The external template of the settings (its text, or the file it names),
  // else the embedded one inflated into `groesse` bytes. True when an
  // external template was taken or the inflation succeeded.
  static bool getPageDescription(plugin2::iface::IHostContext* context, const unsigned char* vorlage,
                                 std::size_t laenge, const DruckvorlageInformation& info,
                                 std::string& seitenbeschreibung);

  // One render call per block, in list order, until the first failure.
  // 0, the host's render code, or 610001001 (no block list, an exception
  // out of the render).
  static int printNutzdatenbloecke(plugin2::iface::IHostContext* context, plugin2::iface::ICase* tavoCase,
                                   plugin2::iface::IPrintJob* job, print2::ObjectFactory* factory,
                                   plugin2::iface::IPrintParameter* druckParameter,
                                   const std::string& seitenbeschreibung,
                                   briselrules_35_0::IQOValidator* validator);

  // dateiname + "*" + label.
  static std::string getDruckvorlageInformation(const DruckvorlageInformation& info);

  // The PDF file name of a block from the request's name pattern and the
  // block's ticket.
  static std::string getPdfDateiname(plugin2::iface::IHostContext* context, const std::string& muster,
                                     const std::string& ticket, bool mehrereBloecke);
};

}  // namespace qor2
}  // namespace tavo
