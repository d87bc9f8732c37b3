// The debug suites run with SDL on the dummy video driver at 32 bits per
// pixel, the SDL image factory installed and the game data reachable as
// "data/" from the working folder.

#include <cstdlib>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"

namespace {

class CSdlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (access("data", F_OK) != 0) {
      ASSERT_EQ(0, symlink(VORN_SOURCE_DIR "/data", "data"));
    }
    ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    // The dummy display is 8-bit unless a depth is asked for.
    ASSERT_NE(nullptr, SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE)) << SDL_GetError();
    vorn::Gfx::SetGfxFactory(new vorn::CGfxFactorySDL);
  }
  void TearDown() override {
    vorn::Gfx::DeleteGfxFactory();
    SDL_Quit();
  }
};

::testing::Environment* const theSdlEnvironment = ::testing::AddGlobalTestEnvironment(new CSdlEnvironment);

}  // namespace
