// A game ends once: the game-over screen comes at the first rules tick with
// the kittens used up, however many kittens leave in one step and however
// late the main loop runs; the kittens still in the arena stay where they
// are until the next game clears them.

#include <gtest/gtest.h>

#include "gamesession.h"
#include "gorblin/game/cgamescreen.h"

namespace {

using game_test::CGameSession;
using game_test::CLineRecorderTask;
using game_test::CLogLines;
using game_test::Playing;
using vorn::CPhysicsWorld;

vorn::CTaskTypeRegistrar<CLineRecorderTask> theRecorderType("linerecorder");

TEST(GameOverTest, ALateLoopWithAHundredSpawnedKittensEndsTheGameOnce) {
  CLogLines log;
  // A world in which several kittens leave in the last tick (with the
  // time's seed that is not always so: seed 9 has one leave).
  Playing p(game_test::Seed7);
  vorn::CGameRules& rules = p.game->GetRules();
  CPhysicsWorld* world = p.game->GetWorld();
  for (int i = 0; i < 100; ++i) CGameSession::Basic()->Execute("game::spawn");
  // Each pass 350 ms late: the rules fall behind by 250 ms a pass.
  for (int i = 0; i < 2000 && !p.game->IsShowingScreen(); ++i) p.session.Pass(350);
  ASSERT_TRUE(p.game->IsShowingScreen());
  EXPECT_LT(rules.GetKittensLeft(), -1) << "several kittens left in the last tick";
  EXPECT_GT(world->GetBodyCount(), CPhysicsWorld::LEVEL_BODIES) << "no kittens are left in the arena";

  const int left = rules.GetKittensLeft();
  const int bodies = world->GetBodyCount();
  for (int i = 0; i < 20; ++i) p.session.Pass(350);
  EXPECT_EQ(1, log.Count("Gameover"));
  EXPECT_EQ(vorn::CGameScreen::STATE_WAITING, p.game->GetScreen()->GetState());
  // Nothing moves on the game-over screen: no kitten leaves, none is spawned.
  EXPECT_EQ(left, rules.GetKittensLeft());
  EXPECT_EQ(bodies, world->GetBodyCount());

  // The next game starts afresh and, left to itself, ends once more.
  p.session.Click(400, 300);
  ASSERT_FALSE(p.game->IsShowingScreen());
  EXPECT_EQ(CPhysicsWorld::LEVEL_BODIES, world->GetBodyCount());
  p.session.RunUntil(120000, [&] { return p.game->IsShowingScreen(); });
  ASSERT_TRUE(p.game->IsShowingScreen());
  EXPECT_EQ(2, log.Count("Gameover"));
  EXPECT_EQ(-1, rules.GetKittensLeft());
}

}  // namespace
