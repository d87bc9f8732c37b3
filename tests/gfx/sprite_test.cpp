/*
 * Exercises sprites on the fixture's screen layer and on separate layers. It covers drawing and
 * restoring the saved background when a sprite moves, changes or goes, and front-to-back order by
 * Z with ties kept stable. It also checks the dirty rectangles a frame hands the display, when the
 * background buffer is made and reused, and layer thresholds that reach below the int range.
 * Hidden sprites are tested, along with what happens when a sprite or a layer goes away first.
 * Each test deletes the sprites it adds.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "spritefixture.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/cspritelayer.h"

namespace {

using namespace vorn;
using namespace vorn::testing;

const CColor RED(220, 0, 0, 255);
const CColor GREEN(0, 220, 0, 255);

IPixel* Solid(int w, int h, const CColor& c) {
  IPixel* image = Gfx::NewBuffer(w, h, COLOR_KEY);
  Fill(image, c);
  return image;
}

class SpriteTest : public CScreenFixture {};

TEST_F(SpriteTest, DrawsAtItsPlaceAndPutsTheBackgroundBackWhenItMoves) {
  CSprite* s = Add(Solid(4, 3, RED), 10, 5, 10);
  Frame();
  // The 4 x 3 sprite covers x 10..13 and y 5..7; (14, 7) and (10, 8) are just outside it.
  EXPECT_COLOUR(RED, At(10, 5));
  EXPECT_COLOUR(RED, At(13, 7));
  EXPECT_COLOUR(BackgroundAt(14, 7), At(14, 7));
  EXPECT_COLOUR(BackgroundAt(10, 8), At(10, 8));

  s->MoveTo(30, 20);
  Frame();
  EXPECT_COLOUR(BackgroundAt(10, 5), At(10, 5));
  EXPECT_COLOUR(RED, At(30, 20));
  delete s;
  Frame();
  EXPECT_COLOUR(BackgroundAt(30, 20), At(30, 20));
}

TEST_F(SpriteTest, LowerZIsInFrontAndAmongEqualZTheNewestIs) {
  CSprite* back = Add(Solid(8, 8, RED), 0, 0, 50);
  // Overlaps the red sprite at (4..7, 4..7); its lower Z puts it in front.
  CSprite* front = Add(Solid(8, 8, GREEN), 4, 4, 10);
  Frame();
  EXPECT_COLOUR(GREEN, At(5, 5));
  // Z 5 is now below 10, so the red sprite comes to the front.
  back->SetZ(5);
  Frame();
  EXPECT_COLOUR(RED, At(5, 5));

  CSprite* first = Add(Solid(4, 4, RED), 40, 0, 20);
  // Equal Z: the newer sprite is in front.
  CSprite* second = Add(Solid(4, 4, GREEN), 40, 0, 20);
  Frame();
  EXPECT_COLOUR(GREEN, At(41, 1));
  // The stable sort keeps the order of equal Z after a change: the sprite
  // that came from behind stays behind.
  CSprite* third = Add(Solid(4, 4, RED), 40, 0, 30);
  third->SetZ(20);
  // Children run front to back: Z 5, then Z 10, then the three Z 20 sprites newest first, except
  // that third comes last because it arrived from Z 30.
  const std::list<CSprite*>& children = Layer()->GetChildren();
  std::vector<CSprite*> order(children.begin(), children.end());
  ASSERT_EQ(5u, order.size());
  EXPECT_EQ(back, order[0]);
  EXPECT_EQ(front, order[1]);
  EXPECT_EQ(second, order[2]);
  EXPECT_EQ(first, order[3]);
  EXPECT_EQ(third, order[4]);
  for (CSprite* s : order) delete s;
}

TEST_F(SpriteTest, MovingTwiceInAFrameRegistersOnceAndReportsBothPlaces) {
  CSprite* s = Add(Solid(4, 4, RED), 2, 2, 10);
  Frame();
  EXPECT_EQ(0, s->GetDirtyRectCount());
  s->MoveTo(6, 2);
  s->MoveTo(9, 3);
  EXPECT_TRUE(s->IsDirtyRegistered());
  // Only the place drawn at the last frame (index 1) and the newest place (index 0) are kept; the
  // in-between place (6, 2) was never drawn and is not reported.
  ASSERT_EQ(2, s->GetDirtyRectCount());
  EXPECT_EQ(CRect(2, 2, 4, 4), s->GetDirtyRect(1));
  EXPECT_EQ(CRect(9, 3, 4, 4), s->GetDirtyRect(0));
  Frame();
  EXPECT_COLOUR(BackgroundAt(3, 3), At(3, 3));
  EXPECT_COLOUR(BackgroundAt(7, 3), At(7, 3));
  EXPECT_COLOUR(RED, At(9, 3));
  delete s;
}

// What a frame hands the display for its update: the places a changed
// sprite left and took, clipped to the display.
TEST_F(SpriteTest, TheDisplaysUpdateListHoldsTheOldAndTheNewPlace) {
  // Each case starts from a 6 x 4 sprite at (2, 3). For example, a move to (61, -2) is clipped to
  // 3 x 2 at (61, 0), a move off the display leaves an empty rectangle, and a fade in place
  // reports its one rectangle once.
  struct Case {
    const char* name;
    void (*change)(CSprite* s);
    std::vector<CRect> rects;
  } cases[] = {
      {"moved", [](CSprite* s) { s->MoveTo(20, 10); }, {CRect(2, 3, 6, 4), CRect(20, 10, 6, 4)}},
      {"moved twice", [](CSprite* s) { s->MoveTo(9, 3); s->MoveTo(30, 30); },
       {CRect(2, 3, 6, 4), CRect(30, 30, 6, 4)}},
      {"moved by one pixel", [](CSprite* s) { s->MoveTo(3, 3); }, {CRect(2, 3, 6, 4), CRect(3, 3, 6, 4)}},
      {"moved partly off the display", [](CSprite* s) { s->MoveTo(61, -2); },
       {CRect(2, 3, 6, 4), CRect(61, 0, 3, 2)}},
      {"moved off the display", [](CSprite* s) { s->MoveTo(100, 10); }, {CRect(2, 3, 6, 4), CRect(0, 0, 0, 0)}},
      {"resized in place", [](CSprite* s) { s->Resize(3, 2); }, {CRect(2, 3, 6, 4), CRect(2, 3, 3, 2)}},
      {"faded in place", [](CSprite* s) { s->SetAlpha(100); }, {CRect(2, 3, 6, 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSprite* other = Add(Solid(4, 4, GREEN), 40, 30, 50);  // behind, elsewhere
    CSprite* s = Add(Solid(6, 4, RED), 2, 3, 10);
    Frame();
    // Each case starts from a drawn display with nothing pending, so the list holds only what the
    // change causes.
    ASSERT_TRUE(myScreen->GetDirtyRects().empty());
    c.change(s);
    // Update without Flip, so the rectangles handed to the display can still be read before Flip
    // clears them.
    Layer()->Update();
    EXPECT_FALSE(myScreen->IsFullUpdate());
    std::vector<CRect> got(myScreen->GetDirtyRects().begin(), myScreen->GetDirtyRects().end());
    // The count check shows that the unchanged sprite behind adds nothing.
    EXPECT_EQ(c.rects.size(), got.size());
    for (const CRect& want : c.rects)
      EXPECT_NE(got.end(), std::find(got.begin(), got.end(), want))
          << "missing " << want.x << ", " << want.y << ", " << want.w << ", " << want.h;
    myScreen->Flip();
    delete s;
    delete other;
    Frame();
  }
}

TEST_F(SpriteTest, ASpriteOffTheDisplayIsNeitherDrawnNorInvalidated) {
  CSprite* s = Add(Solid(4, 4, RED), 100, 100, 10);
  Frame();
  CSprite* target = Layer()->GetTarget();
  EXPECT_FALSE(s->Draw(target));
  EXPECT_FALSE(s->RestoreBackground(target));
  EXPECT_FALSE(s->Invalidate(target));
  EXPECT_EQ(CSprite::REDRAW_CLEAN, s->GetRedrawMark());
  delete s;
}

TEST_F(SpriteTest, RotationNeedsAWholeDegree) {
  CSprite* s = Add(Solid(10, 4, RED), 0, 0, 10);
  // Half a degree is below the step and changes nothing.
  s->Rotate(0.5f);
  EXPECT_EQ(CRect(0, 0, 10, 4), s->GetRect());
  s->Rotate(1.0f);
  EXPECT_FLOAT_EQ(1.0f, s->GetAngle());
  EXPECT_NE(CRect(0, 0, 10, 4), s->GetRect());
  // The sprite's position stays at the origin after rotating.
  s->Rotate(90.0f);
  EXPECT_EQ(0, s->GetX());
  EXPECT_EQ(0, s->GetY());
  delete s;
}

TEST_F(SpriteTest, AlphaAfterResizeShowsTheBaseImageInTheResizedRectangle) {
  CSprite* s = Add(Solid(10, 10, RED), 0, 0, 10);
  s->Resize(20, 16);
  EXPECT_EQ(CRect(0, 0, 20, 16), s->GetRect());
  s->SetAlpha(100);
  EXPECT_EQ(CRect(0, 0, 20, 16), s->GetRect());
  // The pixel data keeps the base image's width of 10, while the rectangle keeps the resized 20 x
  // 16.
  EXPECT_EQ(10, s->GetPixelData(s)->GetWidth());
  EXPECT_EQ(100, s->GetAlpha());
  delete s;
}

TEST_F(SpriteTest, BackgroundBufferIsReusedWithinTwentyPixels) {
  struct Case {
    int w, h;
    bool reused;
  };
  // The buffer is 120 x 100. It is kept for sizes no larger than itself and at most 20 pixels
  // smaller on each side, so 100 x 95 keeps it. 99 wide is 21 smaller and 121 wide is larger, so
  // both get a new buffer of the new size.
  const Case cases[] = {{100, 95, true}, {120, 100, true}, {99, 95, false}, {121, 95, false}};
  for (const Case& c : cases) {
    CSprite* s = Add(Solid(120, 100, RED), 0, 0, 10);
    Frame();
    ASSERT_EQ(120, s->GetBackground()->GetWidth());
    s->SetRect(CRect(0, 0, c.w, c.h));
    Frame();
    EXPECT_EQ(c.reused ? 120 : c.w, s->GetBackground()->GetWidth()) << c.w << " x " << c.h;
    EXPECT_EQ(c.reused ? 100 : c.h, s->GetBackground()->GetHeight()) << c.w << " x " << c.h;
    delete s;
  }
}

// The buffer is made when a save first needs it, at the size of what is
// shown: one frame of a sheet, not the whole sheet.
TEST_F(SpriteTest, BackgroundBufferIsMadeByTheFirstSaveAtTheShownSize) {
  // The 72-wide picture at x 2 reaches past the 64-wide display, yet the buffer still takes its
  // full 72 x 5. A 12 x 5 frame rectangle gives a 12 x 5 buffer, and at x 70 nothing is drawn, so
  // no buffer is made.
  struct Case {
    const char* name;
    int x;
    CRect frame;  // empty: the whole picture
    int w, h;     // the buffer after the first frame; 0: none
  } cases[] = {
      {"a picture", 2, CRect(0, 0, 0, 0), 72, 5},
      {"one frame of a sheet of six", 2, CRect(24, 0, 12, 5), 12, 5},
      {"a picture off the display", 70, CRect(0, 0, 0, 0), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSprite* s = Add(Solid(72, 5, RED), c.x, 2, 10);
    if (!c.frame.IsEmpty()) s->SetImageRect(c.frame);
    EXPECT_EQ(nullptr, s->GetBackground());
    Frame();
    if (c.w == 0) {
      EXPECT_EQ(nullptr, s->GetBackground());
    } else {
      ASSERT_NE(nullptr, s->GetBackground());
      EXPECT_EQ(c.w, s->GetBackground()->GetWidth());
      EXPECT_EQ(c.h, s->GetBackground()->GetHeight());
      EXPECT_COLOUR(RED, At(c.x, 2));
    }
    delete s;
    Frame();
    // For the sprite off the display, x 0 is checked instead, since x 70 lies outside the display.
    EXPECT_COLOUR(BackgroundAt(c.x < 64 ? c.x : 0, 2), At(c.x < 64 ? c.x : 0, 2));
  }
}

TEST_F(SpriteTest, LayerThresholdsAfterARedrawWithNothingToDo) {
  CSpriteLayer layer;
  layer.SetTarget(Layer()->GetTarget());
  CSprite child(Solid(4, 4, RED));
  child.SetZ(10);
  child.SetParent(&layer);
  // Redraw with no target sets the threshold one below the front-most Z (10 - 1 = 9); a second
  // redraw with nothing to do lowers it by one more.
  layer.Redraw(nullptr);
  EXPECT_EQ(9, layer.GetThreshold());
  layer.Redraw(nullptr);
  EXPECT_EQ(8, layer.GetThreshold());
  child.SetParent(nullptr);

  CSprite* s = Add(Solid(4, 4, RED), 0, 0, 10);
  Frame();
  int threshold = Layer()->GetThreshold();
  EXPECT_EQ(9, threshold);
  // On the screen layer, a redraw with its target and nothing to do returns false and leaves the
  // threshold alone.
  EXPECT_FALSE(Layer()->Redraw(Layer()->GetTarget()));
  EXPECT_EQ(threshold, Layer()->GetThreshold());
  delete s;
}

// Z spans the whole int range; the layers' thresholds go one below the
// front-most Z, even below the smallest int.
TEST_F(SpriteTest, ExtremeZValuesKeepTheirOrder) {
  const int lowest = std::numeric_limits<int>::min();
  const int highest = std::numeric_limits<int>::max();
  struct Step {
    int z;
    CColor colour;
  };
  // In the order they are added; front to back they are sorted by Z.
  const Step steps[] = {
      {0, CColor(10, 200, 10, 255)},         {highest, CColor(200, 200, 10, 255)},
      {lowest, CColor(200, 10, 10, 255)},    {-1, CColor(10, 10, 200, 255)},
      {lowest + 1, CColor(200, 10, 200, 255)}, {highest - 1, CColor(10, 200, 200, 255)},
  };
  struct Added {
    int z;
    CSprite* sprite;
    CColor colour;
  };
  std::vector<Added> sprites;
  for (const Step& step : steps) sprites.push_back({step.z, Add(Solid(4, 4, step.colour), 10, 10, step.z), step.colour});
  // Sorted by ascending Z, this is the expected front-to-back order: lowest, lowest + 1, -1, 0,
  // highest - 1, highest.
  std::sort(sprites.begin(), sprites.end(), [](const Added& a, const Added& b) { return a.z < b.z; });
  Frame();
  Frame();  // a frame with nothing to do
  // The threshold is one below the smallest int, so the expected value is formed as long long to
  // hold it.
  EXPECT_EQ(static_cast<long long>(lowest) - 1, Layer()->GetThreshold());
  const std::list<CSprite*>& children = Layer()->GetChildren();
  ASSERT_EQ(sprites.size(), children.size());
  std::list<CSprite*>::const_iterator child = children.begin();
  for (const Added& entry : sprites) EXPECT_EQ(entry.sprite, *child++) << "Z " << entry.z;

  // Taking away the front-most shows the next one, down to the background.
  for (size_t i = 0; i < sprites.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "front-most Z " << sprites[i].z);
    EXPECT_COLOUR(sprites[i].colour, At(11, 11));
    EXPECT_EQ(sprites[i].sprite, children.front());
    // Deleting the front-most sprite and drawing a frame uncovers the sprite with the next Z.
    delete sprites[i].sprite;
    Frame();
  }
  EXPECT_COLOUR(BackgroundAt(11, 11), At(11, 11));

  // SetZ to both ends, and a layer of its own redrawn twice at the bottom.
  CSprite* a = Add(Solid(4, 4, RED), 30, 10, 0);
  CSprite* b = Add(Solid(4, 4, GREEN), 32, 10, 5);
  Frame();
  // Lowest Z puts green in front of red's Z 0.
  b->SetZ(lowest);
  Frame();
  EXPECT_COLOUR(GREEN, At(32, 11));
  a->SetZ(lowest);  // equal Z: the sprite that came from behind stays behind
  Frame();
  EXPECT_COLOUR(GREEN, At(32, 11));
  // Highest Z sends green to the back, so red shows.
  b->SetZ(highest);
  Frame();
  EXPECT_COLOUR(RED, At(32, 11));
  delete a;
  delete b;

  // A layer of its own whose only child sits at the smallest int: after two redraws the threshold
  // is one, then two, below it.
  CSpriteLayer layer;
  layer.SetTarget(Layer()->GetTarget());
  CSprite bottom(Solid(4, 4, RED));
  bottom.SetZ(lowest);
  bottom.SetParent(&layer);
  layer.Redraw(nullptr);
  EXPECT_EQ(static_cast<long long>(lowest) - 1, layer.GetThreshold());
  layer.Redraw(nullptr);
  EXPECT_EQ(static_cast<long long>(lowest) - 2, layer.GetThreshold());
  bottom.SetParent(nullptr);
}

TEST_F(SpriteTest, HiddenSpritesAreForgottenWhenDeletedAndComeBackWhenShown) {
  CSprite* s = Add(Solid(4, 4, RED), 0, 0, 10);
  Frame();
  s->SetVisible(false);
  Frame();
  EXPECT_COLOUR(BackgroundAt(1, 1), At(1, 1));
  // The hidden sprite stays listed by the layer, which is how showing it again brings it back.
  ASSERT_EQ(1u, Layer()->GetHiddenSprites().size());
  s->SetVisible(true);
  Frame();
  EXPECT_COLOUR(RED, At(1, 1));
  EXPECT_TRUE(Layer()->GetHiddenSprites().empty());

  s->SetVisible(false);
  // Deleting a hidden sprite removes it from the hidden list.
  delete s;
  EXPECT_TRUE(Layer()->GetHiddenSprites().empty());
  Frame();
}

TEST_F(SpriteTest, ALayerGoingAwayDetachesItsChildren) {
  // Both sprites are declared outside the layer's scope and outlive it; the checks below show that
  // the layer's destructor cleared their links to it.
  CSprite child(Solid(4, 4, RED));
  CSprite hidden(Solid(4, 4, RED));
  {
    CSpriteLayer layer;
    child.SetParent(&layer);
    hidden.SetParent(&layer);
    hidden.SetVisible(false);
  }
  EXPECT_EQ(nullptr, child.GetParent());
  EXPECT_EQ(nullptr, hidden.GetRememberedLayer());
}

TEST_F(SpriteTest, LeavingALayerTakesTheSpriteOutOfItsList) {
  CSpriteLayer layer;
  std::unique_ptr<CSprite> child(new CSprite(Solid(4, 4, RED)));
  child->SetParent(&layer);
  // Joining the same layer twice leaves a single entry.
  child->SetParent(&layer);
  EXPECT_EQ(1u, layer.GetChildren().size());
  child->SetParent(nullptr);
  EXPECT_TRUE(layer.GetChildren().empty());
  EXPECT_EQ(nullptr, child->GetParent());
  child.reset();  // the layer, destroyed later, holds nothing of it
}

TEST(SpriteWithoutDisplay, JoinsAndLeavesTheScreenLayerSafely) {
  // With no display, the screen layer is deleted and GetScreen is null. GetSingletonPtr still
  // gives a layer to join, and the final Delete leaves none for later tests.
  CScreenLayer::Delete();
  ASSERT_EQ(nullptr, GetScreen());
  {
    CSprite s(Gfx::NewBuffer(4, 4, COLOR_KEY));
    s.SetParent(CScreenLayer::GetSingletonPtr());
    s.MoveTo(3, 3);
    CScreenLayer::GetSingletonPtr()->Update();
  }
  // The sprite's destructor took it out of the layer's children.
  EXPECT_TRUE(CScreenLayer::GetSingletonPtr()->GetChildren().empty());
  CScreenLayer::Delete();
}

TEST_F(SpriteTest, ScrollRectangleLimitsTheDrawnPart) {
  CSprite* s = Add(Solid(10, 10, RED), 0, 0, 10);
  // Only the 4 x 4 part at (2, 2) is drawn, covering x and y 2..5.
  s->SetScrollRect(CRect(2, 2, 4, 4));
  Frame();
  EXPECT_COLOUR(BackgroundAt(1, 1), At(1, 1));
  EXPECT_COLOUR(RED, At(2, 2));
  EXPECT_COLOUR(RED, At(5, 5));
  EXPECT_COLOUR(BackgroundAt(6, 6), At(6, 6));
  EXPECT_EQ(CRect(2, 2, 4, 4), s->GetScrollRect());
  delete s;
}

TEST_F(SpriteTest, SetImageTakesTheNewPictureAndItsSize) {
  CSprite* s = Add(Solid(4, 4, RED), 0, 0, 10);
  Frame();
  s->SetImage(Solid(6, 2, GREEN));
  // The rectangle takes the new 6 x 2 size; (1, 3) lay inside the old 4 x 4 sprite but not the new
  // one, so it shows the background.
  EXPECT_EQ(CRect(0, 0, 6, 2), s->GetRect());
  Frame();
  EXPECT_COLOUR(GREEN, At(5, 1));
  EXPECT_COLOUR(BackgroundAt(1, 3), At(1, 3));
  delete s;
}

}  // namespace
