// PrintUtils: the plug-in's side of one PDF print request: the page
// description (the print template the host's engine interprets), the PDF
// loop over the case's blocks, the descriptor text of a template, and the
// PDF file names: each data block of a case is printed into a file of its
// own, named from the request's PDF name pattern.
//
//   std::string name = PrintUtils::getPdfDateiname(context, "out/a_%t.pdf", "T1", true);  // "out/a_T1.pdf"
//
//   std::string vorlage;
//   PrintUtils::getPageDescription(context, daten, laenge, info, vorlage);
//   print2::ObjectFactory factory;
//   ust::registriereDruckklassen(factory);
//   int rc = PrintUtils::printNutzdatenbloecke(context, tavoCase, job, &factory, parameter,
//                                              vorlage, validator);
//
// The file names live in the framework library, the page description and
// the loop in its print library (comp/tavoqor2/print/PrintUtils.cpp).
// Thread-safety: the host's calling thread; every call builds its own host
// objects and nothing is kept between calls.
// Ownership: nothing passed in is kept or deleted.
#pragma once

#include <cstddef>
#include <string>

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

  // With more than one block the ticket goes into the name: in place of every
  // "%t", or appended with "_" to the base name. The empty text when the
  // host offers no path object, or when the ticket could lead the name out
  // of its folder (a path separator or ".." in it).
  static std::string getPdfDateiname(plugin2::iface::IHostContext* hostContext, const std::string& muster,
                                     const std::string& nutzdatenTicket, bool mehrereBloecke);
};

}  // namespace qor2
}  // namespace tavo
