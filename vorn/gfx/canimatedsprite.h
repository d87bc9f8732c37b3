#ifndef VORN_GFX_CANIMATEDSPRITE_H
#define VORN_GFX_CANIMATEDSPRITE_H

#include <memory>
#include <string>
#include <vector>

#include "vorn/gfx/csprite.h"
#include "vorn/types.h"

namespace vorn {

class CAnimation;

// A sprite that owns named animations and plays one of them, driven by the
// animation updater. It is never scaled or rotated.
class CAnimatedSprite : public CSprite {
 public:
  enum { TYPE = 4 };

  CAnimatedSprite();
  explicit CAnimatedSprite(IPixel* image);
  ~CAnimatedSprite() override;

  int GetType() const override { return TYPE; }
  void Serialize(CXmlFileSys* filesys) override;
  void Resize(int w, int h) override;
  void Rotate(float degrees) override;
  // Keeps the position when that animation is already playing; otherwise
  // makes it current (an unknown name keeps the current one) and starts it
  // at frame 0.
  void PlayAnimation(const std::string& name) override;

  // Takes the animation; the first one added becomes current.
  void AddAnimation(CAnimation* animation);
  void Play();
  void Pause();
  // Pause, and back to the start.
  void Stop();

  // Called by the updater when the sprite is due, in this order.
  void AdvanceTime(types::ticks now);
  void Update();
  // On the clock the updater is given.
  types::ticks GetNextUpdateTime() const;

  int GetFrameCount() const;
  int GetCurrentFrame() const { return myCurrentFrame; }
  void SetCurrentFrame(int frame) { myCurrentFrame = frame; }
  std::string GetCurrentAnimationName() const;
  bool IsPlaying() const { return myPlaying; }
  types::ticks GetAnimationTime() const { return myAnimationTime; }
  // 2 plays at half speed. Values of 0 or below are refused with a warning.
  void SetSlowdown(float factor);
  float GetTimeMultiplier() const { return myTimeMultiplier; }
  int GetAnimationCount() const { return static_cast<int>(myAnimations.size()); }
  const CAnimation* GetAnimation(int index) const { return myAnimations[index].get(); }

 private:
  // The current animation can show its current frame.
  bool CanApply() const;

  std::vector<std::unique_ptr<CAnimation>> myAnimations;
  CAnimation* myCurrentAnimation;
  int myCurrentFrame;
  types::ticks myAnimationTime;
  types::ticks myReferenceTime;
  types::ticks myMinimumUpdateTime;
  bool myPlaying;
  float myTimeMultiplier;
};

}  // namespace vorn

#endif
