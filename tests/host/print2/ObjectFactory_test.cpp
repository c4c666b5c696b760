/*
 * Pins down who owns objects in the print classes. Objects carry their own reference count and go
 * away with the last BaseIntrusivePtr; the factory creates them by name through allocators that it
 * deletes itself. Global counters make the deletions visible, so the tests that use them reset
 * them first.
 */
#include "host/print2/ObjectFactory.h"

#include <gtest/gtest.h>

#include "host/print2/PrintException.h"

namespace tavo::print2 {
namespace {

int gLebende = 0;
int gGeloeschteAllokatoren = 0;

// The count reaches zero again only if deletion through a BaseObject pointer runs this destructor.
class Zaehlobjekt : public BaseObject {
 public:
  Zaehlobjekt() { ++gLebende; }
  ~Zaehlobjekt() override { --gLebende; }
};

class Abgeleitet : public Zaehlobjekt {};

class ZaehlAllokator : public ObjectAllocator<Zaehlobjekt> {
 public:
  ~ZaehlAllokator() override { ++gGeloeschteAllokatoren; }
  void initInstance(BaseObject* o) override { initialisiert = o; }
  BaseObject* initialisiert = nullptr;
};

TEST(BaseIntrusivePtr, CountsCopiesAndDeletesWithTheLastReference) {
  gLebende = 0;
  {
    BaseIntrusivePtr<BaseObject> a(new Abgeleitet);
    EXPECT_EQ(a->getRefCount(), 1);
    {
      BaseIntrusivePtr<BaseObject> b = a;
      BaseIntrusivePtr<Abgeleitet> c = dynamicPtrCast<Abgeleitet>(a);
      ASSERT_TRUE(c);
      EXPECT_EQ(a->getRefCount(), 3);
    }
    EXPECT_EQ(a->getRefCount(), 1);
    EXPECT_EQ(gLebende, 1);
    // Moving hands the reference over, so the count stays 1 and the source is empty.
    BaseIntrusivePtr<BaseObject> moved(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(moved->getRefCount(), 1);
  }
  EXPECT_EQ(gLebende, 0);
}

TEST(BaseIntrusivePtr, CastToAnotherKindGivesNull) {
  BaseIntrusivePtr<BaseObject> a(new BaseObject);
  EXPECT_FALSE(dynamicPtrCast<Zaehlobjekt>(a));
  // A failed cast must not leave a reference behind.
  EXPECT_EQ(a->getRefCount(), 1);
}

TEST(ObjectFactory, CreatesByNameAndOwnsItsAllocators) {
  gLebende = 0;
  gGeloeschteAllokatoren = 0;
  {
    ObjectFactory factory;
    // The raw pointer is only for looking at the allocator; the factory owns it, so it is valid
    // until the name is registered again.
    auto* allokator = new ZaehlAllokator;
    factory.registerAllocator("Zaehlobjekt", allokator);
    EXPECT_TRUE(factory.isRegistered("Zaehlobjekt"));
    BaseIntrusivePtr<BaseObject> o = factory.create("Zaehlobjekt");
    ASSERT_TRUE(o);
    EXPECT_EQ(allokator->initialisiert, o.get());
    EXPECT_EQ(o->getRefCount(), 1);
    EXPECT_FALSE(factory.create("Unbekannt"));
    EXPECT_FALSE(factory.create("zaehlobjekt"));
    // A second registration of the name replaces the first allocator.
    factory.registerAllocator("Zaehlobjekt", new ZaehlAllokator);
    EXPECT_EQ(gGeloeschteAllokatoren, 1);
    EXPECT_TRUE(factory.create("Zaehlobjekt"));
  }
  // One allocator went at the replacement, the other with the factory.
  EXPECT_EQ(gGeloeschteAllokatoren, 2);
  EXPECT_EQ(gLebende, 0);
}

TEST(PrintException, KeepsMessageFileAndLine) {
  try {
    throw IllegalStateException("DataField scheint nicht vom Typ DataItemDataField zu sein!", "a\\b.cpp", 64);
  } catch (const PrintException& e) {
    EXPECT_STREQ(e.what(), "DataField scheint nicht vom Typ DataItemDataField zu sein!");
    EXPECT_EQ(e.getFile(), "a\\b.cpp");
    EXPECT_EQ(e.getLine(), 64);
  }
}

}  // namespace
}  // namespace tavo::print2
