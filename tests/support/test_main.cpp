// Test main shared by every unit-test binary. The libraries never start
// Xerces-C themselves (the host does that in production), so the tests do it
// here, once, around the whole run.
#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  xercesc::XMLPlatformUtils::Initialize();
  const int rc = RUN_ALL_TESTS();
  xercesc::XMLPlatformUtils::Terminate();
  return rc;
}
