#ifndef VORN_GFX_CSPRITETWEENTARGET_H
#define VORN_GFX_CSPRITETWEENTARGET_H

#include "vorn/types.h"

namespace vorn {

class CSprite;

// What a tween changes on its sprite, driven by a value that runs from 0 at
// the start to 1 at the end.
class ISpriteTweenTarget {
 public:
  explicit ISpriteTweenTarget(CSprite* sprite) : mySprite(sprite) {}
  virtual ~ISpriteTweenTarget() {}
  virtual void SetValue(float progress) = 0;
  // The value of the tween's final update; a target that skips values
  // still applies this one.
  virtual void SetLastValue(float progress) { SetValue(progress); }
  virtual CSprite* GetSprite() const { return mySprite; }

 private:
  CSprite* mySprite;
};

// Moves the sprite from where it was when the target was built to the end
// point; values outside 0..1 move past either end.
class CMoveTweenTarget : public ISpriteTweenTarget {
 public:
  CMoveTweenTarget(CSprite* sprite, int endX, int endY);
  void SetValue(float progress) override;

 private:
  int myEndX, myEndY;
  int myStartX, myStartY;
};

// Fades the sprite from its alpha when the target was built to the end
// alpha, applying only one value in every `every` (a fade step copies the
// image).
class CAlphaTweenTarget : public ISpriteTweenTarget {
 public:
  CAlphaTweenTarget(CSprite* sprite, types::uint8 endAlpha, int every = 1);
  void SetValue(float progress) override;
  void SetLastValue(float progress) override;

 private:
  void Set(float progress);

  types::uint8 myEndAlpha;
  types::uint8 myStartAlpha;
  int myEvery;
  int myCounter;
};

}  // namespace vorn

#endif
