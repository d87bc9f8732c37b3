// The built-in tests of the graphics layer: registered once each, from their
// own files, passing also when run again; the text-sprite test writes a
// default text sprite into "temp/" when that folder exists.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "registeredtests.h"
#include "support/tempdir.h"

namespace {

TEST(GfxSelfTests, TextureManagerTestIsRegisteredOnceAndPasses) {
  vorn::testing::ExpectRegisteredInOrderAndPassing(
      {{"CTextureManagerTest", "vorn/gfx/tests/ctexturemanager_tester.cpp"}}, 2);
}

TEST(GfxSelfTests, TextSpriteTestWritesADefaultTextSprite) {
  for (int withTemp = 0; withTemp < 2; ++withTemp) {
    vorn::testing::CTempDir dir;
    if (withTemp) {
      ASSERT_EQ(0, mkdir("temp", 0755));
      vorn::testing::WriteFile("temp/textsprite.xml", "old content that is replaced");
    }
    vorn::testing::ExpectRegisteredInOrderAndPassing(
        {{"CTextSpriteTest", "vorn/gfx/tests/ctextsprite_tester.cpp"},
         {"CTextureManagerTest", "vorn/gfx/tests/ctexturemanager_tester.cpp"}},
        2);
    if (!withTemp) {
      EXPECT_NE(0, access("temp/textsprite.xml", F_OK));
      continue;
    }
    EXPECT_EQ(
        "<TextSprite type=\"sprite_text\" >\n"
        "  <ImageRect h=\"0\" w=\"0\" x=\"0\" y=\"0\" >\n"
        "  </ImageRect>\n"
        "  <Z>\n"
        "    100\n"
        "  </Z>\n"
        "  <Alpha>\n"
        "    255\n"
        "  </Alpha>\n"
        "  <FontStartPosition x=\"0\" y=\"0\" >\n"
        "  </FontStartPosition>\n"
        "  <FontRect h=\"0\" w=\"0\" x=\"0\" y=\"0\" >\n"
        "  </FontRect>\n"
        "  <Text>\n"
        "  </Text>\n"
        "</TextSprite>\n",
        vorn::testing::ReadFile("temp/textsprite.xml"));
  }
}

}  // namespace
