// ProcessingContext: the three host handles of one processing call, handed by
// reference to every processing step.
//
//   ProcessingContext context(hostContext, hostServices, messageTexts);
//   std::string text = context.getMessageTexts()->getText(30649);
//
// Ownership: none; the handles stay the host's (the host context the
// service's) and must outlive the call. Thread-safety: one call, one thread.
#pragma once

#include "host/IHostContext.h"
#include "host/IHostServices.h"
#include "host/IMessageTexts.h"

namespace tavo {
namespace qor2 {

class ProcessingContext {
 public:
  ProcessingContext(plugin2::iface::IHostContext* hostContext, plugin2::iface::IHostServices* hostServices,
                    plugin2::iface::IMessageTexts* messageTexts)
      : hostContext_(hostContext), hostServices_(hostServices), messageTexts_(messageTexts) {}

  plugin2::iface::IHostContext* getHostContext() const { return hostContext_; }
  plugin2::iface::IHostServices* getHostServices() const { return hostServices_; }
  plugin2::iface::IMessageTexts* getMessageTexts() const { return messageTexts_; }

 private:
  plugin2::iface::IHostContext* hostContext_;
  plugin2::iface::IHostServices* hostServices_;
  plugin2::iface::IMessageTexts* messageTexts_;
};

}  // namespace qor2
}  // namespace tavo
