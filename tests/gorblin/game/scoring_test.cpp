// The game's scoring arithmetic: damage points, spin looks and bonuses,
// hit-point marks, the end-of-kitten contact scan and the rolling display.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "gorblin/game/bonustable.h"
#include "gorblin/game/scoring.h"

namespace {

using namespace vorn;

TEST(ScoringTest, DamagePointsFollowTheCubeOfTheImpulseWithinFiveToAThousand) {
  struct Case {
    float impulse2;
    int points;
  } cases[] = {
      {3001.0f, 50},     // sqrt 54.8 -> c 10: 10 * 10 * 5 / 100 * 10
      {2500.0f, 50},     // c exactly 10
      {10.0f, 5},        // c 0: raised to the minimum
      {400.0f, 5},       // c 4: 4 * 4 * 2 / 100 = 0
      {10000.0f, 400},   // c 20: 20 * 20 * 10 / 100 * 10
      {18225.0f, 940},   // c 27: 27 * 27 * 13 / 100 = 94
      {19600.0f, 1000},  // c 28: 1090, cut to the maximum
      {1.0e12f, 1000},   // c far beyond 28 must not overflow
      {std::numeric_limits<float>::infinity(), 1000},
      {std::numeric_limits<float>::quiet_NaN(), 5},
      {-1.0f, 5},  // sqrt of a negative number is NaN
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.points, DamagePoints(c.impulse2)) << c.impulse2;
  }
}

TEST(ScoringTest, SpinLooksAndSpeedsAreWholeAbsoluteValues) {
  struct Case {
    float w;
    int speed;
    int look;
  } cases[] = {
      {0.0f, 0, 0},     {5.9f, 5, 0},     {-5.9f, 5, 0},   {6.0f, 6, 1},
      {-10.99f, 10, 1}, {11.0f, 11, 2},   {-11.0f, 11, 2}, {1.0e20f, 2147483647, 2},
      {-1.0e20f, 2147483647, 2},          {std::numeric_limits<float>::quiet_NaN(), 0, 0},
      {-std::numeric_limits<float>::infinity(), 2147483647, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.speed, SpinSpeed(c.w)) << c.w;
    EXPECT_EQ(c.look, SpinLook(c.w)) << c.w;
  }
}

TEST(ScoringTest, DamageStatesOnlyGetWorse) {
  struct Case {
    int state;
    float hitPoints;
    int next;
  } cases[] = {
      {1, 3000.0f, 1}, {1, 1500.0f, 1}, {1, 1499.0f, 2}, {1, -1.0f, 3},  // both steps at once
      {2, -1.0f, 3},   {2, 0.0f, 2},    {2, 2000.0f, 2}, {3, 3000.0f, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.next, NextDamageState(c.state, c.hitPoints)) << c.state << " " << c.hitPoints;
  }
}

TEST(ScoringTest, HitPointMarksScoreFiveEachWhenCrossedDownwards) {
  struct Case {
    float last, now;
    int points;
  } cases[] = {
      {3000.0f, 2900.0f, 0},   // a kitten starts at the first mark: it never scores
      {1600.0f, 1500.0f, 5},   // reaching the mark counts
      {1500.0f, 1400.0f, 0},   // already at it
      {1600.0f, -10.0f, 10},   // two marks at once
      {3100.0f, -10.0f, 15},
      {-10.0f, 1600.0f, 0},    // upwards never scores
      {100.0f, 0.0f, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.points, HitPointPoints(c.last, c.now)) << c.last << " -> " << c.now;
  }
}

TEST(ScoringTest, ContactScanFindsOneTouchAndWallBounce) {
  struct Case {
    std::vector<int> history;
    int touches;
    bool oneTouch;
    bool wallBounce;
  } cases[] = {
      {{}, 0, false, false},
      {{7}, 1, true, false},
      {{7, 7, 7}, 3, true, false},            // repeats of one touch
      {{7, 1}, 1, true, true},                // player, then the right wall
      {{7, 7, 1, 0, 3}, 2, true, true},
      {{3, 7}, 1, false, false},              // something else touched it first
      {{7, 3, 7}, 2, false, false},           // a second touch after another contact
      {{1}, 0, false, true},                  // a wall bounce without the player
      {{7, 1, 7}, 2, false, false},           // the last touch clears the bounce
      {{7, 1, 7, 1}, 2, false, true},
      {{8, 9}, 0, false, false},              // other kittens
  };
  for (const Case& c : cases) {
    ContactScan scan = ScanContacts(c.history);
    SCOPED_TRACE(::testing::PrintToString(c.history));
    EXPECT_EQ(c.touches, scan.playerTouches);
    EXPECT_EQ(c.oneTouch, scan.oneTouch);
    EXPECT_EQ(c.wallBounce, scan.wallBounce);
  }
}

