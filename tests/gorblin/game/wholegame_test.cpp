// Whole games in-process on a manual clock: the screens, the kittens of a
// game, game over and a new game, focus loss, and reproducible scores.

#include <gtest/gtest.h>

#include <string>

#include "gamesession.h"
#include "gorblin/game/bonustable.h"
#include "gorblin/game/cgamescreen.h"
#include "gorblin/game/cspritetimer.h"
#include "gorblin/game/worldtransform.h"
#include "vorn/inputdevice/cmouse.h"
#include "vorn/taskcore/cfakethread.h"

namespace {

using game_test::CGameSession;
using game_test::CLineRecorderTask;
using game_test::Seed7;
using vorn::CGameScreen;
using vorn::CGorblinTask;
using vorn::CPhysicsWorld;

vorn::CTaskTypeRegistrar<CLineRecorderTask> theRecorderType("linerecorder");

int CountLines(const std::string& text) {
  int n = 0;
  for (const std::string& line : CLineRecorderTask::Lines()) n += line.find(text) != std::string::npos;
  return n;
}

// Keeps the pointer a little below a new kitten, so that the player knocks
// it about, and after a while sweeps it to and fro so that no kitten comes
// to rest on the player.
void Chase(CGameSession& session, int pass) {
  CPhysicsWorld* world = session.Game()->GetWorld();
  if (world->GetBodyCount() > CPhysicsWorld::LEVEL_BODIES && pass % 400 < 150) {
    const vorn::RigidBody& kitten = world->GetBody(CPhysicsWorld::LEVEL_BODIES);
    vorn::CVector2<int> p = vorn::WorldToScreen(
        vorn::CVector2<float>(kitten.position.x, kitten.position.y + 6.0f));
    session.MoveMouse(p.x, p.y);
  } else {
    session.MoveMouse(150 + (pass * 7) % 500, 420);
  }
}

// Plays from the help screen to the game-over screen, chasing the kittens.
void PlayToGameOver(CGameSession& session) {
  CGorblinTask* game = session.Game();
  session.Click(400, 300);
  ASSERT_FALSE(game->IsShowingScreen());
  for (int pass = 0; pass < 40000 && !game->IsShowingScreen(); ++pass) {
    Chase(session, pass);
    session.Pass();
  }
  ASSERT_TRUE(game->IsShowingScreen()) << "the game did not end: " << game->GetRules().GetKittensLeft() << " left, rules time " << game->GetRules().Now() << " bodies " << game->GetWorld()->GetBodyCount();
}

TEST(WholeGameTest, TitleHelpPlayGameOverAndANewGame) {
  vorn::testing::CTempDir dir;
  game_test::CLogLines log;
  CGameSession session(game_test::RecordingScript(), Seed7);
  CGorblinTask* game = session.Game();
  ASSERT_NE(nullptr, game);

  // The title waits for a left click with the game paused.
  session.Run(500);
  ASSERT_TRUE(game->IsShowingScreen());
  EXPECT_EQ(CGameScreen::STATE_TITLE, game->GetScreen()->GetState());
  EXPECT_NE(nullptr, game->GetScreen()->GetPicture());
  EXPECT_TRUE(game->IsPaused());
  EXPECT_EQ(CPhysicsWorld::LEVEL_BODIES, game->GetWorld()->GetBodyCount());

  session.Click(400, 300, 4);  // a right click does nothing
  EXPECT_EQ(CGameScreen::STATE_TITLE, game->GetScreen()->GetState());
  session.Click(400, 300);
  ASSERT_TRUE(game->IsShowingScreen());
  EXPECT_EQ(CGameScreen::STATE_WAITING, game->GetScreen()->GetState());
  EXPECT_NE(nullptr, game->GetScreen()->GetBubbles());
  session.Run(300);
  EXPECT_TRUE(game->IsPaused());

  PlayToGameOver(session);
  vorn::CGameRules& rules = game->GetRules();
  EXPECT_EQ(CGameScreen::STATE_WAITING, game->GetScreen()->GetState());
  EXPECT_TRUE(rules.IsGameOver());
  EXPECT_EQ(-1, rules.GetKittensLeft());
  EXPECT_EQ(0, rules.GetKittensLeftCounter().GetTarget());  // shows 0, not -1
  EXPECT_TRUE(game->IsPaused());
  EXPECT_EQ(1, log.Count("Gameover"));
  // Eleven kittens, each leaving through the oven or the hellfire.
  EXPECT_EQ(11, CountLines("PlayEffect( \"data/sfx/kitten_burn.wav\" )"))
      << ::testing::PrintToString(CLineRecorderTask::Lines());
  EXPECT_EQ(CPhysicsWorld::LEVEL_BODIES, game->GetWorld()->GetBodyCount());
  const int score = rules.GetScoreCounter().GetTarget();
  EXPECT_GT(score, 0);
  session.Run(3000);
  EXPECT_EQ(score, rules.GetScoreCounter().GetShown());  // the display caught up

  // A click starts a new game from scratch.
  session.Click(400, 300);
  EXPECT_FALSE(game->IsShowingScreen());
  EXPECT_FALSE(game->IsPaused());
  EXPECT_EQ(10, rules.GetKittensLeft());
  EXPECT_EQ(0, rules.GetScoreCounter().GetTarget());
  EXPECT_EQ(10, rules.GetKittensLeftCounter().GetShown());
}

TEST(WholeGameTest, SameSeedAndSameInputGiveTheSameFinalScore) {
  vorn::testing::CTempDir dir;
  CGameSession session(game_test::RecordingScript(), Seed7);
  CGorblinTask* game = session.Game();
  session.Click(400, 300);
  PlayToGameOver(session);
  const int first = game->GetRules().GetScoreCounter().GetTarget();
  PlayToGameOver(session);  // the game-over click starts the second game
  const int second = game->GetRules().GetScoreCounter().GetTarget();
  EXPECT_GT(first, 0);
  EXPECT_EQ(first, second);
}

TEST(WholeGameTest, ConsoleLinesToTheGameSpawnKittensEvenOnTheTitle) {
  vorn::testing::CTempDir dir;
  CGameSession session(game_test::RecordingScript());
  CGorblinTask* game = session.Game();
  EXPECT_EQ("", CGameSession::Basic()->Execute("game::kitten"));
  EXPECT_EQ(CPhysicsWorld::LEVEL_BODIES + 1, game->GetWorld()->GetBodyCount());
  session.Run(500);
  EXPECT_TRUE(game->IsPaused());
  // A new game starts with the level only (newgame_test.cpp has the rest).
  session.Click(400, 300);
  session.Press(1);
  ASSERT_FALSE(game->IsShowingScreen());
  EXPECT_EQ(CPhysicsWorld::LEVEL_BODIES, game->GetWorld()->GetBodyCount());
  session.Run(500);
  const int before = game->GetWorld()->GetBodyCount();
  for (int i = 0; i < 100; ++i) CGameSession::Basic()->Execute("game::more");
  EXPECT_EQ(before + 100, game->GetWorld()->GetBodyCount());
  session.Run(500);
}

TEST(WholeGameTest, StoppingTheGameOnAScreenLeavesTheMouseWithNoScreen) {
  vorn::testing::CTempDir dir;
  game_test::CLogLines log;
  CGameSession session(game_test::RecordingScript());
  ASSERT_NE(nullptr, session.Game());
  CGameSession::Basic()->Execute("stoptask( \"game\" )");
  session.Pass();
  EXPECT_EQ(nullptr, session.Game());
  // Clicks reach no freed screen (the sanitizer build would say so).
  session.Click(400, 300);
  session.Click(400, 300);
  session.Run(200);
  EXPECT_EQ(0, log.Count("no GFXFactory"));
}

// Quitting in the middle of a game, with popups, signs and effects on show.
TEST(WholeGameTest, QuitFreesEveryGameSpriteAndThreadBeforeTheGraphicsGo) {
  vorn::testing::CTempDir dir;
  game_test::CLogLines log;
  {
    CGameSession session(game_test::RecordingScript(), Seed7);
    CGorblinTask* game = session.Game();
    session.Click(400, 300);
    session.Click(400, 300);
    session.Run(1500);
    game->GetRules().AwardBonus(vorn::BONUS_ONE_TOUCH, vorn::CVector2<int>(50, 150), 0);
    game->GetRules().OnKittenGrilled(8);
    EXPECT_GT(vorn::GetKeptSpriteCount(), 3);
    EXPECT_FALSE(vorn::HasNoFakeThreads());
    session.Pass();
    session.Quit();
    EXPECT_EQ(0, vorn::GetKeptSpriteCount());
    EXPECT_TRUE(vorn::HasNoFakeThreads());
  }
  EXPECT_EQ(0, log.Count("no GFXFactory"));
  EXPECT_EQ(0, log.Count("Couldn't load sprite"));
}

}  // namespace
