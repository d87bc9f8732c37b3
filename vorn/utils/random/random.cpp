#include "vorn/utils/random/random.h"

#include <climits>
#include <cmath>

#include "vorn/platform/crt.h"

namespace vorn {

namespace {

const int MODULUS = 2147483647;

double& Seed() {
  static double seed = 0;
  return seed;
}

// The generator state held by a seed: its whole part, with the states at
// which the generator would stick (multiples of the modulus, 0 included)
// replaced by 1. Seeds beyond the int range are reduced first.
int StateOf(double seed) {
  double whole = std::trunc(seed);
  if (!(whole >= INT_MIN && whole <= INT_MAX)) {
    whole = std::fmod(whole, static_cast<double>(MODULUS));
    if (whole != whole) whole = 1;  // NaN or infinity
  }
  int state = static_cast<int>(whole);
  if (state % MODULUS == 0) state = 1;
  return state;
}

}  // namespace

void SetRandomSeed(double seed) {
  Seed() = StateOf(seed) == 1 ? 1.0 : seed;
}

double RandomUnit() {
  int state = StateOf(Seed());
  // Schrage's factorisation of 16807 * state mod (2^31 - 1).
  state = 16807 * (state % 127773) - 2836 * (state / 127773);
  if (state <= 0) state += MODULUS;
  Seed() = state;
  return state * 4.656612875e-10;
}

int RandomInt(int min, int max) {
  const double span = static_cast<double>(max) - min;
  return static_cast<int>(min + static_cast<long long>(RandomUnit() * span + 0.5));
}

float RandomFloat(float min, float max) {
  const float span = max - min;
  return static_cast<float>(min + RandomUnit() * span);
}

int RandomWeighted(int min, int max, const std::vector<int>& favoured, float factor) {
  const long long n = static_cast<long long>(max) - min + 1;
  if (n <= 0) return max;
  std::vector<float> weights(static_cast<size_t>(n), 1.0f / n);
  for (std::vector<int>::const_iterator v = favoured.begin(); v != favoured.end(); ++v) {
    const long long i = static_cast<long long>(*v) - min;
    if (i >= 0 && i < n) weights[static_cast<size_t>(i)] *= factor;
  }
  float sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) sum += weights[i];
  for (size_t i = 0; i < weights.size(); ++i) weights[i] /= sum;

  double d = RandomUnit();
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] >= d) return static_cast<int>(min + static_cast<long long>(i));
    d -= weights[i];
  }
  // Only rounding can get here; stay inside the range.
  return max;
}

int Random(int min, int max) {
  const long long range = static_cast<long long>(max) - min + 1;
  if (range <= 0) return min;
  return static_cast<int>(min + platform::Rand() % range);
}

}  // namespace vorn
