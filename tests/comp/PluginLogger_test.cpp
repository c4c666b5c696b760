/*
 * Checks the trace and log helpers and the lookup of the XML version against a recording host.
 * Each test builds a HostFixture before it calls the code, then compares recorded lines or
 * returned values. What the code finds depends on the factories registered in SubstituteHost at
 * that moment, and two of the tests swap one halfway through, so the order of statements within a
 * test matters.
 */
#include "comp/tavoqor2/PluginLogger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "comp/tavoqor2/BriselXmlVersion.h"
#include "tests/support/RecordingHost.h"

namespace {

using tavo::qor2::getBriselXmlVersion;
using tavo::qor2::getPluginLogger;
using tavo::qor2::getSchemaNamespace;
using tavo::qor2::TraceScope;
using ust_test::HostFixture;
using ust_test::LogLine;

TEST(TraceScope, LogsEntryAndExitAtItsLevel) {
  HostFixture host;
  {
    // The inner block ends the trace before the lines are compared; without it the exit line would
    // still be missing.
    TraceScope trace(2, "tavo::qor2::X::y");
    tavo::qor2::logPlugin(3, "dazwischen");
  }
  EXPECT_EQ(host.logger.lines(), (std::vector<LogLine>{{2, "{{ Einstieg >>tavo::qor2::X::y<<"},
                                                       {3, "dazwischen"},
                                                       {2, "}} Ausstieg >>tavo::qor2::X::y<<"}}));
}

TEST(TraceScope, LogsTheExitAlsoWhenLeftByAnException) {
  HostFixture host;
  EXPECT_THROW(
      {
        TraceScope trace(0, "f");
        throw std::runtime_error("x");
      },
      std::runtime_error);
  // Unwinding destroys the trace before EXPECT_THROW catches the exception, so the exit line is
  // already recorded here.
  EXPECT_EQ(host.logger.lines(), (std::vector<LogLine>{{0, "{{ Einstieg >>f<<"}, {0, "}} Ausstieg >>f<<"}}));
}

TEST(PluginLogger, WithoutHostLoggerNothingIsLoggedAndNothingFails) {
  HostFixture host;
  // Has to follow the fixture, so that this factory is the one in force.
  tavo::plugin2::iface::SubstituteHost::setLogger(
      [] { return static_cast<tavo::plugin2::iface::IHostLogger*>(nullptr); });
  EXPECT_EQ(getPluginLogger(), nullptr);
  {
    TraceScope trace(2, "f");
    tavo::qor2::logPlugin(4, "x");
  }
  EXPECT_TRUE(host.logger.lines().empty());
}

TEST(BriselXmlVersion, FromTheSettingsElseEight) {
  tavo::plugin2::iface::IHostContext context;
  {
    HostFixture host;  // no settings factory
    EXPECT_EQ(getBriselXmlVersion(&context), 8);
    EXPECT_EQ(getSchemaNamespace(&context), "Nicht unterstuetzt");
    // A factory that gives no object.
    tavo::plugin2::iface::SubstituteHost::setSettings([](tavo::plugin2::iface::IHostContext*) {
      return static_cast<tavo::plugin2::iface::ISettings*>(nullptr);
    });
    EXPECT_EQ(getBriselXmlVersion(&context), 8);
    // A settings object without the value.
    host.offerSettings();
    EXPECT_EQ(getBriselXmlVersion(&context), 8);
    // The value only as an option is not the value.
    host.settings.setIntOption("ust2015.transfer.xmlVersion", 11);
    EXPECT_EQ(getBriselXmlVersion(&context), 8);
    host.settings.setInt("ust2015.transfer.xmlVersion", 11);
    EXPECT_EQ(getBriselXmlVersion(&context), 11);
    EXPECT_EQ(getSchemaNamespace(&context), "urn:brisel:transfer:11");
    // A stored 0 comes back as 0, so the fallback to 8 depends on a missing value, not on a zero
    // one.
    host.settings.setInt("ust2015.transfer.xmlVersion", 0);
    EXPECT_EQ(getBriselXmlVersion(&context), 0);
  }
  EXPECT_EQ(getSchemaNamespace(8), "Nicht unterstuetzt");
  EXPECT_EQ(getSchemaNamespace(10), "Nicht unterstuetzt");
  EXPECT_EQ(getSchemaNamespace(11), "urn:brisel:transfer:11");
}

}  // namespace
