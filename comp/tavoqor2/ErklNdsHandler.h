// ErklNdsHandler: the handler of the NDS form: fields as Feld elements inside
// Vordruck elements (which give the lfdNr), with the attributes nr, index,
// wert and format and at most one Kz child that gives the Untersachbereich.
//
// See ErklHandler for use, thread-safety and ownership.
#pragma once

#include "comp/tavoqor2/ErklHandler.h"

namespace tavo {
namespace qor2 {

class ErklNdsHandler : public ErklHandler {
 public:
  using ErklHandler::ErklHandler;
  ~ErklNdsHandler() override = default;

  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;

 protected:
  bool handleVorsatz(const xercesc::Attributes& attrs) override;
  bool handleFeldElemente(const xercesc::Attributes& attrs) override;
  void readFeldAttribute(const xercesc::Attributes& attrs) override;
  void storeVorsatzWert(const std::string& wert) override;
  virtual void readVordruckAttribute(const xercesc::Attributes& attrs);
  virtual void readKzAttribute(const xercesc::Attributes& attrs);

 private:
  ElementState vordruck_{Name::Vordruck};
  ElementState kz_{Name::Kz};
};

}  // namespace qor2
}  // namespace tavo
