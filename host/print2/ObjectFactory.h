// ObjectFactory: the print engine's registry of classes by name. The plug-in
// registers one allocator per print class; the engine creates the classes
// that a print template names.
//
//   ObjectFactory factory;
//   factory.registerAllocator("MyAttendant", new ObjectAllocator<MyAttendant>);
//   BaseIntrusivePtr<BaseObject> o = factory.create("MyAttendant");
//
// Thread-safety: none; one print request uses one factory.
// Ownership: the factory owns every allocator registered with it; created
// objects belong to the returned pointer.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/print2/BaseObject.h"

namespace tavo {
namespace print2 {

class ObjectAllocatorBase {
 public:
  virtual ~ObjectAllocatorBase() = default;
  virtual BaseObject* createInstance() = 0;
  // Called by the factory after createInstance; nothing to do by default.
  virtual void initInstance(BaseObject* object);
};

template <class T>
class ObjectAllocator : public ObjectAllocatorBase {
 public:
  BaseObject* createInstance() override { return new T; }
};

class ObjectFactory {
 public:
  ObjectFactory();
  ~ObjectFactory();
  ObjectFactory(const ObjectFactory&) = delete;
  ObjectFactory& operator=(const ObjectFactory&) = delete;

  // Takes ownership of the allocator; a second registration of a name
  // replaces (and deletes) the first allocator.
  void registerAllocator(std::string name, ObjectAllocatorBase* allocator);
  // Null for a name without allocator.
  BaseIntrusivePtr<BaseObject> create(const std::string& name) const;
  bool isRegistered(const std::string& name) const;
  // Every registration's name, in call order (a test's view of the plug-in).
  const std::vector<std::string>& registrierungen() const { return registrierungen_; }

 private:
  std::map<std::string, std::unique_ptr<ObjectAllocatorBase>> allocators_;
  std::vector<std::string> registrierungen_;
};

}  // namespace print2
}  // namespace tavo
