// The common base of the plug-in's services: it owns the host context that
// the factory export handed over and answers it through the last two
// operations of every service interface.
//
//   class ProcessingInfoService : public BasePluginService<iface::IProcessingInfoService> { ... };
//   auto* s = new ProcessingInfoService(context);   // s owns context
//   delete s;                                       // deletes context
//
// Ownership: the context is deleted with the service.
// Thread-safety: as the derived service; the context pointer never changes.
#pragma once

#include "host/IHostContext.h"

namespace tavo {
namespace qor2 {

template <class Interface>
class BasePluginService : public Interface {
 public:
  explicit BasePluginService(plugin2::iface::IHostContext* context) : context_(context) {}
  ~BasePluginService() override {
    delete context_;
    context_ = nullptr;
  }
  BasePluginService(const BasePluginService&) = delete;
  BasePluginService& operator=(const BasePluginService&) = delete;

  plugin2::iface::IHostContext* getPluginContext() const override { return context_; }
  plugin2::iface::IHostContext* getContext() const override { return context_; }

 private:
  plugin2::iface::IHostContext* context_;
};

}  // namespace qor2
}  // namespace tavo
