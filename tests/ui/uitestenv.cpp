// Every widget suite runs with SDL on the dummy video driver and the SDL
// image factory installed, so that widgets can load their sprites.

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"

namespace {

class CSdlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    // The dummy display is 8-bit unless a depth is asked for.
    ASSERT_NE(nullptr, SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE)) << SDL_GetError();
    vorn::Gfx::SetGfxFactory(new vorn::CGfxFactorySDL);
  }
  void TearDown() override {
    vorn::Gfx::DeleteGfxFactory();
    SDL_Quit();
  }
};

::testing::Environment* const theSdlEnvironment = ::testing::AddGlobalTestEnvironment(new CSdlEnvironment);

}  // namespace
