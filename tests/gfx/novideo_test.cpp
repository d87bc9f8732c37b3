// Pictures asked for while video is shut down (as the window task leaves it
// when it ends before the others): every one is the null image.

#include <SDL.h>
#include <gtest/gtest.h>

#include "gfxtestsupport.h"
#include "support/bmpfile.h"
#include "support/tempdir.h"
#include "vorn/gfx/cnullpixel.h"
#include "vorn/gfx/gfx.h"

namespace {

using vorn::COLOR_KEY;
using vorn::IPixel;
namespace Gfx = vorn::Gfx;

// Shuts video down for the test and opens the display of the test program
// again afterwards.
class NoVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vorn::testing::WriteBmp("picture.bmp", 4, 3, 10, 200, 30));
    canvas = Gfx::NewBuffer(5, 5);
    ASSERT_FALSE(canvas->IsEmpty());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(nullptr, SDL_GetVideoSurface());
  }
  void TearDown() override {
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
    ASSERT_NE(nullptr, SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE)) << SDL_GetError();
    Gfx::FreeImage(canvas);
  }
  vorn::testing::CTempDir dir;
  IPixel* canvas = nullptr;  // made while video was up
};

TEST_F(NoVideo, PicturesAndCanvasesAreTheNullImage) {
  struct Case {
    const char* what;
    IPixel* (*make)();
  };
  const Case cases[] = {
      {"loaded picture", [] { return Gfx::LoadImage("picture.bmp", COLOR_KEY); }},
      {"alpha canvas", [] { return Gfx::NewBuffer(8, 8); }},
      {"keyed canvas", [] { return Gfx::NewBuffer(8, 8, COLOR_KEY); }},
  };
  for (const Case& c : cases) {
    IPixel* image = c.make();
    ASSERT_NE(nullptr, image) << c.what;
    EXPECT_TRUE(image->IsNullBuffer()) << c.what;
    EXPECT_EQ(vorn::GetNullPixel(), image) << c.what;
    Gfx::FreeImage(image);
  }
  // A copy of a canvas made earlier is an empty picture.
  IPixel* copy = canvas->Clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_TRUE(copy->IsEmpty());
  Gfx::FreeImage(copy);
  // Nothing was kept for the file: with video back it loads.
  ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
  ASSERT_NE(nullptr, SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE)) << SDL_GetError();
  {
    vorn::testing::CImage picture(Gfx::LoadImage("picture.bmp", COLOR_KEY));
    EXPECT_FALSE(picture->IsNullBuffer());
    EXPECT_EQ(4, picture->GetWidth());
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
