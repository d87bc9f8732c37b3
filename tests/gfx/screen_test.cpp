/*
 * Checks CScreenSDL's update bookkeeping on the 64 x 48 test display. Taking a surface requests a
 * full update. Dirty rectangles are clipped to the display and capped by a console variable, and
 * going past the cap or covering the whole display turns into a full update. Flip clears both. The
 * cap lives in a shared console namespace, so a test that changes it sets it back.
 */
#include <gtest/gtest.h>

#include "gfxtestsupport.h"
#include "vorn/gfx/sdl/cscreensdl.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"

namespace {

using vorn::CRect;
using vorn::CScreenSDL;

TEST(CScreenSDL, SetSurfaceTakesTheDisplayAndAsksForAFullUpdate) {
  // Made before the screen so that the lines SetSurface logs are caught.
  vorn::testing::CLogLines log;
  CScreenSDL screen;
  SDL_Surface* display = SDL_GetVideoSurface();
  ASSERT_NE(nullptr, display);
  screen.SetSurface(display);
  EXPECT_EQ(display, screen.GetRawSurface());
  EXPECT_EQ(64, screen.GetWidth());
  EXPECT_EQ(48, screen.GetHeight());
  EXPECT_TRUE(screen.IsFullUpdate());
  EXPECT_TRUE(log.Has("myWidth = 64"));
  EXPECT_TRUE(log.Has("myHeight = 48"));

  screen.AddDirtyRect(CRect(1, 1, 2, 2));  // nothing recorded while a full update is due
  EXPECT_TRUE(screen.GetDirtyRects().empty());
  screen.Flip();
  EXPECT_FALSE(screen.IsFullUpdate());

  // A rectangle covering the whole display becomes a full update instead of an entry.
  screen.AddDirtyRect(CRect(0, 0, 64, 48));
  EXPECT_TRUE(screen.IsFullUpdate());
  EXPECT_TRUE(screen.GetDirtyRects().empty());
  screen.Flip();
}

TEST(CScreenSDL, DirtyRectanglesAreClippedAndLimited) {
  CScreenSDL screen;
  screen.SetSurface(SDL_GetVideoSurface());
  screen.Flip();

  // (60, 40, 10, 10) is clipped to 4 x 8 at the display's corner; the rectangle wholly outside is
  // kept as an empty one, so it still counts toward the cap.
  screen.AddDirtyRect(CRect(60, 40, 10, 10));
  screen.AddDirtyRect(CRect(100, 100, 5, 5));
  ASSERT_EQ(2u, screen.GetDirtyRects().size());
  EXPECT_EQ(CRect(60, 40, 4, 8), screen.GetDirtyRects().front());
  EXPECT_EQ(CRect(0, 0, 0, 0), screen.GetDirtyRects().back());

  // Entries 2..74 bring the list to 75, the default cap; the 76th adds nothing and switches to a
  // full update instead.
  for (int i = 2; i < 75; ++i) screen.AddDirtyRect(CRect(i % 60, 0, 1, 1));
  EXPECT_EQ(75u, screen.GetDirtyRects().size());
  EXPECT_FALSE(screen.IsFullUpdate());
  screen.AddDirtyRect(CRect(1, 1, 1, 1));
  EXPECT_TRUE(screen.IsFullUpdate());
  EXPECT_EQ(75u, screen.GetDirtyRects().size());

  screen.Flip();
  EXPECT_TRUE(screen.GetDirtyRects().empty());
  EXPECT_FALSE(screen.IsFullUpdate());
}

TEST(CScreenSDL, TheRectangleLimitIsAConsoleVariable) {
  CScreenSDL screen;
  screen.SetSurface(SDL_GetVideoSurface());
  screen.Flip();
  vorn::CConsole* console = vorn::CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace();
  // The variable name is matched without regard to case, as the mixed-case SetVariable below
  // shows.
  EXPECT_EQ("75", console->GetVariableValue("gfx_flip_rects_size"));
  EXPECT_EQ("0", console->GetVariableValue("gfx_flip_debug_rects"));

  console->SetVariable("GFX_Flip_Rects_Size", "0");  // 0: no limit
  for (int i = 0; i < 200; ++i) screen.AddDirtyRect(CRect(i % 60, 1, 2, 2));
  EXPECT_FALSE(screen.IsFullUpdate());
  EXPECT_EQ(200u, screen.GetDirtyRects().size());
  screen.Flip();

  console->SetVariable("gfx_flip_rects_size", "2");
  // With a cap of 2, the third rectangle triggers the full update and leaves two entries.
  for (int i = 0; i < 3; ++i) screen.AddDirtyRect(CRect(i, 1, 2, 2));
  EXPECT_TRUE(screen.IsFullUpdate());
  EXPECT_EQ(2u, screen.GetDirtyRects().size());
  screen.Flip();
  // Set back because the console namespace is a singleton that outlives this test.
  console->SetVariable("gfx_flip_rects_size", "75");

  // A later screen registers nothing anew and shares the setting.
  CScreenSDL second;
  EXPECT_EQ("75", console->GetVariableValue("gfx_flip_rects_size"));
}

TEST(CScreenSDL, DestroyingTheScreenLeavesItsSurfaceAlone) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0, 0, 0, 0);
  ASSERT_NE(nullptr, surface);
  {
    CScreenSDL screen;
    screen.SetSurface(surface);
    screen.SetClipRect(CRect(1, 1, 2, 2));
    ASSERT_NE(nullptr, screen.GetSurface());  // a separate copy of the clip area
  }
  // The surface keeps its single reference and its 4-pixel width: the destroyed screen neither
  // freed it nor left a reference of its own.
  EXPECT_EQ(1, surface->refcount);
  EXPECT_EQ(4, surface->w);
  SDL_FreeSurface(surface);
}

}  // namespace
