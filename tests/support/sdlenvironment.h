#ifndef VORN_TESTS_SUPPORT_SDLENVIRONMENT_H
#define VORN_TESTS_SUPPORT_SDLENVIRONMENT_H

// SDL on the dummy video driver with a 32-bit display (the dummy display is
// 8-bit unless a depth is asked for) and the SDL image factory installed,
// for the whole run of a test program. Optionally the game data is made
// reachable as "data/" from the working folder.

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"

namespace vorn {
namespace testing {

class CSdlEnvironment : public ::testing::Environment {
 public:
  enum Data { NO_DATA, LINK_DATA };

  CSdlEnvironment(int width, int height, Data data = NO_DATA)
      : myWidth(width), myHeight(height), myData(data) {}

  void SetUp() override {
    if (myData == LINK_DATA && access("data", F_OK) != 0) {
      ASSERT_EQ(0, symlink(VORN_SOURCE_DIR "/data", "data"));
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    ASSERT_NE(nullptr, SDL_SetVideoMode(myWidth, myHeight, 32, SDL_SWSURFACE)) << SDL_GetError();
    Gfx::SetGfxFactory(new CGfxFactorySDL);
  }

  void TearDown() override {
    Gfx::DeleteGfxFactory();
    SDL_Quit();
  }

 private:
  int myWidth;
  int myHeight;
  Data myData;
};

}  // namespace testing
}  // namespace vorn

#endif
