#include "vorn/utils/random/random.h"

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "vorn/platform/crt.h"

namespace {

const double kScale = 4.656612875e-10;

// The minimal-standard sequence from seed 1, as published with the generator.
TEST(Random, EngineSequenceFromSeedOne) {
  const double states[] = {16807,      282475249, 1622650073, 984943658,  1144108930,
                           470211272,  101027544, 1457850878, 1458777923, 2007237709};
  vorn::SetRandomSeed(1);
  for (double state : states) EXPECT_EQ(state * kScale, vorn::RandomUnit());

  // The generator's classic check: the 10000th state from seed 1.
  vorn::SetRandomSeed(1);
  double last = 0;
  for (int i = 0; i < 10000; ++i) last = vorn::RandomUnit();
  EXPECT_EQ(1043618065 * kScale, last);
}

TEST(Random, StuckSeedsBehaveLikeOne) {
  vorn::SetRandomSeed(1);
  std::vector<double> fromOne;
  for (int i = 0; i < 5; ++i) fromOne.push_back(vorn::RandomUnit());

  const double stuck[] = {0, 0.75, 2147483647.0, -2147483647.0, 4294967294.0};
  for (double seed : stuck) {
    vorn::SetRandomSeed(seed);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fromOne[i], vorn::RandomUnit()) << "seed " << seed;
  }

  // Seed 0 used to give max on every draw.
  vorn::SetRandomSeed(0);
  int maxima = 0;
  for (int i = 0; i < 100; ++i) maxima += vorn::RandomInt(0, 10) == 10;
  EXPECT_LT(maxima, 50);
}

TEST(Random, OddSeedsStayInsideTheUnitInterval) {
  const double seeds[] = {-1, -123456789, 2147483646, 1e300, -1e300, 3.5e9,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
  for (double seed : seeds) {
    vorn::SetRandomSeed(seed);
    for (int i = 0; i < 100; ++i) {
      double u = vorn::RandomUnit();
      ASSERT_GT(u, 0.0) << "seed " << seed;
      ASSERT_LT(u, 1.0) << "seed " << seed;
    }
  }
}

TEST(Random, IntRoundsToNearest) {
  vorn::SetRandomSeed(12345);
  int counts[3] = {0, 0, 0};
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) {
    int v = vorn::RandomInt(-1, 1);
    ASSERT_GE(v, -1);
    ASSERT_LE(v, 1);
    ++counts[v + 1];
  }
  // The ends come up half as often as the middle.
  EXPECT_NEAR(0.25, counts[0] / double(draws), 0.02);
  EXPECT_NEAR(0.50, counts[1] / double(draws), 0.02);
  EXPECT_NEAR(0.25, counts[2] / double(draws), 0.02);

  for (int i = 0; i < 100; ++i) EXPECT_EQ(5, vorn::RandomInt(5, 5));
  for (int i = 0; i < 100; ++i) {
    int v = vorn::RandomInt(INT_MIN, INT_MAX);
    (void)v;  // the full range must not overflow (checked by the sanitizer build)
  }
}

TEST(Random, FloatRange) {
  vorn::SetRandomSeed(99);
  float lowest = 10, highest = -10;
  for (int i = 0; i < 10000; ++i) {
    float f = vorn::RandomFloat(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    lowest = std::min(lowest, f);
    highest = std::max(highest, f);
  }
  EXPECT_LT(lowest, -1.9f);
  EXPECT_GT(highest, 2.9f);
}

TEST(Random, WeightedFavoursAndStaysInRange) {
  vorn::SetRandomSeed(777);
  int counts[4] = {0, 0, 0, 0};
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    // 12 and 99 lie outside 10..13 and are ignored.
    int v = vorn::RandomWeighted(10, 13, {12, 9, 99}, 7.0f);
    ASSERT_GE(v, 10);
    ASSERT_LE(v, 13);
    ++counts[v - 10];
  }
  EXPECT_NEAR(0.7, counts[2] / double(draws), 0.02);
  EXPECT_NEAR(0.1, counts[0] / double(draws), 0.02);
  EXPECT_NEAR(0.1, counts[3] / double(draws), 0.02);

  // All weights zero: the scan picks nothing and the result is max, not 0.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(8, vorn::RandomWeighted(5, 8, {5, 6, 7, 8}, 0.0f));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(4, vorn::RandomWeighted(4, 4, {}, 1.0f));
}

TEST(Random, PlatformRangeFunction) {
  vorn::platform::SRand(1);
  // The platform generator from seed 1 begins 41, 18467, 6334, 26500.
  EXPECT_EQ(41, vorn::Random(0, 99));
  EXPECT_EQ(67, vorn::Random(0, 99));
  EXPECT_EQ(10 + 6334 % 5, vorn::Random(10, 14));
  EXPECT_EQ(-5 + 26500 % 11, vorn::Random(-5, 5));

  for (int i = 0; i < 100; ++i) EXPECT_EQ(3, vorn::Random(3, 3));
  bool seen[11] = {};
  for (int i = 0; i < 1000; ++i) {
    int v = vorn::Random(0, 10);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 10);
    seen[v] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);

  // The engine generator is not touched by the platform one.
  vorn::SetRandomSeed(1);
  vorn::Random(0, 10);
  EXPECT_EQ(16807 * kScale, vorn::RandomUnit());

  EXPECT_EQ(4, vorn::Random(4, 3));  // an empty range does not divide by zero
}

}  // namespace
