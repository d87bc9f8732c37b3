/*
 * Registers task type "gfxtest". On Init it fills the screen image with a gradient and creates the
 * test sprites; it updates them each pass and clears them on Exit.
 */
#include "vorn/tasks/ctaskgfxtest.h"

#include <ctime>

#include "vorn/gfx/gfx.h"
#include "vorn/platform/crt.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/tasks/cgfxtestsprites.h"

namespace vorn {

namespace {
CTaskTypeRegistrar<CTaskGfxTest> theGfxTestRegistrar("gfxtest");
}  // namespace

CTaskGfxTest::CTaskGfxTest() : mySprites(new CGfxTestSprites) {
  // Seeds the random generator with the wall-clock second, so each run differs.
  platform::SRand(static_cast<unsigned int>(std::time(nullptr)));
}

CTaskGfxTest::~CTaskGfxTest() {}

CColor CTaskGfxTest::GradientColor(int x, int y) {
  // Channels wrap at 256; for example at (300, 200): red 100, green 400%256=144, blue 44+72=116.
  return CColor(static_cast<types::uint8>((x / 3) % 256), static_cast<types::uint8>((y * 2) % 256),
                static_cast<types::uint8>(((x % 128) + (y % 128)) % 256), 255);
}

bool CTaskGfxTest::Init(CConsoleParams* params) {
  (void)params;
  IPixel* screen = GetScreen();
  // Without a screen image only the sprites are made.
  if (screen != nullptr) {
    const int w = screen->GetWidth();
    const int h = screen->GetHeight();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) screen->SetPixel(x, y, GradientColor(x, y));
  }
  mySprites->Create();
  return true;
}

void CTaskGfxTest::Update() { mySprites->Update(); }

void CTaskGfxTest::Exit() { mySprites->Clear(); }

}  // namespace vorn
