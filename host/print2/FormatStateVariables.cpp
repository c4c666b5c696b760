/*
 * Holds the variables of one context and reads through a chain of parent stores. The typed getters
 * share one lookup that starts in the own store and moves outwards, while the setters write to the
 * own store alone. An inner context can therefore hide an outer variable without changing it.
 */
#include "host/print2/FormatStateVariables.h"

namespace tavo {
namespace print2 {

FormatStateVariables::FormatStateVariables(int contextId, BaseIntrusivePtr<FormatStateVariables> parent)
    : contextId_(contextId), parent_(std::move(parent)) {}

// The returned pointer refers to an entry inside one of the stores, so it is meant for immediate
// use and not for keeping.
const TypedValue* FormatStateVariables::find(const std::string& name) const {
  for (const FormatStateVariables* store = this; store != nullptr; store = store->parent_.get()) {
    if (const TypedValue* v = store->own_.findEntry(name)) return v;
  }
  return nullptr;
}

bool FormatStateVariables::getStringVariable(const std::string& name, std::string& out) const {
  const TypedValue* v = find(name);
  // The nearest entry decides: if it cannot be read as the wanted type, the result is false, even
  // when a parent holds a fitting value under the same name.
  return v != nullptr && v->get(out);
}

bool FormatStateVariables::getIntVariable(const std::string& name, int& out) const {
  const TypedValue* v = find(name);
  return v != nullptr && v->get(out);
}

bool FormatStateVariables::getUnsignedVariable(const std::string& name, unsigned int& out) const {
  const TypedValue* v = find(name);
  return v != nullptr && v->get(out);
}

bool FormatStateVariables::hasVariable(const std::string& name) const { return find(name) != nullptr; }

// With "a" set to "1" in the parent, setting "2" here makes this store read "2" while the parent
// still reads "1".
void FormatStateVariables::setStringVariable(const std::string& name, const std::string& value) {
  own_.setStringVariable(name, value);
}

void FormatStateVariables::setIntVariable(const std::string& name, int value) {
  own_.setIntVariable(name, value);
}

void FormatStateVariables::setUnsignedVariable(const std::string& name, unsigned int value) {
  own_.setUnsignedVariable(name, value);
}

// Prints the own entries only; inherited variables need a dump of the parent.
void FormatStateVariables::dump(std::ostream& out) const {
  out << "context " << contextId_ << '\n';
  own_.dump(out);
}

}  // namespace print2
}  // namespace tavo
