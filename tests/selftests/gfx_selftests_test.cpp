// The built-in test of the texture cache: registered once, from its own file,
// and it passes, also when run again.

#include <gtest/gtest.h>

#include "registeredtests.h"

namespace {

TEST(GfxSelfTests, TextureManagerTestIsRegisteredOnceAndPasses) {
  vorn::testing::ExpectRegisteredInOrderAndPassing(
      {{"CTextureManagerTest", "vorn/gfx/tests/ctexturemanager_tester.cpp"}}, 2);
}

}  // namespace
