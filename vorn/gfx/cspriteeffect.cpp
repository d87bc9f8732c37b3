/*
 * Sprite effects register with the animation updater when built and unregister when deleted. A
 * timed effect turns the updater's clock into a progress from 0 to 1 and passes it to Apply.
 * Pausing moves the start time forward by the paused time, so progress resumes where it stopped.
 * SetTimeMultiply first undoes an earlier speed change and then rescales the duration and start
 * time around the last update, keeping the progress reached.
 */
#include "vorn/gfx/cspriteeffect.h"

#include <cmath>
#include <cstdint>

#include "vorn/gfx/canimationupdater.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

CSpriteEffect::CSpriteEffect(CSprite* sprite) : mySprite(sprite), myFinished(false) {
  CAnimationUpdater::GetSingletonPtr()->AddEffect(this);
}

CSpriteEffect::~CSpriteEffect() { CAnimationUpdater::GetSingletonPtr()->RemoveEffect(this); }

CTimedSpriteEffect::CTimedSpriteEffect(CSprite* sprite, types::ticks duration)
    : CSpriteEffect(sprite),
      myStartTime(CAnimationUpdater::GetSingletonPtr()->GetTime()),
      myDuration(duration),
      myLastUpdateTime(myStartTime),
      myPaused(false),
      myTimeMultiplier(1.0f) {}

// Example: while paused for 200 ticks, the start moves from 1000 to 1200, so progress is unchanged
// on Resume.
void CTimedSpriteEffect::Update(types::ticks now) {
  if (myPaused) {
    myStartTime += now - myLastUpdateTime;
    myLastUpdateTime = now;
    return;
  }
  myLastUpdateTime = now;
  // This case also avoids dividing by zero. SetFinished runs before Apply in both finishing paths.
  if (myDuration == 0) {
    SetFinished(true);
    Apply(1.0f);
    return;
  }
  float progress = static_cast<float>(static_cast<double>(now - myStartTime) / myDuration);
  if (progress > 1.0f) {
    progress = 1.0f;
    SetFinished(true);
  }
  // The negated test also turns NaN into 0.
  if (!(progress >= 0.0f)) progress = 0.0f;
  Apply(progress);
}

namespace {
// Non-positive values and NaN give 0. Values at or above the largest 32-bit value saturate.
types::ticks TruncateTicks(double value) {
  if (!(value > 0.0)) return 0;
  if (value >= 4294967295.0) return 4294967295u;
  return static_cast<types::ticks>(value);
}

// A point on the clock given as a (possibly negative) distance from
// `from`; times wrap like every unsigned difference on the clock.
types::ticks TicksAt(types::ticks from, double offset) {
  const double at = std::floor(static_cast<double>(from) + offset);
  // An out-of-range or NaN result leaves the time at `from`.
  if (!(std::fabs(at) < 9.0e15)) return from;
  return static_cast<types::ticks>(static_cast<int64_t>(at));
}
}  // namespace

// This refuses 0, negatives, NaN, infinities and values whose reciprocal overflows. Example:
// duration 1000, start 0, last update 400 (progress 0.4) and multiplier 2 give k 0.5, duration 500
// and start 200. Progress at 400 is then 200/500, which is 0.4.
void CTimedSpriteEffect::SetTimeMultiply(float multiplier) {
  if (!(multiplier > 0.0f) || std::isinf(multiplier) || std::isinf(1.0f / multiplier)) {
    GetLogger()->Warning() << "CSpriteEffect::SetTimeMultiply - needs a speed above 0, not "
                           << multiplier << "\n";
    return;
  }
  // Undoing the old factor: continuing the example, multiplier 1 gives r 2, duration 1000 and
  // start floor(400.5 - 400), which is 0. The +0.5 rounds the truncation.
  if (myTimeMultiplier != 1.0f) {
    const double r = 1.0 / static_cast<double>(myTimeMultiplier);
    const double elapsed = static_cast<double>(myLastUpdateTime - myStartTime);
    myDuration = TruncateTicks(myDuration * r + 0.5);
    myStartTime = TicksAt(myLastUpdateTime, 0.5 - elapsed * r);
    myTimeMultiplier = 1.0f;
  }
  if (multiplier == 1.0f) return;
  myTimeMultiplier = 1.0f / multiplier;
  const double k = static_cast<double>(myTimeMultiplier);
  const double elapsed = static_cast<double>(myLastUpdateTime - myStartTime);
  myDuration = TruncateTicks(myDuration * k);
  myStartTime = TicksAt(myLastUpdateTime, -elapsed * k);
}

}  // namespace vorn
