// IHostContext: the host's handle of one service. The host creates one per
// service and hands it to the plug-in's factory export; the service owns it
// and deletes it with itself. The plug-in passes it back unchanged to every
// host factory (settings, progress, file system, ...).
//
// Thread-safety: used by the thread that calls the service.
#pragma once

namespace tavo {
namespace plugin2 {
namespace iface {

class IHostContext {
 public:
  virtual ~IHostContext() = default;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
