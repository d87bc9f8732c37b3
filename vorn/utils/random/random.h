#ifndef VORN_UTILS_RANDOM_RANDOM_H
#define VORN_UTILS_RANDOM_RANDOM_H

#include <vector>

namespace vorn {

// The engine's own generator (Park-Miller minimal standard). Its state is
// one process-wide number, 0 until seeded; a state of 0 (or any multiple of
// 2147483647) is taken as 1, since the generator would stick there.
void SetRandomSeed(double seed);

// The next value of the engine generator, in (0, 1).
double RandomUnit();

// min..max, rounded to the nearest: min and max come up half as often as
// each value between them.
int RandomInt(int min, int max);

// min + unit * (max - min), in float.
float RandomFloat(float min, float max);

// min..max, where each value listed in favoured has its weight multiplied
// by factor.
int RandomWeighted(int min, int max, const std::vector<int>& favoured, float factor);

// min..max from the platform generator (vorn::platform::Rand).
int Random(int min, int max);

}  // namespace vorn

#endif
