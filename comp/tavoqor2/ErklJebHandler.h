// ErklJebHandler: the handler of the JEB form: fields as Feld elements with
// the attributes nr, lfdNr, index, wert and an optional alias, inside or
// outside a Usb element that gives their Untersachbereich.
//
// See ErklHandler for use, thread-safety and ownership.
#pragma once

#include "comp/tavoqor2/ErklHandler.h"

namespace tavo {
namespace qor2 {

class ErklJebHandler : public ErklHandler {
 public:
  using ErklHandler::ErklHandler;
  ~ErklJebHandler() override = default;

  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;

 protected:
  bool handleVorsatz(const xercesc::Attributes& attrs) override;
  bool handleFeldElemente(const xercesc::Attributes& attrs) override;
  void readFeldAttribute(const xercesc::Attributes& attrs) override;
  void storeVorsatzWert(const std::string& wert) override;
};

}  // namespace qor2
}  // namespace tavo
