// XMLConfigComponent: a component configured from the print template's
// "konfiguration": its name, a number the engine keeps, and the parameter
// map of its template element.
//
//   component.setParameters(parameter);
//   std::string modus;
//   component.getParameters().getStringVariable("exportModus", modus);
//
// Thread-safety: none. Ownership: the parameters are a copy.
#pragma once

#include <string>

#include "host/print2/BaseObject.h"
#include "host/print2/SimplyTypedMap.h"

namespace tavo {
namespace print2 {

class XMLConfigComponent : public BaseObject {
 public:
  virtual const std::string& getName() const { return name_; }
  virtual int getId() const { return id_; }
  virtual void setName(const std::string& name) { name_ = name; }
  virtual void setParameters(const SimplyTypedMap& parameters) { parameters_ = parameters; }
  // An empty map when the template gave none.
  virtual const SimplyTypedMap& getParameters() const { return parameters_; }
  virtual void setId(int id) { id_ = id; }

 private:
  std::string name_;
  int id_ = 0;
  SimplyTypedMap parameters_;
};

}  // namespace print2
}  // namespace tavo
