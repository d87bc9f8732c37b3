/*
 * Turns physics readings into points and states with plain arithmetic and keeps no state between
 * calls. The rules pass it impulses, spin speeds, hit points and a kitten's contact history, and
 * the score counter uses its rolling step.
 */
#include "gorblin/game/scoring.h"

#include <cmath>

#include "gorblin/game/bonustable.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

namespace {
// From here on the points are at their maximum; clamping c keeps c * c * c
// within int for any impulse.
const int MAX_DAMAGE_FACTOR = 28;
}  // namespace

int DamagePoints(float impulse2) {
  int c = ClampToInt(std::sqrt(impulse2) / 50.0f * 10.0f);
  if (c > MAX_DAMAGE_FACTOR) c = MAX_DAMAGE_FACTOR;
  if (c < 0) c = 0;
  // Example: impulse2 10000 gives c 20 and p 20*20*10/100*10 = 400. A c of 5 gives 50/100 = 0,
  // raised to 5, and a c of 28 gives 1090, capped at 1000.
  int p = (c * c * (c / 2)) / 100 * 10;
  if (p < 5) p = 5;
  if (p > 1000) p = 1000;
  return p;
}

int SpinSpeed(float angularVelocity) { return ClampToInt(std::fabs(angularVelocity)); }

int SpinLook(float angularVelocity) {
  int a = SpinSpeed(angularVelocity);
  if (a > 10) return 2;
  if (a > 5) return 1;
  return 0;
}

int NextDamageState(int state, float hitPoints) {
  if (hitPoints < 1500.0f && state == 1) state = 2;
  if (hitPoints < 0.0f && state == 2) state = 3;
  return state;
}

int HitPointPoints(float lastHitPoints, float hitPoints) {
  static const float marks[] = {3000.0f, 1500.0f, 0.0f};
  int points = 0;
  for (float mark : marks) {
    // Each mark crossed since the last reading is worth five points: going from 3200 down to -10
    // crosses all three marks and gives 15.
    if (hitPoints <= mark && lastHitPoints > mark) points += 5;
  }
  return points;
}

ContactScan ScanContacts(const std::vector<int>& history) {
  ContactScan scan = {0, false, false};
  bool otherSeen = false;
  for (int index : history) {
    if (index == PLAYER_BODY_INDEX) {
      ++scan.playerTouches;
      scan.wallBounce = false;
      // In the end oneTouch is true only when no other body had been seen before the latest player
      // touch. wallBounce is true only when the right wall came after the last player touch, if
      // there was one.
      scan.oneTouch = !otherSeen;
    } else {
      otherSeen = true;
      if (index == RIGHT_WALL_BODY) scan.wallBounce = true;
    }
  }
  return scan;
}

int SpinBonusKind(int spinCount, int lastToucher) {
  if (spinCount <= 0 || spinCount % 5 != 0) return -1;
  if (lastToucher == PLAYER_BODY_INDEX) {
    return spinCount < 10 ? BONUS_MASTER_SPINNER : BONUS_GURU_SPINNER;
  }
  return BONUS_EXPERT_SPINNER;
}

int RollShownValue(int shown, int target) {
  // 64-bit, so that values near the ends of int cannot overflow.
  long long s = shown;
  const long long t = target;
  if (s == t) return shown;
  s += s < t ? 1 : -1;
  static const struct {
    long long gap, stride;
  } strides[] = {{10, 10}, {100, 100}, {5000, 1000}, {30000, 10000}};
  for (const auto& step : strides) {
    // Example: from 0 towards 12345 the value goes to 1, then 11, 111 and 1111 in one call; close
    // to the target, as from 12340 to 12345, it moves by 1.
    if (s + step.gap < t) {
      s += step.stride;
    } else if (t < s - step.gap) {
      s -= step.stride;
    }
  }
  return static_cast<int>(s);
}

}  // namespace vorn