TEST(ScoringTest, SpinBonusesComeEveryFifthSpin) {
  struct Case {
    int count;
    int toucher;
    int kind;
  } cases[] = {
      {0, 7, -1},
      {4, 7, -1},
      {5, 7, BONUS_MASTER_SPINNER},
      {9, 7, -1},
      {10, 7, BONUS_GURU_SPINNER},
      {15, 7, BONUS_GURU_SPINNER},
      {5, 3, BONUS_EXPERT_SPINNER},
      {5, 8, BONUS_EXPERT_SPINNER},  // nobody touched it yet
      {6, 3, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.kind, SpinBonusKind(c.count, c.toucher)) << c.count << " by " << c.toucher;
  }
}

TEST(ScoringTest, BonusTableHoldsPointsAndSigns) {
  InitBonusTable();
  struct Case {
    int kind;
    int points;
    const char* sign;
  } cases[] = {
      {0, 0, "data/gfx/b_grilled_kitten.xml"},  {1, 3000, "data/gfx/b_long_shot.xml"},
      {2, 4500, "data/gfx/b_wall_bounce.xml"},  {3, 0, ""},
      {4, 0, ""},                               {5, 2000, "data/gfx/b_bashing.xml"},
      {6, 7000, "data/gfx/b_one_touch.xml"},    {7, 750, "data/gfx/b_expert_spinner.xml"},
      {8, 2000, "data/gfx/b_master_spinner.xml"}, {9, 5000, "data/gfx/b_guru_spinner.xml"},
      {10, 0, ""},                              {-1, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.points, GetBonusPoints(c.kind)) << c.kind;
    EXPECT_EQ(c.sign, GetBonusSign(c.kind)) << c.kind;
  }
}

// The shown values of successive rolls from 0.
std::vector<int> Rolls(int target, int count) {
  std::vector<int> shown;
  int value = 0;
  for (int i = 0; i < count; ++i) {
    value = RollShownValue(value, target);
    shown.push_back(value);
  }
  return shown;
}

TEST(ScoringTest, ShownValueRollsWithStridesAndFinishesWithSingleSteps) {
  EXPECT_EQ(Rolls(50, 11), (std::vector<int>{11, 22, 33, 44, 45, 46, 47, 48, 49, 50, 50}));
  EXPECT_EQ(Rolls(7000, 5), (std::vector<int>{1111, 2222, 2333, 2444, 2555}));
  EXPECT_EQ(Rolls(-50, 5), (std::vector<int>{-11, -22, -33, -44, -45}));
  EXPECT_EQ(Rolls(1, 2), (std::vector<int>{1, 1}));
  EXPECT_EQ(Rolls(40000, 1), (std::vector<int>{11111}));
}

TEST(ScoringTest, RollingReachesEveryTargetWithoutOvershoot) {
  const int targets[] = {0, 1, 11, 12, 99, 5001, 7000, 29999, 123456, -40000,
                         2147483647, -2147483647 - 1};
  const int starts[] = {0, 2147483647, -2147483647 - 1, 500};
  for (int start : starts) {
    for (int target : targets) {
      int value = start;
      int runs = 0;
      while (value != target && runs < 1000000) {
        int next = RollShownValue(value, target);
        // Always strictly closer, never past the target.
        ASSERT_TRUE(value < target ? (next > value && next <= target)
                                   : (next < value && next >= target))
            << start << " -> " << target << " at " << value;
        value = next;
        ++runs;
      }
      EXPECT_EQ(target, value) << start << " -> " << target;
    }
  }
}

}  // namespace
