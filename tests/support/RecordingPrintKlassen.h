// Print classes for tests of the engine's rendering that record every call
// in a shared list, in order, and a factory registration that hands each of
// them the list.
//
//   std::vector<std::string> aufrufe;
//   ObjectFactory factory;
//   registriereAufzeichnendeKlassen(factory, aufrufe);
//   // the template names "TestAttendant", "TestBedingung", "TestFixierung", "TestKasten"
#pragma once

#include <list>
#include <string>
#include <vector>

#include "host/print2/DataSetServiceTavoDataImpl.h"
#include "host/print2/FormatConditionalAssignmentPredicate.h"
#include "host/print2/FormatFixationExternalClass.h"
#include "host/print2/IteratorAttendant.h"
#include "host/print2/ObjectFactory.h"
#include "host/print2/XMLHaruBasePlaceable.h"

namespace ust_test {

namespace print2 = tavo::print2;

using Aufrufe = std::vector<std::string>;

// Records each hook with the component's name.
class AufzeichnenderAttendant : public print2::IteratorAttendant {
 public:
  explicit AufzeichnenderAttendant(Aufrufe& aufrufe) : aufrufe_(aufrufe) {}
  void beginIteration(print2::FormatState&, void*) override { rufe("beginIteration"); }
  void endIteration(print2::FormatState&, void*) override { rufe("endIteration"); }
  void beginBlock(print2::FormatState&, void*) override { rufe("beginBlock"); }
  void endBlock(print2::FormatState&, void*) override { rufe("endBlock"); }
  void beginField(print2::FormatState&, void*, print2::BaseIntrusivePtr<print2::DataField> f) override {
    // The field's value becomes part of the text, so f must point to a field here and in endField.
    rufe("beginField " + f->getWert());
  }
  void endField(print2::FormatState&, void*, print2::BaseIntrusivePtr<print2::DataField> f) override {
    rufe("endField " + f->getWert());
  }
  void beginVordruck(print2::FormatState&, print2::FormatTemplateInstanceAbstract* i, int nr) override {
    // The template's name is recorded at the beginning only; endVordruck records the number alone,
    // so the two are matched by nr.
    rufe("beginVordruck " + i->getTemplate()->getName() + " " + std::to_string(nr));
  }
  void endVordruck(print2::FormatState&, print2::FormatTemplateInstanceAbstract*, int nr) override {
    rufe("endVordruck " + std::to_string(nr));
  }
  void beginUntersachbereich(print2::FormatState&, void*, int usb) override {
    rufe("beginUntersachbereich " + std::to_string(usb));
  }
  void endUntersachbereich(print2::FormatState&, void*, int usb) override {
    rufe("endUntersachbereich " + std::to_string(usb));
  }
  void beginMziBereich(print2::FormatState&, void*, int mzi) override {
    rufe("beginMziBereich " + std::to_string(mzi));
  }
  void endMziBereich(print2::FormatState&, void*, int mzi) override {
    rufe("endMziBereich " + std::to_string(mzi));
  }

 private:
  // Puts the component's name in front of the hook, with the parameter "p" in parentheses if it is
  // not empty: a component "kopf" with p = "x" gives "kopf(x) beginBlock", with an empty p "kopf
  // beginBlock". This tells several attendants in one list apart.
  void rufe(const std::string& hook) {
    std::string parameter;
    getParameters().getStringVariable("p", parameter);
    aufrufe_.push_back(getName() + (parameter.empty() ? "" : "(" + parameter + ")") + " " + hook);
  }
  Aufrufe& aufrufe_;
};

// True when the current item's value is the parameter "wert".
class AufzeichnendeBedingung : public print2::formatting::finder::FormatConditionalAssignmentPredicate {
 public:
  explicit AufzeichnendeBedingung(Aufrufe& aufrufe) : aufrufe_(aufrufe) {}
  bool evaluate(print2::FormatState& state, void*) override {
    std::string wert;
    getParameter("wert", wert);
    // Recorded before the service is looked up, so the call appears in the list even if there is
    // no service or no current item.
    aufrufe_.push_back("TestBedingung " + wert);
    auto service = print2::dynamicPtrCast<print2::DataSetServiceTavoDataImpl>(
        state.getService(print2::DataSetServiceTavoDataImpl::getDataSetServiceName()));
    // The order of the checks matters: the item is asked for only if the service was found, and
    // its value only if there is an item. If either is missing the condition is false.
    return service && service->getCurrentDataItem() && service->getCurrentDataItem()->getWert() == wert;
  }

