// The settings keys the plug-in hands to the host: scrambled with the utility
// library's routine, unscrambled by the host's own code.
#include "host/SettingsKeys.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "host/KeyUnscramble.h"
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
    EXPECT_EQ(iface::unscrambleSettingsKey(c.key), c.plain);
    // Works only while scrambling gives the same text each time; a random part in the routine
    // would break this comparison.
    EXPECT_EQ(tavo::util::scramble(c.plain), c.key);
    EXPECT_EQ(c.key.find("ust2015"), std::string::npos);
  }
}

TEST(SettingsKeys, TheHostUnscramblesWhatTheUtilityScrambles) {
  // The fixed seed makes a failing text come up again on the next run.
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> len(0, 600), byte(0, 255);
  for (int i = 0; i < 100; ++i) {
    // Lengths from 0 to 600 include the empty text, and the bytes may be zero, so neither side may
    // treat a zero byte as the end.
    std::string text(len(gen), '\0');
    for (char& ch : text) ch = static_cast<char>(byte(gen));
    EXPECT_EQ(iface::unscrambleSettingsKey(tavo::util::scramble(text)), text);
    // This text was never scrambled, so both routines must agree on arbitrary input too, not only
    // on valid keys.
    EXPECT_EQ(iface::unscrambleSettingsKey(text), tavo::util::unscramble(text));
  }
}

}  // namespace
