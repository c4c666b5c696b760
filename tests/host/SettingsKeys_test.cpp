/*
 * Checks that each settings key is held scrambled and that scramble and unscramble undo each other
 * for it. The plain names are spelled out, so a changed key fails here.
 */
#include "host/SettingsKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "util/Scramble.h"

namespace {

namespace iface = tavo::plugin2::iface;

TEST(SettingsKeys, UnscrambleToThePlainNames) {
  struct Case {
    const std::string& key;
    const char* plain;
  };
  const Case cases[] = {
      {iface::keys::kDruckvorlage, "ust2015.druck.vorlage"},
      {iface::keys::kBriselXmlVersion, "ust2015.transfer.xmlVersion"},
      {iface::keys::kMaxFehler, "ust2015.ergebnis.maxFehler"},
      {iface::keys::kMaxHinweise, "ust2015.ergebnis.maxHinweise"},
      {iface::keys::kQorDebug, "ust2015.qor.debug"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tavo::util::unscramble(c.key), c.plain);
    EXPECT_EQ(tavo::util::scramble(c.plain), c.key);
    // The equalities alone would also hold if scrambling left the common prefix readable.
    EXPECT_EQ(c.key.find("ust2015"), std::string::npos);
  }
}

}  // namespace
