// Score popups, kept sprites and effects: how they move, how long they stay,
// and what happens when their files are missing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gamesession.h"
#include "gorblin/game/cgfxresources.h"
#include "gorblin/game/cscorecounter.h"
#include "gorblin/game/cspritetimer.h"
#include "gorblin/game/gameeffects.h"
#include "gorblin/game/numbersfont.h"
#include "gorblin/game/scorepopup.h"
#include "vorn/gfx/cfont.h"
#include "vorn/gfx/csprite.h"

namespace {

using game_test::Playing;
using vorn::CSprite;
using vorn::CVector2;

// A popup at (400, 300) for "+50\n" sits at x = 400 - w/2 and y = 300 - h/2, using the font's own
// width and line height. It stays between 1500 and 1600 ms and rises 149 pixels in all, never
// moving down.
TEST(PopupTest, ScorePopupStartsCentredRisesBy149AndGoesAfterItsTime) {
  Playing p;
  std::unique_ptr<vorn::CFont> font(vorn::LoadNumbersFont(vorn::NUMBERS_FONT_FILE));
  ASSERT_FALSE(vorn::IsFontEmpty(font.get()));
  // The width is measured on the very string passed to the popup, trailing newline included, so
  // the expected x uses the same text.
  const int w = font->GetTextWidth("+50\n");
  const int h = font->GetLineHeight();

  const int kept = vorn::GetKeptSpriteCount();
  vorn::ShowScorePopup(CVector2<int>(400, 300), "+50\n");
  ASSERT_EQ(kept + 1, vorn::GetKeptSpriteCount());
  // The popup is taken as the last kept sprite, so this relies on ShowScorePopup appending to the
  // kept list.
  CSprite* popup = vorn::GetKeptSprites().back();
  EXPECT_EQ(400 - w / 2, popup->GetX());
  EXPECT_EQ(300 - h / 2, popup->GetY());
  EXPECT_EQ(20, popup->GetZ());

  // lastY is read before each 10 ms pass, so after the loop it holds the last position seen while
  // the popup was still kept.
  const int startY = popup->GetY();
  int lastY = startY;
  vorn::types::ticks alive = 0;
  // The 3000 ms cap ends the loop if the popup is never released, and the bounds on alive below
  // then fail.
  while (vorn::GetKeptSpriteCount() > kept && alive < 3000) {
    lastY = popup->GetY();
    EXPECT_LE(lastY, startY);
    p.session.Pass(10);
    alive += 10;
  }
  EXPECT_EQ(startY - 149, lastY);
  EXPECT_GE(alive, 1500u);  // kept for at least its time
  EXPECT_LE(alive, 1600u);
}

// ShowEffect centres the sprite on its point by half its rect. At (0, 0) it keeps the position
// stored in the sprite's file, compared here with a separate load of the same file.
TEST(PopupTest, EffectsAreCentredOnTheirPointUnlessACoordinateIsZero) {
  Playing p;
  vorn::ShowEffect("data/gfx/kitten_hit_big.xml", CVector2<int>(300, 200));
  CSprite* centred = vorn::GetKeptSprites().back();
  EXPECT_EQ(300 - centred->GetRect().w / 2, centred->GetX());
  EXPECT_EQ(200 - centred->GetRect().h / 2, centred->GetY());

  vorn::CSmartPtr<CSprite> fromFile = vorn::CGfxResources::LoadSprite("data/gfx/oven_burning.xml");
  ASSERT_FALSE(fromFile.IsNull());
  vorn::ShowEffect("data/gfx/oven_burning.xml", CVector2<int>(0, 0));
  CSprite* asFiled = vorn::GetKeptSprites().back();
  EXPECT_EQ(fromFile->GetX(), asFiled->GetX());
  EXPECT_EQ(fromFile->GetY(), asFiled->GetY());
}

// A sign starts one height above the screen, centred on x = 400. Once slid in, it rests centred on
// y = 125. A sign shown within the second stacks one height below, and after that a new sign rests
// at 125 again.
TEST(PopupTest, BonusSignsStackWithinASecondAndStartAgainAfter) {
  Playing p;
  // Each sign's end point is where it rests once it has slid in.
  auto restingY = [&](CSprite* sign) {
    // Running 900 ms moves every sign on show, so the second sign's y is only read after this run.
    p.session.Run(900);
    return sign->GetY();
  };
  vorn::ShowBonusSign("data/gfx/b_long_shot.xml");
  CSprite* first = vorn::GetKeptSprites().back();
  EXPECT_EQ(-first->GetRect().h, first->GetY());  // above the screen
  EXPECT_EQ(400 - first->GetRect().w / 2, first->GetX());
  vorn::ShowBonusSign("data/gfx/b_one_touch.xml");
  CSprite* second = vorn::GetKeptSprites().back();
  const int firstY = restingY(first);
  EXPECT_EQ(125 - first->GetRect().h / 2, firstY);
  EXPECT_EQ(firstY + first->GetRect().h, second->GetY());
  // These 1200 ms, on top of the 900 already run, put the third sign well past a second after the
  // first two.
  p.session.Run(1200);
  vorn::ShowBonusSign("data/gfx/b_bashing.xml");
  CSprite* third = vorn::GetKeptSprites().back();
  EXPECT_EQ(125 - third->GetRect().h / 2, restingY(third));
}

// The working directory is an empty temporary one, so no file can load. None of the three calls
// keeps a sprite, and only the bonus sign logs its failure, exactly once.
TEST(PopupTest, MissingFilesShowNothingAndKeepNothing) {
  vorn::testing::CTempDir dir;  // no data here
  game_test::CLogLines log;
  const int kept = vorn::GetKeptSpriteCount();
  vorn::ShowScorePopup(CVector2<int>(100, 100), "+5\n");
  vorn::ShowEffect("data/gfx/kitten_hit_big.xml", CVector2<int>(100, 100));
  vorn::ShowBonusSign("data/gfx/b_bashing.xml");
  EXPECT_EQ(kept, vorn::GetKeptSpriteCount());
  EXPECT_EQ(1, log.Count("Couldn't load sprite: data/gfx/b_bashing.xml"));
  std::unique_ptr<vorn::CFont> font(vorn::LoadNumbersFont(vorn::NUMBERS_FONT_FILE));
  EXPECT_TRUE(vorn::IsFontEmpty(font.get()));
  // A counter without its font still counts.
  vorn::CScoreCounter counter;
  counter.Add(12);
  // Two runs are enough for the shown value to roll from 0 to 12.
  counter.Run();
  counter.Run();
  EXPECT_EQ(12, counter.GetShown());
}

// Runs every 600 ms and so holds back the threads behind it in between.
class CSlowThread : public vorn::CFakeThread {
 public:
  // Sets the 600 ms interval before Start.
  CSlowThread() {
    SetInterval(600);
    Start();
  }
  void Run() override {}
};

// The clock starts at 5000, and the blocker's next run is due at 600. If the sprite's 1500 ms were
// counted from that late first run, it would go at about 2100, past the 1810 bound.
TEST(PopupTest, AKeptSpriteGoesOnTimeEvenWhenItsFirstRunComesLate) {
  vorn::testing::CManualTime clock(5000);
  CSlowThread blocker;
  vorn::RunFakeThreads(0);  // the blocker's first run; next at 600
  const int kept = vorn::GetKeptSpriteCount();
  vorn::KeepSprite(vorn::CSmartPtr<CSprite>(new CSprite), 1500);
  vorn::types::ticks gone = 0;
  for (vorn::types::ticks t = 10; t <= 3000 && gone == 0; t += 10) {
    clock->Advance(10);
    vorn::RunFakeThreads(0);
    // gone takes the first 10 ms step at which the count is back to its earlier value, which also
    // ends the loop.
    if (vorn::GetKeptSpriteCount() == kept) gone = t;
  }
  // Reached first at 600, the timer must not wait a whole 1500 ms from there.
  EXPECT_GE(gone, 1500u);
  EXPECT_LE(gone, 1810u);
}

TEST(PopupTest, DroppingKeptSpritesReleasesThemAll) {
  Playing p;
  for (int i = 0; i < 3; ++i) vorn::ShowEffect("data/gfx/kitten_lose_hair.xml", CVector2<int>(50, 50));
  EXPECT_GE(vorn::GetKeptSpriteCount(), 3);
  vorn::DropKeptSprites();
  EXPECT_EQ(0, vorn::GetKeptSpriteCount());
  // This 100 ms run checks the session still passes time after every kept sprite was dropped.
  p.session.Run(100);
}

}  // namespace
