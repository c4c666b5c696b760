// IProgress: the host's progress reporter. Phase 10 reading a case, 20
// writing the NDS, 30 processing the blocks.
//
// Ownership: created by host factory 4 for the plug-in, which deletes it.
#pragma once

namespace tavo {
namespace plugin2 {
namespace iface {

class IProgress {
 public:
  virtual ~IProgress() = default;
  virtual void report(int phase, int current, int total) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace tavo
