#ifndef VORN_GFX_CSPRITEEFFECT_H
#define VORN_GFX_CSPRITEEFFECT_H

#include "vorn/types.h"

namespace vorn {

class CSprite;

// Changes one sprite on every graphics update until it is finished. An
// effect registers itself with the animation updater when it is built and
// unregisters when it is deleted; the updater deletes finished effects.
class CSpriteEffect {
 public:
  explicit CSpriteEffect(CSprite* sprite);
  virtual ~CSpriteEffect();
  CSpriteEffect(const CSpriteEffect&) = delete;
  CSpriteEffect& operator=(const CSpriteEffect&) = delete;

  virtual void Update(types::ticks now) = 0;
  virtual bool IsAbout(const CSprite* sprite) const { return sprite == mySprite; }
  virtual bool IsFinished() const { return myFinished; }
  virtual void SetFinished(bool finished) { myFinished = finished; }
  virtual void Pause() {}
  virtual void Resume() {}
  virtual void SetTimeMultiply(float multiplier) { (void)multiplier; }

  CSprite* GetSprite() const { return mySprite; }

 private:
  CSprite* mySprite;
  bool myFinished;
};

// An effect that runs a progress from 0 to 1 over its duration on the
// updater's clock, and can be paused and sped up.
class CTimedSpriteEffect : public CSpriteEffect {
 public:
  CTimedSpriteEffect(CSprite* sprite, types::ticks duration);

  // A duration of 0 applies the end at once and finishes.
  void Update(types::ticks now) override;
  void Pause() override { myPaused = true; }
  void Resume() override { myPaused = false; }
  // m is a speed: 2 halves the remaining and the elapsed time, keeping the
  // progress reached. Values of 0 or below are refused with a warning.
  void SetTimeMultiply(float multiplier) override;
  virtual void Apply(float progress) = 0;

  types::ticks GetDuration() const { return myDuration; }
  types::ticks GetStartTime() const { return myStartTime; }
  bool IsPaused() const { return myPaused; }

 private:
  types::ticks myStartTime;
  types::ticks myDuration;
  types::ticks myLastUpdateTime;
  bool myPaused;
  float myTimeMultiplier;
};

}  // namespace vorn

#endif
