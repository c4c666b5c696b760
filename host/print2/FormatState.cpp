/*
 * Keeps the variable stores of one rendering as a stack of frames above a global store, next to a
 * table of named services. Each new frame's store is linked to the one below, so reads fall
 * through to outer frames while writes stay in the innermost.
 */
#include "host/print2/FormatState.h"

namespace tavo {
namespace print2 {

FormatState::FormatState() : global_(new FormatStateVariables(0)) {}

FormatState::~FormatState() = default;

bool FormatState::getVariables(BaseIntrusivePtr<FormatStateVariables>& out, int scope) const {
  if (scope == 1) {
    if (!global_) return false;
    out = global_;
    return true;
  }
  if (scope == 2 && !frames_.empty()) {
    out = frames_.back().store;
    return true;
  }
  return false;
}

// With a Block frame open and a Feld frame above it, scope 2 gives the Block store here, while the
// overload with out first gives the Feld store.
bool FormatState::getVariables(int scope, BaseIntrusivePtr<FormatStateVariables>& out) const {
  if (scope != 2) return getVariables(out, scope);
  for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
    if (it->kind == FrameKind::Block || it->kind == FrameKind::MziBereich) {
      out = it->store;
      return true;
    }
  }
  return getVariables(out, 2);
}

BaseIntrusivePtr<BaseObject> FormatState::getService(const std::string& name) const {
  auto it = services_.find(name);
  return it == services_.end() ? BaseIntrusivePtr<BaseObject>() : it->second;
}

void FormatState::registerService(const std::string& name, BaseIntrusivePtr<BaseObject> service) {
  // Registering a name again replaces the earlier service.
  services_[name] = std::move(service);
}

// Frames that are already open keep the parent they were linked to, so a new global store should
// be set before the first frame is pushed.
void FormatState::setGlobalVariables(BaseIntrusivePtr<FormatStateVariables> global) {
  global_ = std::move(global);
}

BaseIntrusivePtr<FormatStateVariables> FormatState::pushFrame(FrameKind kind) {
  BaseIntrusivePtr<FormatStateVariables> parent = frames_.empty() ? global_ : frames_.back().store;
  // Context ids are not reused: the global store made by the constructor has 0, the first frame 1,
  // and a frame pushed after that one is popped gets 2.
  BaseIntrusivePtr<FormatStateVariables> store(new FormatStateVariables(nextContextId_++, parent));
  frames_.push_back({kind, store});
  return store;
}

void FormatState::popFrame() {
  if (!frames_.empty()) frames_.pop_back();
}

}  // namespace print2
}  // namespace tavo
