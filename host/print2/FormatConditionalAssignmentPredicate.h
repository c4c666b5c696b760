// FormatConditionalAssignmentPredicate: a condition of the print template
// ("bedingung auswerten"): the engine fills its parameters from the
// element's attributes and asks evaluate while it chooses a layout.
//
//   std::string negiert;
//   if (getParameter("negiert", negiert)) ...
//
// Thread-safety: the rendering thread only.
// Ownership: created by the engine through the ObjectFactory.
#pragma once

#include <map>
#include <string>

#include "host/print2/BaseObject.h"
#include "host/print2/FormatState.h"

namespace tavo {
namespace print2 {
namespace formatting {
namespace finder {

class FormatConditionalAssignmentPredicate : public BaseObject {
 public:
  virtual bool evaluate(FormatState& state, void* kontext) = 0;
  // True when the parameter is set (out is left alone otherwise).
  virtual bool getParameter(const std::string& name, std::string& out) const;
  virtual void setParameters(std::map<std::string, std::string> parameters);

 private:
  std::map<std::string, std::string> parameters_;
};

}  // namespace finder
}  // namespace formatting
}  // namespace print2
}  // namespace tavo
