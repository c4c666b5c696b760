// The chain of steps that processing a VAT case runs: the case-level checks
// (one block only, distinct tickets, writable PDF files), then per block the
// header checks, the tax-office number, the generated rules and the
// enrichment, and last the recipient of the transfer.
//
//   tavo::ust::UStProcessingSteps chain(validator, request.getDatenart());
//   code = chain.process(tavoCase, context, ergebnis);
//
// Built for one processing call; the validator must outlive the chain.
#pragma once

#include <cstdint>
#include <string>

#include "comp/tavoqor2/ProcessingSteps.h"
#include "rules/engine/IQOValidator.h"

namespace tavo {
namespace ust {

// Collected data (more than one block) is not allowed for this data kind.
class NoSammeldatenAllowed : public qor2::IProcessingStep {
 public:
  std::int32_t process(plugin2::iface::ICase& tavoCase, qor2::ProcessingContext& context,
                       qor2::BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "NoSammeldatenAllowed"; }
};

class CheckNutzdatenTickets : public qor2::IProcessingStep {
 public:
  std::int32_t process(plugin2::iface::ICase& tavoCase, qor2::ProcessingContext& context,
                       qor2::BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckNutzdatenTickets"; }
};

// With a PDF wish: every block's PDF file must be writable, or creatable.
class CheckPrintWriteAccess : public qor2::IProcessingStep {
 public:
  std::int32_t process(plugin2::iface::ICase& tavoCase, qor2::ProcessingContext& context,
                       qor2::BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "CheckPrintWriteAccess"; }
};

class UStProcessingSteps : public qor2::IProcessingStep {
 public:
  // Raises std::runtime_error when the validator's meta model lacks a field
  // the chain names.
  UStProcessingSteps(briselrules_35_0::IQOValidator* validator, const std::string& datenart);
  std::int32_t process(plugin2::iface::ICase& tavoCase, qor2::ProcessingContext& context,
                       qor2::BearbeiteVorgangErgebnis& ergebnis) override {
    return steps_.process(tavoCase, context, ergebnis);
  }
  int countStepsOfType(const std::string& typeName) const override {
    return steps_.countStepsOfType(typeName);
  }
  std::string getStepName() const override { return "UStProcessingSteps"; }
  const qor2::ProcessingSteps& getSteps() const { return steps_; }

 private:
  qor2::ProcessingSteps steps_;
};

}  // namespace ust
}  // namespace tavo
