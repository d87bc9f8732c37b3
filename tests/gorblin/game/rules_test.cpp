// The rules' reactions to what the world reports: damage points, kitten
// sounds, spin bonuses, the end-of-kitten bonuses and the end of a game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamesession.h"
#include "gorblin/game/cspritetimer.h"

namespace {

using game_test::CLineRecorderTask;
using game_test::CLogLines;
using game_test::Playing;
using vorn::CGameRules;
using vorn::CVector2;

const CVector2<float> AT(0.0f, 0.0f);

int Score(CGameRules& rules) { return rules.GetScoreCounter().GetTarget(); }

// The kinds of the bonuses awarded, from the debug lines "PlayEffect: n".
std::vector<int> Bonuses(const CLogLines& log) {
  std::vector<int> kinds;
  const std::string marker = "PlayEffect: ";
  for (const std::string& line : log.lines) {
    size_t at = line.find(marker);
    if (at != std::string::npos) kinds.push_back(std::stoi(line.substr(at + marker.size())));
  }
  return kinds;
}

int KittenSounds() {
  int n = 0;
  for (const std::string& line : CLineRecorderTask::Lines()) {
    n += line.find("data/sfx/kitten_0") != std::string::npos;
  }
  return n;
}

TEST(RulesTest, HitsScoreDamagePointsUnlessThePlayerTouchedTheKittenThisTick) {
  Playing p;
  CGameRules& rules = p.game->GetRules();
  rules.Tick();
  const int start = Score(rules);
  rules.OnCollision(8, 3001.0f, AT, 3, 2000.0f);  // a wall hits the kitten
  EXPECT_EQ(start + 50, Score(rules));
  EXPECT_EQ(50, rules.GetDamageTotal());
  rules.OnCollision(3, 3001.0f, AT, 8, 2000.0f);  // the wall's side of it scores nothing
  rules.OnCollision(8, 3000.0f, AT, 3, 2000.0f);  // not above 3000
  EXPECT_EQ(start + 50, Score(rules));

  rules.OnCollision(8, 50000.0f, AT, 7, 2000.0f);  // the player's hits never score
  EXPECT_TRUE(rules.HasPlayerTouched());
  rules.OnCollision(8, 10000.0f, AT, 3, 2000.0f);  // and silence the rest of the tick
  EXPECT_EQ(start + 50, Score(rules));
  rules.Tick();
  rules.OnCollision(8, 10000.0f, AT, 3, 2000.0f);
  EXPECT_EQ(start + 50 + 400, Score(rules));
  EXPECT_EQ((std::vector<int>{3, 3, 3, 7, 3, 3}), rules.GetContactHistory());
  EXPECT_EQ(3, rules.GetLastToucher());
}

TEST(RulesTest, KittenSoundsComeFromHardNonPlayerHitsAtMostEvery350Milliseconds) {
  Playing p;
  CGameRules& rules = p.game->GetRules();
  p.session.Clock()->Advance(1000);
  CLineRecorderTask::Lines().clear();
  rules.OnCollision(8, 6000.0f, AT, 7, 3000.0f);  // the player: never
  EXPECT_EQ(0, KittenSounds());
  rules.OnCollision(8, 5000.0f, AT, 3, 3000.0f);  // not above 5000
  EXPECT_EQ(0, KittenSounds());
  rules.OnCollision(8, 6000.0f, AT, 3, 3000.0f);
  EXPECT_EQ(1, KittenSounds());
  p.session.Clock()->Advance(350);
  rules.OnCollision(8, 6000.0f, AT, 3, 3000.0f);
  rules.OnCollision(4, 6000.0f, AT, 8, 3000.0f);
  EXPECT_EQ(1, KittenSounds());
  p.session.Clock()->Advance(1);
  rules.OnCollision(4, 6000.0f, AT, 8, 3000.0f);
  EXPECT_EQ(2, KittenSounds());
  for (const std::string& line : CLineRecorderTask::Lines()) {
    EXPECT_TRUE(line == "PlayEffect( \"data/sfx/kitten_01.wav\" )" ||
                line == "PlayEffect( \"data/sfx/kitten_02.wav\" )" ||
                line == "PlayEffect( \"data/sfx/kitten_03.wav\" )" ||
                line == "PlayEffect( \"data/sfx/kitten_04.wav\" )" ||
                line == "PlayEffect( \"data/sfx/kitten_05.wav\" )")
        << line;
  }
}

// Fast spins at the given gap, each scored separately.
std::vector<int> Spins(Playing& p, int count, vorn::types::ticks gap) {
  CGameRules& rules = p.game->GetRules();
  std::vector<int> points;
  for (int i = 0; i < count; ++i) {
    p.session.Clock()->Advance(gap);
    const int before = Score(rules);
    rules.OnKittenSpin(8, AT, 12.0f, 3000.0f);
    points.push_back(Score(rules) - before);
  }
  return points;
}

TEST(RulesTest, FastSpinsScoreByTheirCountAndEarnSpinnerBonuses) {
  {
    Playing p;
    CGameRules& rules = p.game->GetRules();
    rules.NewKitten();
    rules.OnCollision(8, 1.0f, AT, 3, 3000.0f);  // last toucher: a wall
    CLogLines log;
    // Every fifth spin: expert spinner, and the count starts again.
    EXPECT_EQ((std::vector<int>{5, 10, 15, 20, 25 + 750, 5}), Spins(p, 6, 351));
    EXPECT_EQ((std::vector<int>{7}), Bonuses(log));
    EXPECT_EQ(1, rules.GetSpinCount());
    EXPECT_EQ((std::vector<int>{0}), Spins(p, 1, 350));  // too soon after the last
    EXPECT_EQ(1, log.Count("kitten_spin_count: 0"));
  }
  {
    Playing p;
    CGameRules& rules = p.game->GetRules();
    rules.NewKitten();
    rules.OnCollision(8, 1.0f, AT, 7, 3000.0f);  // last toucher: the player
    CLogLines log;
    std::vector<int> points = Spins(p, 10, 251);
    EXPECT_EQ((std::vector<int>{10, 20, 30, 40, 50 + 2000, 60, 70, 80, 90, 100 + 5000}), points);
    EXPECT_EQ((std::vector<int>{8, 9}), Bonuses(log));
    EXPECT_EQ(10, rules.GetSpinCount());
    // A pause of more than 750 ms ends the series.
    p.session.Clock()->Advance(751);
    rules.OnKittenSpin(8, AT, 2.0f, 3000.0f);
    EXPECT_EQ(0, rules.GetSpinCount());
  }
}

TEST(RulesTest, HitPointMarksScoreOnlyBelowTheStart) {
  Playing p;
  CGameRules& rules = p.game->GetRules();
  rules.NewKitten();
  const int start = Score(rules);
  rules.OnKittenSpin(8, AT, 1.0f, 2990.0f);  // the 3000 mark never scores
  EXPECT_EQ(start, Score(rules));
  rules.OnKittenSpin(8, AT, 1.0f, 1500.0f);
  rules.OnKittenSpin(8, AT, 1.0f, -1.0f);
  EXPECT_EQ(start + 10, Score(rules));
  rules.OnKittenSpin(7, AT, 20.0f, -1000.0f);  // bodies below 8 are ignored
  EXPECT_EQ(start + 10, Score(rules));
}

TEST(RulesTest, GrilledKittenEarnsItsBonusesDownTheLeftOfTheScreen) {
  Playing p;
  CGameRules& rules = p.game->GetRules();
  rules.NewKitten();
  rules.OnCollision(8, 1.0f, CVector2<float>(0.0f, 40.0f), 7, 3000.0f);  // one touch
  rules.Tick();
  for (int i = 0; i < 5; ++i) rules.OnCollision(8, 1.0e9f, AT, 1, 1000.0f);  // 5 x 1000
  rules.OnCollision(8, 6400.0f, AT, 1, 1000.0f);  // c 16: 200
  ASSERT_EQ(5200, rules.GetDamageTotal());
  rules.SetKittenPosition(CVector2<float>(-70.0f, 0.0f));  // far from the touch
  const int start = Score(rules);
  const int kittensLeft = rules.GetKittensLeft();
  CLogLines log;
  rules.OnKittenGrilled(8);
  EXPECT_EQ((std::vector<int>{0, 5, 1, 6, 2}), Bonuses(log));
  EXPECT_EQ(start + 5700 + 2000 + 3000 + 7000 + 4500, Score(rules));
  EXPECT_EQ(1, log.Count("kitten_damage_bonus: 5200"));
  EXPECT_EQ(1, log.Count("gorb_touch_count: 1"));
  EXPECT_EQ(0, log.Count("Couldn't load sprite"));
  EXPECT_FALSE(rules.IsKittenInPlay());
  EXPECT_EQ(kittensLeft - 1, rules.GetKittensLeft());
  EXPECT_EQ("PlayEffect( \"data/sfx/kitten_burn.wav\" )", CLineRecorderTask::Lines().back());
}

// The long shot pays for a kitten grilled more than 50 world units from
// where the player last touched it; at 50 exactly it does not. A squared
// distance held against 50, or a plain one against 2500, fails a case here.
TEST(RulesTest, LongShotPaysOnlyBeyondFiftyUnitsFromThePlayersTouch) {
  const struct {
    const char* what;
    CVector2<float> touch, grill;
    bool longShot;
  } cases[] = {
      {"49.9 to the left", {0.0f, 0.0f}, {-49.9f, 0.0f}, false},
      {"50.1 to the left", {0.0f, 0.0f}, {-50.1f, 0.0f}, true},
      {"50 straight down: not beyond", {10.0f, -20.0f}, {10.0f, 30.0f}, false},
      {"50 on a 30-40 diagonal: not beyond", {0.0f, 0.0f}, {-30.0f, 40.0f}, false},
      {"50.06 on the diagonal", {0.0f, 0.0f}, {-30.1f, 40.0f}, true},
      {"to the right, 64.5", {-0.5f, 12.0f}, {64.0f, 12.0f}, true},
      {"7 away", {0.0f, 0.0f}, {-7.0f, 0.0f}, false},
  };
  Playing p;
  CGameRules& rules = p.game->GetRules();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rules.NewKitten();
    rules.OnCollision(8, 1.0f, c.touch, 7, 3000.0f);  // the player's only touch
    rules.SetKittenPosition(c.grill);
    CLogLines log;
    const int start = Score(rules);
    rules.OnKittenGrilled(8);
    // Grilled (the damage total + 500), long shot (3000), one touch (7000).
    if (c.longShot) {
      EXPECT_EQ((std::vector<int>{0, 1, 6}), Bonuses(log));
      EXPECT_EQ(start + 500 + 3000 + 7000, Score(rules));
    } else {
      EXPECT_EQ((std::vector<int>{0, 6}), Bonuses(log));
      EXPECT_EQ(start + 500 + 7000, Score(rules));
    }
  }
}

