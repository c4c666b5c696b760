// Owning holders of the host objects the plug-in must delete after use, so
// that a step or writer that is left by an exception leaks none of them.
//
//   HostProgress progress(context);     // host factory 4, when offered
//   progress.report(30, 0, n);          // nothing when the host gave none
//
// Thread-safety: one holder, one thread. Ownership: the holder deletes its
// object at the end of its scope.
#pragma once

#include <memory>

#include "host/HostFactories.h"

namespace tavo {
namespace qor2 {

class HostProgress {
 public:
  explicit HostProgress(plugin2::iface::IHostContext* context) {
    if (auto factory = plugin2::iface::getFactory<plugin2::iface::kFactoryProgress>())
      progress_.reset(factory(context));
  }
  void report(int phase, int current, int total) const {
    if (progress_) progress_->report(phase, current, total);
  }
  bool vorhanden() const { return progress_ != nullptr; }

 private:
  std::unique_ptr<plugin2::iface::IProgress> progress_;
};

}  // namespace qor2
}  // namespace tavo
