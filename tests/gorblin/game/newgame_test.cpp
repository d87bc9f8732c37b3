// A new game starts with the level and the player only: kittens still in the
// arena (spawned from the console, or left over from the last game) are gone
// before the first step, so none of them is grilled, pays a bonus or counts
// as a finished kitten.

#include <gtest/gtest.h>

#include <string>

#include "gamesession.h"
#include "gorblin/game/cgamebody.h"
#include "gorblin/game/cspritetimer.h"
#include "vorn/gfx/csprite.h"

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

// The level's and the player's sprites, null where a body has none yet.
std::vector<vorn::CSprite*> LevelSprites(CGorblinTask* game) {
  std::vector<vorn::CSprite*> sprites;
  CPhysicsWorld* world = game->GetWorld();
  for (int i = 0; i < CPhysicsWorld::LEVEL_BODIES && i < world->GetBodyCount(); ++i) {
    vorn::CGameBody* body = dynamic_cast<vorn::CGameBody*>(world->GetBody(i).listener);
    sprites.push_back(body ? body->GetSprite() : nullptr);
  }
  return sprites;
}

// A click on the game-over screen while the game task is paused starts the
// new game whole: the score, the kittens, the level and the player are
// there at once, and the game waits, paused, until the task resumes.
TEST(NewGameTest, AClickWhileTheTaskIsPausedStartsTheGameWholeAndItWaits) {
  struct Case {
    const char* name;
    void (*pause)(CGameSession& session);
    void (*resume)(CGameSession& session);
  } cases[] = {
      {"pausetask", [](CGameSession&) { CGameSession::Basic()->Execute("pausetask( \"game\" )"); },
       [](CGameSession&) { CGameSession::Basic()->Execute("resumetask( \"game\" )"); }},
      {"the window's focus", [](CGameSession& session) { session.Focus(false); },
       [](CGameSession& session) { session.Focus(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vorn::testing::CTempDir dir;
    CGameSession session(game_test::RecordingScript());
    CGorblinTask* game = session.Game();
    ASSERT_NE(nullptr, game);
    session.Click(400, 300);
    session.Click(400, 300);
    session.Run(2000);
    // Where play puts the walls: their bodies never move.
    std::vector<vorn::CRect> walls;
    for (vorn::CSprite* sprite : LevelSprites(game)) walls.push_back(sprite ? sprite->GetRect() : vorn::CRect());
    game->GameOver();
    vorn::CGameRules& rules = game->GetRules();
    ASSERT_TRUE(game->IsShowingScreen());

    c.pause(session);
    ASSERT_TRUE(game->IsTaskPaused());
    session.Click(400, 300);
    ASSERT_FALSE(game->IsShowingScreen()) << "the click was not taken";
    EXPECT_EQ(10, rules.GetKittensLeft());
    EXPECT_EQ(0, rules.GetScoreCounter().GetTarget());
    EXPECT_NE(nullptr, game->GetBackground());
    EXPECT_NE(nullptr, rules.GetOven());
    std::vector<vorn::CSprite*> sprites = LevelSprites(game);
    ASSERT_EQ(static_cast<size_t>(CPhysicsWorld::LEVEL_BODIES), sprites.size());
    for (int i = 0; i < CPhysicsWorld::LEVEL_BODIES; ++i) {
      SCOPED_TRACE("body " + std::to_string(i));
      ASSERT_NE(nullptr, sprites[i]) << "not drawn";
      EXPECT_NE(nullptr, sprites[i]->GetParent()) << "not on the screen";
      if (i != CPhysicsWorld::PLAYER_BODY && i != CPhysicsWorld::OVEN_BODY) {
        EXPECT_EQ(walls[i], sprites[i]->GetRect());
      }
    }

    // Paused, it stays as it is.
    session.Run(2000);
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(0u, game->GetRulesTimer().GetTime());
    EXPECT_FALSE(rules.IsKittenInPlay());
    EXPECT_EQ(CPhysicsWorld::LEVEL_BODIES, game->GetWorld()->GetBodyCount());

    // Resumed, the game is played from its start.
    c.resume(session);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_TRUE(session.RunUntil(1000, [&] { return rules.IsKittenInPlay(); }));
    EXPECT_EQ(10, rules.GetKittensLeft());
    EXPECT_FALSE(game->IsShowingScreen());
  }
}

}  // namespace
