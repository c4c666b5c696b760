// PrintUtils: the plug-in's side of one PDF print request: the page
// description (the print template the host's engine interprets), the PDF
// loop over the case's blocks and the descriptor text of a template. The
// PDF file name of a block belongs to the framework library
// (comp/tavoqor2/PdfDateiname.h), in the same namespace.
//
//   std::string vorlage;
//   PrintUtils::getPageDescription(context, daten, laenge, info, vorlage);
//   print2::ObjectFactory factory;
//   ust::registriereDruckklassen(factory);
//   int rc = PrintUtils::printNutzdatenbloecke(context, tavoCase, job, &factory, parameter,
//                                              vorlage, validator);
//
// Thread-safety: the host's calling thread; every call builds its own host
// objects and nothing is kept between calls.
// Ownership: nothing passed in is kept or deleted.
#pragma once

#include <cstddef>
#include <string>

#include "comp/tavoqor2/PdfDateiname.h"
#include "host/ICase.h"
#include "host/IHostContext.h"
#include "host/IPrintParameter.h"
#include "host/IServices.h"

namespace briselrules_35_0 {
class IQOValidator;
}  // namespace briselrules_35_0

namespace tavo {
namespace print2 {
class ObjectFactory;
}  // namespace print2

namespace qor2 {

struct DruckvorlageInformation;

namespace PrintUtils {

// The external template of the settings (its text, or the file it names),
// else the embedded one inflated into `groesse` bytes. True when an
// external template was taken or the inflation succeeded.
bool getPageDescription(plugin2::iface::IHostContext* context, const unsigned char* vorlage,
                        std::size_t laenge, const DruckvorlageInformation& info,
                        std::string& seitenbeschreibung);

// One render call per block, in list order, until the first failure.
// 0, the host's render code, or 610001001 (no block list, an exception
// out of the render).
int printNutzdatenbloecke(plugin2::iface::IHostContext* context, plugin2::iface::ICase* tavoCase,
                          plugin2::iface::IPrintJob* job, print2::ObjectFactory* factory,
                          plugin2::iface::IPrintParameter* druckParameter,
                          const std::string& seitenbeschreibung, briselrules_35_0::IQOValidator* validator);

// dateiname + "*" + label.
std::string getDruckvorlageInformation(const DruckvorlageInformation& info);

}  // namespace PrintUtils
}  // namespace qor2
}  // namespace tavo
