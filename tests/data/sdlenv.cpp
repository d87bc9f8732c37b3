#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"

namespace {

// Sprites load through the SDL image factory on the dummy display, in the
// game's 800 x 600 mode.
class CSdlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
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
