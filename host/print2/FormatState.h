// FormatState: the state of one rendering as the print classes see it: the
// variable stores by scope and the engine's named services. The engine side
// (the Renderer, or a test) fills the global store, registers services and
// opens and closes the scope-2 frames.
//
//   BaseIntrusivePtr<FormatStateVariables> global;
//   state.getVariables(global, 1);
//   BaseIntrusivePtr<BaseObject> s = state.getService(DataSetServiceTavoDataImpl::getDataSetServiceName());
//
// Thread-safety: none; the rendering thread only.
// Ownership: stores and services are shared through intrusive pointers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/print2/BaseObject.h"
#include "host/print2/FormatStateVariables.h"

namespace tavo {
namespace print2 {

class FormatState {
 public:
  // What a scope-2 frame belongs to.
  enum class FrameKind { Vordruck, Block, MziBereich, Untersachbereich, Feld };

  FormatState();
  ~FormatState();
  FormatState(const FormatState&) = delete;
  FormatState& operator=(const FormatState&) = delete;

  // The store of a scope as it reads now: 1 the global store, 2 the
  // innermost frame. False (out untouched) when the scope has no store.
  bool getVariables(BaseIntrusivePtr<FormatStateVariables>& out, int scope) const;
  // The store that unit-wide flags belong in: for scope 2 the innermost
  // block or MZI frame (the innermost frame when there is none), for scope 1
  // the global store.
  bool getVariables(int scope, BaseIntrusivePtr<FormatStateVariables>& out) const;
  // Null when no service has that name.
  BaseIntrusivePtr<BaseObject> getService(const std::string& name) const;

  // --- engine side ---------------------------------------------------------
  void registerService(const std::string& name, BaseIntrusivePtr<BaseObject> service);
  // Without a global store scope 1 answers false (the default has one).
  void setGlobalVariables(BaseIntrusivePtr<FormatStateVariables> global);
  // Opens a scope-2 frame over the current one (over the global store for
  // the first frame) and gives it.
  BaseIntrusivePtr<FormatStateVariables> pushFrame(FrameKind kind);
  // Closes the innermost frame; nothing when none is open.
  void popFrame();
  std::size_t getFrameCount() const { return frames_.size(); }

 private:
  struct Frame {
    FrameKind kind;
    BaseIntrusivePtr<FormatStateVariables> store;
  };

  int nextContextId_ = 1;
  BaseIntrusivePtr<FormatStateVariables> global_;
  std::vector<Frame> frames_;
  std::map<std::string, BaseIntrusivePtr<BaseObject>> services_;
};

// Closes the frame it opened when it goes out of scope, also on exceptions.
class ScopedFrame {
 public:
  ScopedFrame(FormatState& state, FormatState::FrameKind kind) : state_(state) { state_.pushFrame(kind); }
  ~ScopedFrame() { state_.popFrame(); }
  ScopedFrame(const ScopedFrame&) = delete;
  ScopedFrame& operator=(const ScopedFrame&) = delete;

 private:
  FormatState& state_;
};

}  // namespace print2
}  // namespace tavo
