// BaseObject and BaseIntrusivePtr: the root of every object the print engine
// creates or hands around, with the reference count inside the object.
//
//   BaseIntrusivePtr<BaseObject> p(new MyElement);   // count 1
//   BaseIntrusivePtr<MyElement> q = dynamicPtrCast<MyElement>(p);  // count 2
//
// Thread-safety: the count is atomic; everything else is the object's.
// Ownership: the last pointer deletes the object through its virtual
// destructor; objects that live on the stack are never given to a pointer.
#pragma once

#include <atomic>
#include <ostream>
#include <utility>

namespace tavo {
namespace print2 {

class BaseObject {
 public:
  BaseObject() = default;
  // A copy starts without references of its own.
  BaseObject(const BaseObject&) : count_(0) {}
  BaseObject& operator=(const BaseObject&) { return *this; }
  virtual ~BaseObject() = default;
  virtual void dump(std::ostream& out) const;

  void addRef() const { count_.fetch_add(1, std::memory_order_relaxed); }
  // True when this was the last reference.
  bool release() const { return count_.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  int getRefCount() const { return count_.load(std::memory_order_relaxed); }

 private:
  mutable std::atomic<int> count_{0};
};

template <class T>
class BaseIntrusivePtr {
 public:
  BaseIntrusivePtr() = default;
  BaseIntrusivePtr(T* object) : object_(object) {  // NOLINT: implicit like the host's
    if (object_ != nullptr) object_->addRef();
  }
  BaseIntrusivePtr(const BaseIntrusivePtr& other) : BaseIntrusivePtr(other.object_) {}
  template <class U>
  BaseIntrusivePtr(const BaseIntrusivePtr<U>& other) : BaseIntrusivePtr(other.get()) {}
  BaseIntrusivePtr(BaseIntrusivePtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  BaseIntrusivePtr& operator=(BaseIntrusivePtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~BaseIntrusivePtr() { reset(); }

  void reset() {
    T* object = object_;
    object_ = nullptr;
    if (object != nullptr && object->release()) delete object;
  }
  void reset(T* object) { *this = BaseIntrusivePtr(object); }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

template <class T, class U>
bool operator==(const BaseIntrusivePtr<T>& a, const BaseIntrusivePtr<U>& b) {
  return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const BaseIntrusivePtr<T>& a, const BaseIntrusivePtr<U>& b) {
  return a.get() != b.get();
}

// Null when the object is not a T.
template <class T, class U>
BaseIntrusivePtr<T> dynamicPtrCast(const BaseIntrusivePtr<U>& p) {
  return BaseIntrusivePtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace print2
}  // namespace tavo
