/*
 * Tests CTaskGfxSDL: it refuses to start without a video surface, installs the screen and the
 * graphics factory, draws at a limited frame rate, handles a window resize, tears down on Exit,
 * and stops drawing once video is shut down. The fixture opens a 64 x 48 x 32 window with
 * CTaskWindowSDL and then starts the graphics task on it. CManualTime makes the clock move only
 * when the test calls Advance. The video spy records which SDL video calls were made.
 */
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/loglines.h"
#include "support/manualtimesource.h"
#include "tasks/task_sdl/sdlvideospy.h"
#include "vorn/console/cconsoleparams.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cscreensdl.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/tasks/task_sdl/ctaskgfxsdl.h"
#include "vorn/tasks/task_sdl/ctaskwindowsdl.h"
#include "vorn/utils/logger/clogger.h"

namespace {

using namespace vorn;
using vorn::testing::CLogLines;

// No window task has run, so SDL has no video surface. Init fails with a warning and leaves both
// the screen and the factory unset, and Exit after the failed Init must still be harmless.
TEST(GfxTaskWithoutWindow, RefusesToStartWithoutAVideoSurface) {
  ASSERT_EQ(nullptr, SDL_GetVideoSurface());
  CLogLines log;
  CTaskGfxSDL gfx;
  EXPECT_FALSE(gfx.Init());
  const std::string errors = log.TextFrom(CLogger::LEVEL_WARNING);
  EXPECT_NE(std::string::npos, errors.find("no video surface")) << errors;
  EXPECT_EQ(nullptr, GetScreen());
  EXPECT_EQ(nullptr, Gfx::GetGfxFactory());
  gfx.Exit();
}

// A 64 x 48 x 32 window with the graphics task running on it, on a clock
// the test moves by hand.
class GfxTask : public ::testing::Test {
 protected:
  // The parameters are width, height and depth, in that order. The window must be initialised
  // before the graphics Init, because that Init needs the video surface.
  void SetUp() override {
    CConsoleParams p;
    p.AddNumber(64);
    p.AddNumber(48);
    p.AddNumber(32);
    myWindow.Init(&p);
    ASSERT_TRUE(myGfx.Init());
  }
  void TearDown() override {
    myGfx.Exit();
    myWindow.Exit();
  }
  // The clock starts at 5000, yet the animation time reads 0 right after Init and 40 after
  // Advance(40), so it is counted from Init.
  vorn::testing::CManualTime myTime{5000};
  CTaskWindowSDL myWindow;
  CTaskGfxSDL myGfx;
};

TEST_F(GfxTask, InitInstallsTheFactoryAndTheDisplayImage) {
  ASSERT_NE(nullptr, GetScreen());
  EXPECT_EQ(static_cast<IPixel*>(myGfx.GetScreenImage()), GetScreen());
  EXPECT_NE(nullptr, Gfx::GetGfxFactory());
  EXPECT_EQ(64, GetScreen()->GetWidth());
  EXPECT_EQ(0u, myGfx.GetAnimationTime());
  myTime->Advance(40);
  EXPECT_EQ(40u, myGfx.GetAnimationTime());
}

// The first Update comes 16 ms after Init and draws the sprite. The next one, 10 ms later, draws
// nothing; after 6 ms more, 16 in all, the moved sprite is drawn.
TEST_F(GfxTask, DrawsAtMostOneFramePerSixteenMilliseconds) {
  IPixel* red = Gfx::NewBuffer(4, 4, COLOR_KEY);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) red->SetPixel(x, y, CColor(255, 0, 0, 255));
  CSprite* s = new CSprite(red);
  s->SetParent(CScreenLayer::GetSingletonPtr());
  myTime->Advance(16);
  myGfx.Update();
  EXPECT_EQ(255, GetScreen()->GetPixel(1, 1).r);

  s->MoveTo(20, 20);
  myTime->Advance(10);
  myGfx.Update();  // too early: nothing is drawn
  EXPECT_NE(255, GetScreen()->GetPixel(21, 21).r);
  myTime->Advance(6);
  myGfx.Update();
  EXPECT_EQ(255, GetScreen()->GetPixel(21, 21).r);
  // The old place was restored when the sprite moved.
  EXPECT_NE(255, GetScreen()->GetPixel(1, 1).r);
  delete s;
}

