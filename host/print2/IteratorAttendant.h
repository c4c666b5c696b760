// IteratorAttendant: a component the print engine calls back at the start
// and end of each unit of the run data (iteration, block, field, form,
// Untersachbereich, MZI area and five layout sections). Every hook does
// nothing by default; attendants override what they need.
//
//   class Zaehler : public IteratorAttendant {
//     void beginField(FormatState& s, void* x, BaseIntrusivePtr<DataField> f) override { ++n; }
//   };
//
// Thread-safety: the rendering thread only.
// Ownership: created by the engine through the ObjectFactory.
#pragma once

#include <cstdint>
#include <string>

#include "host/print2/BaseObject.h"
#include "host/print2/DataField.h"
#include "host/print2/FormatState.h"
#include "host/print2/FormatTemplate.h"
#include "host/print2/XMLConfigComponent.h"

namespace tavo {
namespace print2 {

class IteratorAttendant : public XMLConfigComponent {
 public:
  using Wort = std::intptr_t;

  virtual void beginIteration(FormatState&, void*) {}
  virtual void endIteration(FormatState&, void*) {}
  virtual void beginBlock(FormatState&, void*) {}
  virtual void endBlock(FormatState&, void*) {}
  virtual void beginField(FormatState&, void*, BaseIntrusivePtr<DataField>) {}
  virtual void endField(FormatState&, void*, BaseIntrusivePtr<DataField>) {}
  virtual void beginAbschnittA(Wort, Wort) {}
  virtual void endAbschnittA(Wort, Wort) {}
  virtual void beginAbschnittB(Wort, Wort) {}
  virtual void endAbschnittB(Wort, Wort) {}
  virtual void beginVordruck(FormatState&, FormatTemplateInstanceAbstract*, int) {}
  virtual void endVordruck(FormatState&, FormatTemplateInstanceAbstract*, int) {}
  virtual void beginUntersachbereich(FormatState&, void*, int) {}
  virtual void endUntersachbereich(FormatState&, void*, int) {}
  virtual void beginMziBereich(FormatState&, void*, int) {}
  virtual void endMziBereich(FormatState&, void*, int) {}
  virtual void beginAbschnittC(Wort, Wort, Wort, Wort, std::string, Wort, std::string) {}
  virtual void endAbschnittC(Wort, Wort, Wort, Wort, std::string, Wort, std::string) {}
  virtual void beginAbschnittD(Wort, Wort) {}
  virtual void endAbschnittD(Wort, Wort) {}
  virtual void beginAbschnittE(Wort, Wort) {}
  virtual void endAbschnittE(Wort, Wort) {}
};

}  // namespace print2
}  // namespace tavo
