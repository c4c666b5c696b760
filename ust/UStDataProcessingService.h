// The data-processing service of the VAT return: reads a case (JEB or NDS),
// runs the processing chain over it, writes it back as NDS and prints it.
// One instance per data kind, created by the plug-in's factory exports.
//
//   auto* s = new UStDataProcessingService(context, &validator, vorlage, laenge, &info);
//   int rc = s->readJeb(&tavoCase, nullptr);
//   rc = s->bearbeiteVorgang(&tavoCase, &services, &texte, ergebnis);
//   delete s;   // deletes context
//
// Ownership: owns the host context; the validator, the template bytes and
// the descriptor are process-wide constants it only points to.
// Thread-safety: keeps no state between calls; every call builds its own
// reader, writer or chain on the stack.
#pragma once

#include <cstdint>
#include <string>

#include "comp/tavoqor2/BasePluginService.h"
#include "comp/tavoqor2/print/DruckvorlageInformation.h"
#include "host/IServices.h"
#include "rules/engine/IQOValidator.h"

namespace tavo {
namespace ust {

class UStDataProcessingService
    : public qor2::BasePluginService<plugin2::iface::IBriselDataProcessingService> {
 public:
  // `vorlage` is the stored template (null with size 0 for a data kind
  // without print template), `info` its descriptor.
  UStDataProcessingService(plugin2::iface::IHostContext* context, briselrules_35_0::IQOValidator* validator,
                           const unsigned char* vorlage, std::int32_t vorlageGroesse,
                           const qor2::DruckvorlageInformation* info);

  int readJeb(plugin2::iface::ICase* tavoCase, void* unbenutzt) override;
  int readNds(plugin2::iface::ICase* tavoCase, void* unbenutzt) override;
  int writeNds(plugin2::iface::ICase* tavoCase, void* unbenutzt1, void* unbenutzt2) override;
  // Runs the chain over the case; the errors and hints of an earlier call
  // come in through `ergebnis`, which holds the new result document when the
  // code is continuable and stays as it came otherwise. XmlError when the
  // incoming text is not a result document.
  int bearbeiteVorgang(plugin2::iface::ICase* tavoCase, plugin2::iface::IHostServices* services,
                       plugin2::iface::IMessageTexts* texte, std::string& ergebnis) override;
  int print(plugin2::iface::ICase* tavoCase, plugin2::iface::IPrintParameter* parameter,
            plugin2::iface::IPrintJob* job) override;

  const unsigned char* getVorlage() const { return vorlage_; }
  std::int32_t getVorlageGroesse() const { return vorlageGroesse_; }
  const qor2::DruckvorlageInformation& getDruckvorlageInformation() const { return *info_; }

 private:
  briselrules_35_0::IQOValidator* validator_;
  const unsigned char* vorlage_;
  std::int32_t vorlageGroesse_;
  const qor2::DruckvorlageInformation* info_;
};

}  // namespace ust
}  // namespace tavo
