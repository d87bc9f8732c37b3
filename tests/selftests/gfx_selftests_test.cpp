// The built-in test of the texture cache: registered once, from its own file,
// and it passes, also when run again.

#include <string>

#include <gtest/gtest.h>

#include "vorn/utils/unittest/ctestregistrar.h"

namespace {

TEST(GfxSelfTests, TextureManagerTestIsRegisteredOnceAndPasses) {
  vorn::CTestRegistrar* registry = vorn::CTestRegistrar::GetSingletonPtr();
  int found = -1;
  for (unsigned int i = 0; i < registry->GetTestCount(); ++i) {
    if (registry->GetTestName(i) != "CTextureManagerTest") continue;
    EXPECT_EQ(-1, found) << "registered twice";
    found = static_cast<int>(i);
  }
  ASSERT_GE(found, 0);
  EXPECT_NE(std::string::npos, registry->GetTestFile(found).find("vorn/gfx/tests/ctexturemanager_tester.cpp"));
  EXPECT_EQ(0, registry->RunTest(found));
  EXPECT_EQ(0, registry->RunTest(found));
}

}  // namespace
