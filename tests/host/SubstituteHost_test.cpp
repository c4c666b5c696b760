/*
 * Checks the host side that the plugin asks for services: factories looked up by number, and
 * settings looked up by scrambled key. The makers installed in SubstituteHost are static and so
 * outlive a test, which is why each test that installs some holds a Reset. MapSettings is a
 * separate object, filled under plain names and asked with the keys.
 */
#include "host/SubstituteHost.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/MapSettings.h"
#include "host/SettingsKeys.h"

namespace {

namespace iface = tavo::plugin2::iface;
using iface::SubstituteHost;

// Clears the makers on entry and on every way out, including a failed ASSERT. They capture locals
// of the test by reference and must not be called after it.
struct Reset {
  Reset() { SubstituteHost::reset(); }
  ~Reset() { SubstituteHost::reset(); }
};

class CountedProgress : public iface::IProgress {
 public:
  explicit CountedProgress(int& deleted) : deleted_(deleted) {}
  ~CountedProgress() override { ++deleted_; }
  void report(int, int, int) override {}

 private:
  int& deleted_;
};

class NullLogger : public iface::IHostLogger {
 public:
  void log(int, const std::string&) override {}
};

TEST(SubstituteHost, OffersOnlyInstalledFactories) {
  Reset reset;
  for (int id = 0; id <= 9; ++id) EXPECT_EQ(iface::getFactoryFuncById(id), nullptr) << id;

  iface::MapSettings settings;
  SubstituteHost::setSettings([&](iface::IHostContext*) { return &settings; });
  SubstituteHost::setProgress([](iface::IHostContext*) { return static_cast<iface::IProgress*>(nullptr); });
  for (int id = 0; id <= 9; ++id) {
    const bool offered = id == iface::kFactorySettings || id == iface::kFactoryProgress;
    EXPECT_EQ(iface::getFactoryFuncById(id) != nullptr, offered) << id;
  }
  iface::IHostContext context;
  EXPECT_EQ(iface::getFactory<iface::kFactorySettings>()(&context), &settings);
  // An offered factory may still give no object.
  EXPECT_EQ(iface::getFactory<iface::kFactoryProgress>()(&context), nullptr);
}

// The factory fetched once asks for the current maker at each call: it gives first, then second,
// and null after the reset.
TEST(SubstituteHost, FactoriesSeeMakersInstalledAfterTheLookUp) {
  Reset reset;
  NullLogger first, second;
  SubstituteHost::setLogger([&] { return &first; });
  auto logger = iface::getFactory<iface::kFactoryLogger>();
  ASSERT_NE(logger, nullptr);
  EXPECT_EQ(logger(), &first);
  SubstituteHost::setLogger([&] { return &second; });
  EXPECT_EQ(logger(), &second);
  SubstituteHost::reset();
  EXPECT_EQ(logger(), nullptr);
}

TEST(SubstituteHost, EveryFactoryGivesItsObjectWithTheContext) {
  Reset reset;
  iface::IHostContext context;
  std::vector<iface::IHostContext*> seen;
  int deleted = 0;
  SubstituteHost::setProgress([&](iface::IHostContext* c) {
    seen.push_back(c);
    return new CountedProgress(deleted);
  });
  // The caller deletes the object through the interface pointer, and the counter shows that the
  // derived destructor ran.
  delete iface::getFactory<iface::kFactoryProgress>()(&context);
  EXPECT_EQ(seen, std::vector<iface::IHostContext*>{&context});
  EXPECT_EQ(deleted, 1);
}

TEST(MapSettings, AnswersScrambledKeysFromPlainEntries) {
  iface::MapSettings settings;
  settings.setInt("ust2015.transfer.xmlVersion", 11);
  settings.setIntOption("ust2015.qor.debug", 1);
  settings.setString("ust2015.druck.vorlage", "<?xml?>");
  int v = 0;
  // A return of 0 means found, with the value in v.
  EXPECT_EQ(settings.getInt(iface::keys::kBriselXmlVersion, v), 0);
  EXPECT_EQ(v, 11);
  // The three queries are apart: an integer is not an option.
  v = 7;
  // A failed query leaves the output as it was, so v keeps its 7.
  EXPECT_NE(settings.getIntOption(iface::keys::kBriselXmlVersion, v), 0);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(settings.getIntOption(iface::keys::kQorDebug, v), 0);
  EXPECT_EQ(v, 1);
  std::string text;
  EXPECT_EQ(settings.getString(iface::keys::kDruckvorlage, text), 0);
  EXPECT_EQ(text, "<?xml?>");
  // A key given in the clear is not found.
  EXPECT_NE(settings.getInt("ust2015.transfer.xmlVersion", v), 0);
}

}  // namespace
