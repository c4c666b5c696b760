// The processing-step framework: the three step interfaces, the composites
// that run a list of steps and combine their codes, the adapter that hands a
// declaration block to a declaration step, and the loop that carries a
// case-level run down to every data block.
//
//   auto bloecke = std::make_shared<NutzdatenProcessingSteps>();
//   bloecke->addStep(std::make_shared<ErklProcessingStepAdapter>(pruefung));
//   ProcessingSteps kette("USt");
//   kette.addStep(std::make_shared<LoopNutzdaten>(bloecke));
//   std::int32_t code = kette.process(tavoCase, context, ergebnis);
//
// A run goes on while the combined code is continuable (0, 610001002,
// 610001003) and stops after the first step that makes it otherwise.
// countStepsOfType counts steps by a portable name of our own (getStepName,
// the unqualified class name), not by the compiler's type name.
//
// Ownership: steps are shared; the case, request, block, context and result
// stay the caller's. Nothing here catches exceptions: they leave the run.
// Thread-safety: one run, one thread; steps keep no state between calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comp/tavoqor2/BearbeiteVorgangErgebnis.h"
#include "comp/tavoqor2/PluginLogger.h"
#include "comp/tavoqor2/ProcessingContext.h"
#include "comp/tavoqor2/QORDaten.h"
#include "comp/tavoqor2/QORErklDaten.h"
#include "host/ICase.h"

namespace tavo {
namespace qor2 {

// The common part of the three interfaces: the step's name and its count.
class ProcessingStepBase {
 public:
  virtual ~ProcessingStepBase() = default;
  // 1 when the name is this step's, 0 otherwise; composites and adapters
  // sum over the steps they hold.
  virtual int countStepsOfType(const std::string& typeName) const {
    return typeName == getStepName() ? 1 : 0;
  }
  virtual std::string getStepName() const = 0;
};

// A step over the whole case.
class IProcessingStep : public ProcessingStepBase {
 public:
  virtual std::int32_t process(plugin2::iface::ICase& tavoCase, ProcessingContext& context,
                               BearbeiteVorgangErgebnis& ergebnis) = 0;
};

// A step over one data block.
class INutzdatenProcessingStep : public ProcessingStepBase {
 public:
  virtual std::int32_t process(plugin2::iface::IRequest& request, QORDaten& daten, ProcessingContext& context,
                               BearbeiteVorgangErgebnis& ergebnis) = 0;
};

// A step over one data block in its declaration form.
class IErklProcessingStep : public ProcessingStepBase {
 public:
  virtual std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten,
                               ProcessingContext& context, BearbeiteVorgangErgebnis& ergebnis) = 0;
};

// Runs its steps in insertion order and combines their codes. With an empty
// name the begin and end lines are left out.
template <typename Step>
class Composite : public Step {
 public:
  explicit Composite(std::string name)
      : name_(std::move(name)),
        beginn_(name_.empty() ? std::string() : "Beginne Verarbeitung von " + name_),
        ende_(name_.empty() ? std::string() : "Beende Verarbeitung von " + name_) {}

  void addStep(std::shared_ptr<Step> step) { steps_.push_back(std::move(step)); }
  const std::string& getName() const { return name_; }
  const std::vector<std::shared_ptr<Step>>& getSteps() const { return steps_; }

  int countStepsOfType(const std::string& typeName) const override {
    int anzahl = 0;
    for (const auto& step : steps_) anzahl += step->countStepsOfType(typeName);
    return anzahl;
  }

 protected:
  template <typename... Args>
  std::int32_t runSteps(Args&... args) {
    if (!name_.empty()) logPlugin(kLogDebug, beginn_);
    std::int32_t code = 0;
    for (const auto& step : steps_) {
      code = combineResultCodes(code, step->process(args...));
      if (!isContinuable(code)) break;
    }
    if (!name_.empty()) logPlugin(kLogDebug, ende_);
    return code;
  }

 private:
  std::string name_;
  // The begin and end lines, built once.
  std::string beginn_;
  std::string ende_;
  std::vector<std::shared_ptr<Step>> steps_;
};

class ProcessingSteps : public Composite<IProcessingStep> {
 public:
  explicit ProcessingSteps(std::string name) : Composite(std::move(name)) {}
  std::int32_t process(plugin2::iface::ICase& tavoCase, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override {
    return runSteps(tavoCase, context, ergebnis);
  }
  std::string getStepName() const override { return "ProcessingSteps"; }
};

class ErklProcessingSteps : public Composite<IErklProcessingStep> {
 public:
  explicit ErklProcessingSteps(std::string name) : Composite(std::move(name)) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override {
    return runSteps(request, daten, context, ergebnis);
  }
  std::string getStepName() const override { return "ErklProcessingSteps"; }
};

class NutzdatenProcessingSteps : public Composite<INutzdatenProcessingStep> {
 public:
  NutzdatenProcessingSteps() : Composite(std::string()) {}
  explicit NutzdatenProcessingSteps(std::string name) : Composite(std::move(name)) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override {
    return runSteps(request, daten, context, ergebnis);
  }
  std::string getStepName() const override { return "NutzdatenProcessingSteps"; }
};

// Hands a block that is a QORErklDaten to its declaration step; any other
// block gives 610001017.
class ErklProcessingStepAdapter : public INutzdatenProcessingStep {
 public:
  explicit ErklProcessingStepAdapter(std::shared_ptr<IErklProcessingStep> step) : step_(std::move(step)) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  int countStepsOfType(const std::string& typeName) const override;
  std::string getStepName() const override { return "ErklProcessingStepAdapter"; }

 private:
  std::shared_ptr<IErklProcessingStep> step_;
};

// Runs its block step on every block of the case, in list order, reporting
// progress (phase 30) to the host.
class LoopNutzdaten : public IProcessingStep {
 public:
  explicit LoopNutzdaten(std::shared_ptr<INutzdatenProcessingStep> step) : step_(std::move(step)) {}
  std::int32_t process(plugin2::iface::ICase& tavoCase, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  int countStepsOfType(const std::string& typeName) const override;
  std::string getStepName() const override { return "LoopNutzdaten"; }

 private:
  std::shared_ptr<INutzdatenProcessingStep> step_;
};

}  // namespace qor2
}  // namespace tavo
