// Loads arbitrary bytes as a sprite XML file through the sprite factory (any
// sprite type the file names), draws one frame and deletes the sprite.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <unistd.h>

#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"
#include "vorn/gfx/sdl/cscreensdl.h"

namespace {

// The name carries the process id, so fuzzing processes running side by side each write their own
// file; it is built once and reused for every input.
const std::string& FileName() {
  static const std::string name = "/tmp/vorn_sprite_fuzz_" + std::to_string(getpid()) + ".xml";
  return name;
}

// Runs once per process: the dummy video driver gives a 64x48 software surface with no window, and
// the SDL graphics factory and screen are installed for all later inputs.
void SetUpDisplay() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE);
  vorn::Gfx::SetGfxFactory(new vorn::CGfxFactorySDL);
  vorn::CScreenSDL* screen = new vorn::CScreenSDL;
  screen->SetSurface(SDL_GetVideoSurface());
  vorn::SetScreen(screen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpDisplay();
  FILE* f = std::fopen(FileName().c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  vorn::CScreenLayer* layer = vorn::CScreenLayer::GetSingletonPtr();
  vorn::CSprite* sprite = vorn::CSpriteFactory::GetSingletonPtr()->LoadSprite(FileName());
  // The factory must hand back a new sprite attached under the screen layer; anything else traps,
  // so the fuzzer records the input.
  if (sprite == nullptr || sprite == layer) __builtin_trap();
  if (sprite->GetParent() != layer) __builtin_trap();
  layer->Update();
  sprite->MoveTo(sprite->GetX() + 3, sprite->GetY() - 2);
  layer->Update();
  delete sprite;
  // Deleting the sprite must also detach it, leaving the layer with no children.
  if (!layer->GetChildren().empty()) __builtin_trap();
  layer->Update();
  std::remove(FileName().c_str());
  return 0;
}
