// The "gfxtest" task: its gradient on a 32-bit display, its sprites, and
// their bouncing beyond the screen edges.

#include <SDL.h>
#include <climits>
#include <gtest/gtest.h>

#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cscreensdl.h"
#include "vorn/tasks/cgfxtestsprites.h"
#include "vorn/tasks/ctaskgfxtest.h"

namespace vorn {
namespace testing {
namespace {

// Runs each test on an 800 by 600 screen rect; the global rect is saved first and restored in
// TearDown.
class CGfxTestTask : public ::testing::Test {
 protected:
  void SetUp() override {
    mySavedRect = Gfx::ScreenRect;
    SetScreenSize(800, 600);
  }
  void TearDown() override {
    Gfx::ScreenRect = mySavedRect;
    // The screen is detached before it is deleted, and the screen layer singleton is deleted so
    // that the next test does not reuse it.
    SetScreen(nullptr);
    delete myScreen;
    CScreenLayer::Delete();
  }
  static void SetScreenSize(int w, int h) {
    Gfx::ScreenRect.w = w;
    Gfx::ScreenRect.h = h;
  }
  void UseDisplay() {
    myScreen = new CScreenSDL;
    myScreen->SetSurface(SDL_GetVideoSurface());
    SetScreen(myScreen);
  }

