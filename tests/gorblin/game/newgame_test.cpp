// A new game starts with the level and the player only: kittens still in the
// arena (spawned from the console, or left over from the last game) are gone
// before the first step, so none of them is grilled, pays a bonus or counts
// as a finished kitten.

#include <gtest/gtest.h>

#include <string>

#include "gamesession.h"
#include "gorblin/game/cspritetimer.h"

namespace {

using game_test::CGameSession;
using game_test::CLineRecorderTask;
using vorn::CGorblinTask;
using vorn::CPhysicsWorld;

vorn::CTaskTypeRegistrar<CLineRecorderTask> theRecorderType("linerecorder");

const int EXTRA_KITTENS = 20;

int CountLines(const std::string& text) {
  int n = 0;
  for (const std::string& line : CLineRecorderTask::Lines()) n += line.find(text) != std::string::npos;
  return n;
}

void SpawnExtraKittens() {
  for (int i = 0; i < EXTRA_KITTENS; ++i) CGameSession::Basic()->Execute("game::kitten");
}

TEST(NewGameTest, StartsWithTheLevelOnlyAndElevenKittensToPlay) {
  struct Case {
    const char* name;
    // Brings the game to a screen whose click starts a new game, with the
    // extra kittens in the arena.
    void (*prepare)(CGameSession& session, CGorblinTask* game);
  } cases[] = {
      {"spawned on the title",
       [](CGameSession& session, CGorblinTask*) {
         SpawnExtraKittens();
         session.Click(400, 300);  // the help screen
       }},
      {"left over from a game",
       [](CGameSession& session, CGorblinTask* game) {
         session.Click(400, 300);
         session.Click(400, 300);
         session.Run(200);
         SpawnExtraKittens();
         session.Pass();
         game->GameOver();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vorn::testing::CTempDir dir;
    CGameSession session(game_test::RecordingScript());
    CGorblinTask* game = session.Game();
    ASSERT_NE(nullptr, game);
    c.prepare(session, game);
    ASSERT_TRUE(game->IsShowingScreen());
    ASSERT_EQ(CPhysicsWorld::LEVEL_BODIES + EXTRA_KITTENS, game->GetWorld()->GetBodyCount());

    session.Click(400, 300);  // a new game
    ASSERT_FALSE(game->IsShowingScreen());
    EXPECT_EQ(CPhysicsWorld::LEVEL_BODIES, game->GetWorld()->GetBodyCount());

    // Half a second of play: the rules' first kitten is not due yet.
    CLineRecorderTask::Lines().clear();
    const int keptBefore = vorn::GetKeptSpriteCount();
    session.Run(500);
    vorn::CGameRules& rules = game->GetRules();
    EXPECT_EQ(0, CountLines("kitten_burn.wav")) << "a kitten was grilled or burnt";
    EXPECT_EQ(0, rules.GetScoreCounter().GetTarget()) << "a bonus was paid";
    EXPECT_LE(vorn::GetKeptSpriteCount(), keptBefore) << "a popup, sign or effect appeared";
    EXPECT_EQ(10, rules.GetKittensLeft());  // eleven to play: 10 to 0
    EXPECT_FALSE(rules.IsGameOver());
    EXPECT_FALSE(game->IsShowingScreen());

    // Then the game's own first kitten, and the game goes on.
    session.RunUntil(1000, [&] { return rules.IsKittenInPlay(); });
    EXPECT_TRUE(rules.IsKittenInPlay());
    EXPECT_EQ(CPhysicsWorld::LEVEL_BODIES + 1, game->GetWorld()->GetBodyCount());
    session.Run(300);
    EXPECT_EQ(10, rules.GetKittensLeft());
    EXPECT_FALSE(game->IsShowingScreen());
  }
}

}  // namespace
