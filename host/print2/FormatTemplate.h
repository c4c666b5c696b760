// FormatTemplate and FormatTemplateInstanceAbstract: a form template of the
// print template and one instance of it being filled (one printed form).
//
//   const std::string& name = instance->getTemplate()->getName();
//
// Thread-safety: none. Ownership: an instance does not own its template.
#pragma once

#include <string>

#include "host/print2/BaseObject.h"

namespace tavo {
namespace print2 {

class FormatTemplate : public BaseObject {
 public:
  explicit FormatTemplate(std::string name) : name_(std::move(name)) {}
  const std::string& getName() const { return name_; }

 private:
  std::string name_;
};

class FormatTemplateInstanceAbstract : public BaseObject {
 public:
  explicit FormatTemplateInstanceAbstract(const FormatTemplate* vorlage) : template_(vorlage) {}
  const FormatTemplate* getTemplate() const { return template_; }

 private:
  const FormatTemplate* template_;
};

}  // namespace print2
}  // namespace tavo
