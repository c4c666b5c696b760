// The enrichment steps: what the plug-in derives itself and adds to a case
// (the tax-office number as a field value, the generated Telenummer, the
// Ordnungsbegriff of a declaration that applies for a new tax number, and the
// recipient of the transfer on the host's request).
//
//   ErklProcessingSteps anreicherung("Anreicherungen für die USt");
//   anreicherung.addStep(std::make_shared<AnreichernTeleNummer>(false));
//
// The steps keep no state between calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "comp/tavoqor2/ProcessingSteps.h"
#include "comp/tavoqor2/QORIdentifier.h"

namespace tavo {
namespace qor2 {

// Reads one header text of a block.
using DatenTextZugriff = const std::string& (QORDaten::*)() const;

class AnreichernContent : public INutzdatenProcessingStep {
 public:
  AnreichernContent(DatenTextZugriff quelle, QORIdentifier ziel) : quelle_(quelle), ziel_(std::move(ziel)) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "AnreichernContent"; }

 private:
  DatenTextZugriff quelle_;
  QORIdentifier ziel_;
};

class AnreichernTeleNummer : public IErklProcessingStep {
 public:
  // Without a seed every call draws from a freshly seeded generator; a seed
  // makes the draw repeatable.
  explicit AnreichernTeleNummer(bool schreibeVorsatzelement, std::optional<std::uint32_t> seed = std::nullopt)
      : schreibeVorsatzelement_(schreibeVorsatzelement), seed_(seed) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "AnreichernTeleNummer"; }

 private:
  bool schreibeVorsatzelement_;
  std::optional<std::uint32_t> seed_;
};

class IOrdnungsbegriff {
 public:
  virtual ~IOrdnungsbegriff() = default;
  virtual std::string createOrdnungsbegriff(plugin2::iface::IRequest& request, QORErklDaten& daten,
                                            ProcessingContext& context) = 0;
};

class AnreichernOrdnungsbegriff : public IErklProcessingStep {
 public:
  AnreichernOrdnungsbegriff(std::shared_ptr<IOrdnungsbegriff> builder, bool schreibeVorsatzelement)
      : builder_(std::move(builder)), schreibeVorsatzelement_(schreibeVorsatzelement) {}
  std::int32_t process(plugin2::iface::IRequest& request, QORErklDaten& daten, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "AnreichernOrdnungsbegriff"; }

 private:
  std::shared_ptr<IOrdnungsbegriff> builder_;
  bool schreibeVorsatzelement_;
};

class AnreichernEmpfaenger : public IProcessingStep {
 public:
  std::int32_t process(plugin2::iface::ICase& tavoCase, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "AnreichernEmpfaenger"; }
};

class AnreichernControlData : public IProcessingStep {
 public:
  using Setter = std::function<void(plugin2::iface::IRequest&, const std::string&)>;
  AnreichernControlData(Setter setter, std::string text)
      : setter_(std::move(setter)), text_(std::move(text)) {}
  std::int32_t process(plugin2::iface::ICase& tavoCase, ProcessingContext& context,
                       BearbeiteVorgangErgebnis& ergebnis) override;
  std::string getStepName() const override { return "AnreichernControlData"; }

 private:
  Setter setter_;
  std::string text_;
};

}  // namespace qor2
}  // namespace tavo