  CScreenSDL* myScreen = nullptr;
  CRect mySavedRect;
};

// The display's own pixel, read through SDL.
void DisplayPixel(int x, int y, Uint8& r, Uint8& g, Uint8& b) {
  SDL_Surface* s = SDL_GetVideoSurface();
  SDL_LockSurface(s);
  // Rows may be padded, so y is scaled by the pitch while x takes 4 bytes per pixel, which the
  // gradient test checks first. At (300, 200) the offset is 200 * pitch + 1200.
  const Uint32 value = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
  SDL_UnlockSurface(s);
  SDL_GetRGB(value, s->format, &r, &g, &b);
}

// The expected colours are the task's gradient read back from the display at chosen points, some
// of them where a channel has passed 255 and wrapped.
TEST_F(CGfxTestTask, TheGradientIsPaintedIntoTheDisplay) {
  UseDisplay();
  ASSERT_EQ(32, SDL_GetVideoSurface()->format->BitsPerPixel);
  CTaskGfxTest task;
  ASSERT_TRUE(task.Init(nullptr));
  const struct {
    int x, y;
    Uint8 r, g, b;
  } cases[] = {
      {0, 0, 0, 0, 0},
      {300, 200, 100, 144, 116},  // 400 wraps to 144; 44 + 72
      {1, 1, 0, 2, 2},
      {127, 127, 42, 254, 254},
      {128, 128, 42, 0, 0},       // 256 wraps; both remainders start again
      {383, 130, 127, 4, 129},
      {799, 599, 10, 174, 118},   // 266 and 1198 wrap
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Uint8 r = 0, g = 0, b = 0;
    DisplayPixel(c.x, c.y, r, g, b);
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
  }
  EXPECT_EQ(CGfxTestSprites::SPRITE_COUNT, static_cast<int>(task.GetSprites()->GetEntries().size()));
  task.Exit();
}

// Even with no display, the 50 sprites are placed so that x stays within 0 to 772 and y within 0
// to 572. The sprites object stays readable after Exit, with its contents freed.
TEST_F(CGfxTestTask, WithoutADisplayItStillMakesItsSpritesAndFreesThemAtExit) {
  CTaskGfxTest task;
  ASSERT_TRUE(task.Init(nullptr));
  CGfxTestSprites* sprites = task.GetSprites();
  ASSERT_EQ(50u, sprites->GetEntries().size());
  EXPECT_NE(nullptr, sprites->GetBackground());
  for (const auto& e : sprites->GetEntries()) {
    EXPECT_GE(e.sprite->GetX(), 0);
    EXPECT_LE(e.sprite->GetX(), 800 - 28);
    EXPECT_GE(e.sprite->GetY(), 0);
    EXPECT_LE(e.sprite->GetY(), 600 - 28);
    // The cast drops any fraction first, so only the whole part of vx is checked for being a
    // multiple of ten.
    EXPECT_EQ(0.0f, static_cast<float>(static_cast<int>(e.vx) % 10)) << "ten times a whole number";
    EXPECT_LE(e.vx < 0 ? -e.vx : e.vx, 500.0f);
  }
  task.Exit();
  EXPECT_TRUE(sprites->GetEntries().empty());
  EXPECT_EQ(nullptr, sprites->GetBackground()) << "the background goes too";
}

// A screen of 28 pixels or less leaves no room for a sprite, so every sprite sits at 0, 0.
// RandRange returns its first bound when the range is empty or holds a single value.
TEST_F(CGfxTestTask, AScreenSmallerThanASpriteGivesPositionZero) {
  for (int size : {27, 28, 0, 5}) {
    SCOPED_TRACE(size);
    SetScreenSize(size, size);
    CTaskGfxTest task;
    ASSERT_TRUE(task.Init(nullptr));
    for (const auto& e : task.GetSprites()->GetEntries()) {
      EXPECT_EQ(0, e.sprite->GetX());
      EXPECT_EQ(0, e.sprite->GetY());
    }
    task.Exit();
  }
  EXPECT_EQ(3, RandRange(3, 2));
  EXPECT_EQ(7, RandRange(7, 7));
}

// One sprite moving along x on an 800-pixel screen: each row is a step of
// the given seconds and where the sprite and its speed are afterwards.
TEST_F(CGfxTestTask, SpritesTurnBackOnceBeyondTheMarginAndDoNotShiver) {
  // The turning margin lies 50 pixels past each edge. On the right a sprite turns once x + 28
  // passes 850, so 821 moving by 10 lands at 831 and turns. On the left it turns once x drops
  // below -50. A sprite that is beyond the margin but already heading back keeps its speed, so it
  // cannot flip every frame. The shown x drops the fraction, so 822.5 + 1 is shown as 823, and
  // values past the int range are held at INT_MAX or INT_MIN.
  CGfxTestSprites sprites;
  sprites.Create();
  std::vector<CGfxTestSprites::CEntry>& entries = sprites.GetEntries();
  entries.resize(1);
  const struct {
    float x, vx;
    double seconds;
    int shownX;
    float vxAfter;
  } cases[] = {
      {790, 100, 0.1, 800, 100},      // on its way out
      {821, 100, 0.1, 831, -100},     // 831 + 28 > 850: turns
      {822.5f, 100, 0.01, 823, -100},  // just beyond
      {823, -100, 0.01, 822, -100},   // still beyond but coming back: no turn
      {-49, -100, 0.01, -50, -100},   // -50 is not yet beyond
      {-50, -100, 0.01, -51, 100},    // beyond on the left
      {-51, 100, 0.01, -50, 100},     // coming back
      {1e10f, 100, 0.01, INT_MAX, -100},   // shown at the int limits
      {-1e10f, -100, 0.01, INT_MIN, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    entries[0].x = c.x;
    entries[0].vx = c.vx;
    entries[0].y = 100;
    entries[0].vy = 0;
    sprites.Step(c.seconds);
    EXPECT_EQ(c.shownX, entries[0].sprite->GetX());
    EXPECT_EQ(c.vxAfter, entries[0].vx);
    EXPECT_EQ(100, entries[0].sprite->GetY());
  }
}

// At 300 a second, each 1/30 s step moves about 10. From 790 the sprite reaches about 830, where
// 830 + 28 passes 850, so it turns there. Over the remaining 56 steps it comes back to about 270.
// The other sprites are stilled so that only this one moves.
TEST_F(CGfxTestTask, ASpriteFromTheEdgeGoesOutAndComesBackInside) {
  CGfxTestSprites sprites;
  sprites.Create();
  CGfxTestSprites::CEntry& e = sprites.GetEntries()[0];
  for (auto& other : sprites.GetEntries()) other.vx = other.vy = 0;
  e.x = 790;
  e.y = 300;
  e.vx = 300;
  float furthest = e.x;
  for (int frame = 0; frame < 60; ++frame) {
    sprites.Step(1.0 / 30);
    if (e.x > furthest) furthest = e.x;
  }
  EXPECT_GT(furthest + 28, 850.0f) << "it went beyond the margin";
  EXPECT_LT(furthest + 28, 850.0f + 300.0f / 30 + 0.01f) << "by at most one step";
  EXPECT_LT(e.x, 790.0f) << "and came back";
  EXPECT_LT(e.vx, 0.0f);
}

}  // namespace
}  // namespace testing
}  // namespace vorn
