// The game object's pacing on a manual clock: physics steps with a catch-up
// limit, one rules tick per update, and pausing on focus loss.

#include <gtest/gtest.h>

#include "gamesession.h"
#include "gorblin/game/cgamescreen.h"

namespace {

using game_test::CGameSession;
using game_test::Playing;
using vorn::CGorblinTask;

TEST(PacingTest, PhysicsStepsAreStrictlyLongerThanFiveMillisecondsAndAtMostFour) {
  struct Case {
    vorn::types::ticks after;
    int steps;
    vorn::types::ticks left;
  } cases[] = {
      {100, 4, 0},  // a long stall: four steps and the rest dropped
      {12, 2, 2},
      {5, 0, 5},    // not strictly more than one step
      {6, 1, 1},
      {20, 3, 5},
      {21, 4, 0},   // the fourth step resets even with 1 ms left
  };
  Playing p;
  ASSERT_FALSE(p.game->IsShowingScreen());
  for (const Case& c : cases) {
    p.game->GetPhysicsTimer().Reset();
    p.session.Clock()->Advance(c.after);
    p.game->Update();
    EXPECT_EQ(c.steps, p.game->GetLastStepCount()) << c.after << " ms";
    EXPECT_EQ(c.left, p.game->GetPhysicsTimer().GetTime()) << c.after << " ms";
  }
}

TEST(PacingTest, RulesTickOncePerUpdateHoweverLargeTheBacklog) {
  Playing p;
  vorn::CTimer& rules = p.game->GetRulesTimer();
  rules.Reset();
  p.session.Clock()->Advance(350);
  const vorn::types::ticks expected[] = {250, 150, 50, 50};
  for (vorn::types::ticks left : expected) {
    p.game->Update();
    EXPECT_EQ(left, rules.GetTime());
  }
  rules.Reset();
  p.session.Clock()->Advance(100);  // exactly one period: not yet
  p.game->Update();
  EXPECT_EQ(100u, rules.GetTime());
}

TEST(PacingTest, TheFirstKittenComesAtTheFirstTickPastSixHundredMilliseconds) {
  Playing p;
  const int level = vorn::CPhysicsWorld::LEVEL_BODIES;
  vorn::types::ticks spawnedAt = 0;
  for (int i = 0; i < 200 && spawnedAt == 0; ++i) {
    p.session.Pass(10);
    if (p.game->GetWorld()->GetBodyCount() > level) spawnedAt = p.game->GetRules().Now();
  }
  EXPECT_GT(spawnedAt, 600u);
  EXPECT_LE(spawnedAt, 720u);
  EXPECT_TRUE(p.game->GetRules().IsKittenInPlay());
}

TEST(PacingTest, FocusLossPausesPlayAndScreensStayPausedWhenItReturns) {
  vorn::testing::CTempDir dir;
  CGameSession session(game_test::RecordingScript());
  CGorblinTask* game = session.Game();
  // Title, then help: focus coming back does not start anything.
  for (int click = 0; click < 2; ++click) {
    session.Focus(false);
    session.Pass();
    session.Focus(true);
    session.Run(1000);
    EXPECT_TRUE(game->IsPaused()) << click;
    EXPECT_EQ(vorn::CPhysicsWorld::LEVEL_BODIES, game->GetWorld()->GetBodyCount()) << click;
    session.Click(400, 300);
  }
  ASSERT_FALSE(game->IsShowingScreen());
  session.Run(1000);
  ASSERT_GT(game->GetWorld()->GetBodyCount(), vorn::CPhysicsWorld::LEVEL_BODIES);

  // During play: everything stands still without focus, and goes on after.
  session.Focus(false);
  session.Pass();
  EXPECT_TRUE(game->IsPaused());
  const vorn::RigidBody before = game->GetWorld()->GetBody(vorn::CPhysicsWorld::LEVEL_BODIES);
  const vorn::types::ticks rulesTime = game->GetRules().Now();
  session.Run(2000);
  const vorn::RigidBody still = game->GetWorld()->GetBody(vorn::CPhysicsWorld::LEVEL_BODIES);
  EXPECT_EQ(before.position.x, still.position.x);
  EXPECT_EQ(before.position.y, still.position.y);
  EXPECT_EQ(rulesTime, game->GetRules().Now());
  session.Focus(true);
  session.Pass();
  EXPECT_FALSE(game->IsPaused());
  session.Run(200);
  const vorn::RigidBody moved = game->GetWorld()->GetBody(vorn::CPhysicsWorld::LEVEL_BODIES);
  EXPECT_NE(still.position.y, moved.position.y);
  EXPECT_GT(game->GetRules().Now(), rulesTime);
}

}  // namespace
