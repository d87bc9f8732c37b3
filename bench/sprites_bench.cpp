// One frame of the screen layer on an 800 x 600 x 32 dummy display:
// CScreenLayer::Update plus the display's flip, with a number of moving
// 32 x 32 sprites with real alpha, and with a few moving among many still.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include <SDL.h>

#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"
#include "vorn/gfx/sdl/cscreensdl.h"

namespace {

using namespace vorn;

// The display, the image factory and the screen layer for one benchmark.
class CScene {
 public:
  CScene() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE);
    Gfx::SetGfxFactory(new CGfxFactorySDL);
    myScreen = new CScreenSDL;
    myScreen->SetSurface(SDL_GetVideoSurface());
    SetScreen(myScreen);
  }
  ~CScene() {
    for (CSprite* s : mySprites) delete s;
    CScreenLayer::Delete();
    SetScreen(nullptr);
    delete myScreen;
    Gfx::DeleteGfxFactory();
    SDL_Quit();
  }

  void Add(int count) {
    for (int i = 0; i < count; ++i) {
      IPixel* image = Gfx::NewBuffer(32, 32);
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          int dx = x - 16, dy = y - 16;
          types::uint8 a = dx * dx + dy * dy < 196 ? 255 : (dx * dx + dy * dy < 256 ? 128 : 0);
          image->SetPixel(x, y, CColor(static_cast<types::uint8>(i * 37), static_cast<types::uint8>(i * 11), 200, a));
        }
      CSprite* s = new CSprite(image);
      s->MoveTo((i * 53) % 768, (i * 29) % 568);
      s->SetZ(i % 50);
      s->SetParent(CScreenLayer::GetSingletonPtr());
      mySprites.push_back(s);
    }
    Frame();
  }

  // Moves the first `moving` sprites by a few pixels, bouncing at the edges.
  void Move(int moving, int step) {
    for (int i = 0; i < moving; ++i) {
      CSprite* s = mySprites[static_cast<size_t>(i)];
      int x = s->GetX() + ((step / 100) % 2 ? -3 : 3);
      int y = s->GetY() + ((step / 70) % 2 ? -2 : 2);
      s->MoveTo(x, y);
    }
  }

  void Frame() {
    CScreenLayer::GetSingletonPtr()->Update();
    myScreen->Flip();
  }

 private:
  CScreenSDL* myScreen;
  std::vector<CSprite*> mySprites;
};

void BM_MovingSprites(benchmark::State& state) {
  const int moving = static_cast<int>(state.range(0));
  const int total = static_cast<int>(state.range(1));
  CScene scene;
  scene.Add(total);
  int step = 0;
  for (auto _ : state) {
    scene.Move(moving, step++);
    scene.Frame();
  }
  state.counters["moving"] = moving;
  state.counters["sprites"] = total;
}

BENCHMARK(BM_MovingSprites)
    ->Args({1, 1})
    ->Args({50, 50})
    ->Args({200, 200})
    ->Args({1000, 1000})
    ->Args({5, 1000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