TEST(RulesTest, PlainGrillingAndBurningEarnOnlyWhatTheyShould) {
  Playing p;
  CGameRules& rules = p.game->GetRules();
  rules.NewKitten();
  rules.OnCollision(8, 1.0f, AT, 3, 3000.0f);  // no player, no right wall
  CLogLines log;
  const int start = Score(rules);
  rules.OnKittenGrilled(8);
  EXPECT_EQ((std::vector<int>{0}), Bonuses(log));  // grilled: the damage total + 500
  EXPECT_EQ(start + 500, Score(rules));

  rules.NewKitten();
  log.Clear();
  rules.OnKittenBurned(8);
  EXPECT_TRUE(Bonuses(log).empty());
  EXPECT_EQ(start + 500, Score(rules));
  EXPECT_EQ(8, rules.GetKittensLeft());
}

TEST(RulesTest, TheGameEndsWhenTheKittensLeftFallBelowZero) {
  Playing p;
  CGameRules& rules = p.game->GetRules();
  for (int i = 0; i < 10; ++i) rules.KittenDone();
  EXPECT_EQ(0, rules.GetKittensLeft());
  EXPECT_FALSE(rules.IsGameOver());
  EXPECT_EQ(0, rules.GetKittensLeftCounter().GetTarget());
  rules.KittenDone();
  EXPECT_TRUE(rules.IsGameOver());
  EXPECT_EQ(0, rules.GetKittensLeftCounter().GetTarget());
  p.session.Run(200);  // the next tick ends it
  EXPECT_TRUE(p.game->IsShowingScreen());
  EXPECT_TRUE(p.game->IsPaused());
}

}  // namespace