// A resize sent through the hub reaches both the window and the graphics task. The screen and
// Gfx::ScreenRect take 80 x 60, and the next Update targets the whole new surface without logging
// a warning.
TEST_F(GfxTask, AWindowResizeLeadsToAFullRedrawOnTheNewSurface) {
  CEventManager::GetSingletonPtr()->OnResize(80, 60);
  EXPECT_EQ(80, GetScreen()->GetWidth());
  EXPECT_EQ(80, Gfx::ScreenRect.w);
  EXPECT_EQ(60, Gfx::ScreenRect.h);
  CLogLines log;
  std::unique_ptr<CSprite> s(new CSprite(Gfx::NewBuffer(4, 4, COLOR_KEY)));
  s->SetParent(CScreenLayer::GetSingletonPtr());
  myTime->Advance(20);
  myGfx.Update();
  EXPECT_EQ(CRect(0, 0, 80, 60), CScreenLayer::GetSingletonPtr()->GetTarget()->GetRect());
  EXPECT_EQ("", log.TextFrom(CLogger::LEVEL_WARNING));
}

// Exit deletes the screen layer singleton, so GetExisting returns null and GetSingletonPtr builds
// an empty one. Animation time also stops advancing. The layer is deleted again before the
// re-Init, so TearDown's Exit acts on a running task.
TEST_F(GfxTask, ExitLeavesAFreshEmptyScreenLayer) {
  std::unique_ptr<CSprite> s(new CSprite(Gfx::NewBuffer(4, 4, COLOR_KEY)));
  s->SetParent(CScreenLayer::GetSingletonPtr());
  CScreenLayer* before = CScreenLayer::GetSingletonPtr();
  ASSERT_EQ(1u, before->GetChildren().size());
  s.reset();
  myGfx.Exit();
  EXPECT_EQ(nullptr, CScreenLayer::GetExisting());
  EXPECT_TRUE(CScreenLayer::GetSingletonPtr()->GetChildren().empty());
  EXPECT_EQ(nullptr, GetScreen());
  EXPECT_EQ(nullptr, Gfx::GetGfxFactory());
  types::ticks frozen = myGfx.GetAnimationTime();
  myTime->Advance(100);
  EXPECT_EQ(frozen, myGfx.GetAnimationTime());
  CScreenLayer::Delete();
  ASSERT_TRUE(myGfx.Init());
}

// Once the window task has shut video down, the screen reports width 0 and Update makes no SDL
// video calls at all. After a new window opens, the next Update flips that display exactly once.
TEST_F(GfxTask, AfterTheWindowShutsVideoDownNothingIsDrawnOrFlipped) {
  std::unique_ptr<CSprite> s(new CSprite(Gfx::NewBuffer(4, 4, COLOR_KEY)));
  s->SetParent(CScreenLayer::GetSingletonPtr());
  myTime->Advance(20);
  myGfx.Update();
  myWindow.Exit();  // SDL_Quit: the display surface is gone
  EXPECT_EQ(0, GetScreen()->GetWidth());
  s->MoveTo(10, 10);  // restores the old background: not into the dead display
  vorn::testing::ClearVideoCalls();
  myTime->Advance(20);
  myGfx.Update();
  EXPECT_EQ(std::vector<std::string>{}, vorn::testing::VideoCalls());
  s.reset();

  // The next frame after a new window shows on the new display.
  CConsoleParams p;
  p.AddNumber(80);
  p.AddNumber(60);
  p.AddNumber(32);
  myWindow.Init(&p);
  vorn::testing::ClearVideoCalls();
  myTime->Advance(20);
  myGfx.Update();
  EXPECT_EQ(80, GetScreen()->GetWidth());
  EXPECT_EQ(std::vector<std::string>{"SDL_Flip"}, vorn::testing::VideoCalls());
}

}  // namespace