 private:
  Aufrufe& aufrufe_;
};

// Records its arguments and variables, exports "export.a" and
// "export.nicht.gelistet", and writes "fixierung.global" into scope 1.
class AufzeichnendeFixierung : public print2::FormatFixationExternalClass {
 public:
  explicit AufzeichnendeFixierung(Aufrufe& aufrufe) : aufrufe_(aufrufe) {}
  void evaluate(print2::FormatState& state, std::list<std::string> argumente,
                print2::SimplyTypedMap& fixierung, print2::SimplyTypedMap& export_) override {
    // Arguments come first, then the variables as name=value in the order getEntries yields them:
    // the arguments "a" and "b" with x = "1" give "TestFixierung evaluate a b x=1".
    std::string text = "TestFixierung evaluate";
    for (const std::string& a : argumente) text += " " + a;
    for (const auto& [name, wert] : fixierung.getEntries()) text += " " + name + "=" + wert.getString();
    aufrufe_.push_back(text);
    export_.setStringVariable("export.a", "A");
    export_.setIntVariable("export.nicht.gelistet", 7);
    print2::BaseIntrusivePtr<print2::FormatStateVariables> global;
    // The global variable is written only if getVariables delivers scope 1; otherwise this step is
    // skipped and the exports above still stand.
    if (getVariables(state, 1, global)) global->setStringVariable("fixierung.global", "ja");
  }
  void finalize(print2::FormatState&) override { aufrufe_.push_back("TestFixierung finalize"); }

 private:
  Aufrufe& aufrufe_;
};

// Renders one text of its attribute "text".
class AufzeichnenderKasten : public print2::output::pdf::XMLHaruBasePlaceable {
 public:
  explicit AufzeichnenderKasten(Aufrufe& aufrufe) : aufrufe_(aufrufe) {
    // Called in the body because the addresses of text_ and textGesetzt_ are passed: the base is
    // constructed before these members, while here both exist.
    addAttributeParameter("text", kText, &text_, &textGesetzt_);
  }
  void render(print2::HaruAusgabe&, print2::DruckContainer& container, void*) override {
    aufrufe_.push_back("TestKasten render");
    // Only the position from getXpos and text_ vary; the other arguments are constants, so a test
    // controls the result through these two.
    container.add(new print2::DruckText(static_cast<float>(getXpos()), 0, text_, 8, 1, false, false, false, 0,
                                        false, 0, 0, print2::DruckPosition(), 0, 0),
                  true);
  }

 private:
  Aufrufe& aufrufe_;
  std::string text_;
  bool textGesetzt_ = false;
};

// Bridges the factory, which creates objects without arguments, and the recording classes, whose
// constructors need the list: the allocator keeps the reference and passes it on. T needs a
// constructor taking Aufrufe& and must derive from print2::BaseObject.
template <class T>
class ListenAllokator : public print2::ObjectAllocatorBase {
 public:
  explicit ListenAllokator(Aufrufe& aufrufe) : aufrufe_(aufrufe) {}
  // Each call returns a new object, but all of them write to the same list.
  print2::BaseObject* createInstance() override { return new T(aufrufe_); }

 private:
  Aufrufe& aufrufe_;
};

// All four allocators are bound to one list, so the calls of different classes appear in the order
// in which they happened, for example a condition before the box rendered after it. Only
// references are kept: aufrufe must live as long as the factory can create objects and as long as
// those objects are called.
inline void registriereAufzeichnendeKlassen(print2::ObjectFactory& factory, Aufrufe& aufrufe) {
  factory.registerAllocator("TestAttendant", new ListenAllokator<AufzeichnenderAttendant>(aufrufe));
  factory.registerAllocator("TestBedingung", new ListenAllokator<AufzeichnendeBedingung>(aufrufe));
  factory.registerAllocator("TestFixierung", new ListenAllokator<AufzeichnendeFixierung>(aufrufe));
  factory.registerAllocator("TestKasten", new ListenAllokator<AufzeichnenderKasten>(aufrufe));
}

}  // namespace ust_test
