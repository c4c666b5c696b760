/*
 * Turns class names into new objects through the allocators registered for them, running
 * initInstance on each object before handing it out.
 */
#include "host/print2/ObjectFactory.h"

namespace tavo {
namespace print2 {

void BaseObject::dump(std::ostream& out) const { out << "BaseObject"; }

void ObjectAllocatorBase::initInstance(BaseObject*) {}

ObjectFactory::ObjectFactory() = default;
ObjectFactory::~ObjectFactory() = default;

void ObjectFactory::registerAllocator(std::string name, ObjectAllocatorBase* allocator) {
  // The list takes its copy first, because the next line moves name away.
  registrierungen_.push_back(name);
  allocators_[std::move(name)].reset(allocator);
}

BaseIntrusivePtr<BaseObject> ObjectFactory::create(const std::string& name) const {
  auto it = allocators_.find(name);
  // A name registered with a null allocator also gives null here, although isRegistered answers
  // true for it.
  if (it == allocators_.end() || !it->second) return {};
  BaseIntrusivePtr<BaseObject> object(it->second->createInstance());
  it->second->initInstance(object.get());
  return object;
}

bool ObjectFactory::isRegistered(const std::string& name) const { return allocators_.count(name) != 0; }

}  // namespace print2
}  // namespace tavo
