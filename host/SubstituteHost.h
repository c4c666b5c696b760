// The configuration of our substitute of the host library: which factories
// getFactoryFuncById offers and what they make. A factory is offered while a
// maker is installed for its id; the maker may still give null, as a host
// factory may. The driver and the tests install makers; nothing in the
// plug-in calls these functions.
//
//   SubstituteHost::setSettings([&](IHostContext*) { return &settings; });
//   SubstituteHost::setProgress([&](IHostContext*) { return new Recorder(log); });
//   ...
//   SubstituteHost::reset();   // no factory offered any more
//
// Thread-safety: makers are installed before the plug-in is called and not
// while it runs; the look-up itself is safe from any thread.
#pragma once

#include <functional>

#include "host/HostFactories.h"

namespace tavo {
namespace plugin2 {
namespace iface {

class SubstituteHost {
 public:
  template <typename T>
  using Maker = std::function<T*(IHostContext*)>;

  static void setSettings(Maker<ISettings> maker);
  static void setFilePath(Maker<IFilePath> maker);
  static void setFileSystemObject(Maker<IFileSystemObject> maker);
  static void setProgress(Maker<IProgress> maker);
  static void setPublicKeyCheck(Maker<IPublicKeyCheck> maker);
  static void setHersteller(Maker<IHersteller> maker);
  static void setLogger(std::function<IHostLogger*()> maker);
  // Takes every maker away: getFactoryFuncById answers null for every id.
  static void reset();
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
