/*
 * Checks the engine's Rand and SRand. Seed 1 must give a fixed known sequence. Reseeding with the
 * same value must replay the same 50 draws for seeds from 0 to the largest unsigned, and seeds 1
 * and 2 must differ in their first draw. A million draws from seed 12345 must reach both ends of
 * 0..32767, matching RAND_MAXIMUM.
 */
#include "vorn/platform/crt.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using vorn::platform::Rand;
using vorn::platform::SRand;

TEST(PlatformRand, SequenceFromSeedOne) {
  SRand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int e : expected) EXPECT_EQ(e, Rand());
}

TEST(PlatformRand, SameSeedSameSequence) {
  const unsigned int seeds[] = {0u, 7u, 1700000000u, 0xffffffffu};
  for (unsigned int seed : seeds) {
    SRand(seed);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Rand());
    SRand(seed);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(first[i], Rand()) << "seed " << seed;
  }
  SRand(1);
  int a = Rand();
  SRand(2);
  EXPECT_NE(a, Rand());
}

TEST(PlatformRand, CoversZeroTo32767) {
  SRand(12345);
  // lowest starts at the top of the range, so the first draw already lowers it.
  int lowest = vorn::platform::RAND_MAXIMUM, highest = 0;
  for (int i = 0; i < 1000000; ++i) {
    int v = Rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
    if (v < lowest) lowest = v;
    if (v > highest) highest = v;
  }
  EXPECT_EQ(0, lowest);
  EXPECT_EQ(32767, highest);
  EXPECT_EQ(32767, vorn::platform::RAND_MAXIMUM);
}

}  // namespace
