#ifndef VORN_GFX_CSPRITEMOVER_H
#define VORN_GFX_CSPRITEMOVER_H

#include <string>

#include "vorn/gfx/cspriteeffect.h"
#include "vorn/utils/calculator/ccalculator.h"

namespace vorn {

// Moves a sprite from where it is to the end point over the duration.
class CSpriteMover : public CTimedSpriteEffect {
 public:
  CSpriteMover(CSprite* sprite, int endX, int endY, types::ticks duration);
  void Apply(float progress) override;

 private:
  int myEndX, myEndY;
  int myStartX, myStartY;
};

class CLinearSpriteMover : public CSpriteMover {
 public:
  using CSpriteMover::CSpriteMover;
};

// Moves along the value of an expression in the progress "t" (not clamped).
class CCurveSpriteMover : public CSpriteMover {
 public:
  CCurveSpriteMover(CSprite* sprite, int endX, int endY, types::ticks duration,
                    const std::string& expression);
  void Apply(float progress) override;

 private:
  std::string myExpression;
  CCalculator<float> myCalculator;
};

}  // namespace vorn

#endif
