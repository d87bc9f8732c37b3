// Game bodies: their sprites' pictures, rotation and place, and what they
// pass on to the rules.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "gamesession.h"
#include "gorblin/game/cgamebody.h"
#include "vorn/gfx/csprite.h"

namespace {

using game_test::Playing;
using vorn::CGameBody;
using vorn::CSprite;

TEST(GameBodyTest, KittenPicturesFollowSpinAndDamage) {
  Playing p;
  CGameBody body(&p.game->GetRules());
  body.SetBodyIndex(8);
  body.OnBodyUpdate(1.0f, 1.0f, 0.0f, 2.5f, 2.5f, 1, 0);
  ASSERT_NE(nullptr, body.GetSprite());
  EXPECT_EQ("data/gfx/kitten_01.xml", body.GetSprite()->GetName());  // from the registry
  struct Case {
    float w;
    float hitPoints;
    const char* picture;
  } cases[] = {
      {6.0f, 3000.0f, "data/gfx/kitten_01_spinning_easy.xml"},
      {-11.0f, 3000.0f, "data/gfx/kitten_01_spinning_hard.xml"},
      {-11.0f, 1400.0f, "data/gfx/kitten_02_spinning_hard.xml"},
      {0.0f, 1400.0f, "data/gfx/kitten_02.xml"},
      {5.0f, -1.0f, "data/gfx/kitten_03.xml"},
      {1.0e30f, 3000.0f, "data/gfx/kitten_03_spinning_hard.xml"},  // never back to fresh
      {std::numeric_limits<float>::quiet_NaN(), 3000.0f, "data/gfx/kitten_03.xml"},
  };
  for (const Case& c : cases) {
    // Hit points are set straight on the field before each spin, so OnSpin picks the picture for
    // that damage. 3000 gives stage 01, 1400 gives 02 and -1 gives 03. A later 3000 leaves it at
    // 03, and the NaN row shows stage 03 without spin.
    body.myHitPoints = c.hitPoints;
    body.OnSpin(c.w);
    ASSERT_NE(nullptr, body.GetSprite());
    EXPECT_EQ(c.picture, body.GetSprite()->GetName()) << c.w << " " << c.hitPoints;
  }
}

TEST(GameBodyTest, SpritesAreCentredOnTheBodyAndParkedWhenOffTheScreen) {
  Playing p;
  CGameBody kitten(&p.game->GetRules());
  kitten.SetBodyIndex(8);
  kitten.OnBodyUpdate(10.0f, 5.0f, 0.5f, 2.5f, 2.5f, 1, 0);
  CSprite* sprite = kitten.GetSprite();
  ASSERT_NE(nullptr, sprite);
  // The angle 0.5 is turned into degrees and counted the other way: 0.5 × 57.29578 = 28.65, so the
  // rotation is 360 − 28.65 = 331.35.
  EXPECT_FLOAT_EQ(360.0f - 0.5f * 57.29578f, kitten.GetRotation());
  const vorn::CRect r = sprite->GetRect();
  EXPECT_GT(r.w, 32);  // the rotated picture is larger
  // The body's centre maps at 6 pixels a unit from (400, 300), less half the rotated size: x 10
  // gives 400 + 60 = 460 and y 5 gives 300 + 30 = 330.
  EXPECT_EQ(static_cast<int>(460.0f - r.w / 2.0f), r.x);
  EXPECT_EQ(static_cast<int>(330.0f - r.h / 2.0f), r.y);

  struct Case {
    float x, y;
    bool parked;
  } cases[] = {
      {200.0f, 0.0f, true},  {-80.0f, 0.0f, true}, {0.0f, 60.0f, true}, {0.0f, -60.0f, true},
      {66.0f, 0.0f, false},  {0.0f, 49.0f, false}, {std::numeric_limits<float>::infinity(), 0.0f, true},
  };
  for (const Case& c : cases) {
    kitten.OnBodyUpdate(c.x, c.y, 0.5f, 2.5f, 2.5f, 1, 0);
    // A parked sprite sits at (798, 598). With the same mapping, x 66 puts the centre at 796 and y
    // 49 at 594, both still on the screen. x 200, x -80 and y ±60 fall off it.
    const bool parked = sprite->GetX() == 798 && sprite->GetY() == 598;
    EXPECT_EQ(c.parked, parked) << c.x << ", " << c.y;
  }
}

TEST(GameBodyTest, ThePlayersFirstPoseAtTheCentreLeavesItsSpriteWhereItsFileSays) {
  Playing p;
  CGameBody player(&p.game->GetRules());
  player.SetBodyIndex(7);
  // Body index 7 takes the player's picture. Its first update at the centre leaves the rect the
  // sprite file gives.
  player.OnBodyUpdate(0.0f, 0.0f, 1.0f, 5.0f, 5.0f, 0, 0);
  CSprite* sprite = player.GetSprite();
  ASSERT_NE(nullptr, sprite);
  EXPECT_EQ("data/gfx/gorblin.xml", sprite->GetName());
  const vorn::CRect filed = sprite->GetRect();
  player.OnBodyUpdate(0.0f, 0.0f, 1.0f, 5.0f, 5.0f, 0, 0);
  EXPECT_EQ(filed, sprite->GetRect());
  // The angle 1.0 is ignored for this body: x -10 centres the sprite at 400 − 60 = 340, keeping
  // its file width and a rotation of 0.
  player.OnBodyUpdate(-10.0f, 0.0f, 1.0f, 5.0f, 5.0f, 0, 0);  // moved, but never rotated
  EXPECT_EQ(340 - filed.w / 2, sprite->GetX());
  EXPECT_EQ(filed.w, sprite->GetRect().w);
  EXPECT_EQ(0.0f, player.GetRotation());
}

TEST(GameBodyTest, CollisionsAndDamagePassTheBodiesIndicesToTheRules) {
  Playing p;
  vorn::CGameRules& rules = p.game->GetRules();
  rules.NewKitten();
  CGameBody kitten(&rules), wall(&rules);
  kitten.SetBodyIndex(8);
  wall.SetBodyIndex(1);
  // Both directions of the kitten–wall contact add 1 to the history, and the contact with no
  // partner adds 0.
  kitten.OnCollision(10.0f, &wall);
  wall.OnCollision(10.0f, &kitten);
  kitten.OnCollision(10.0f, nullptr);  // a body without listener counts as 0
  EXPECT_EQ((std::vector<int>{1, 1, 0}), rules.GetContactHistory());

  p.session.Clock()->Advance(1000);
  kitten.myHitPoints = -100.0f;
  kitten.OnSpin(8.0f);  // slow and wrecked: no spin for the rules
  kitten.OnDamage();
  EXPECT_EQ(0, rules.GetSpinCount());
  // A spin of 11 on the same wrecked body does reach the rules at the next OnDamage, raising the
  // count to 1.
  kitten.OnSpin(11.0f);
  kitten.OnDamage();
  EXPECT_EQ(1, rules.GetSpinCount());
}

}  // namespace
