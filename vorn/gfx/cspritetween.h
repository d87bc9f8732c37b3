#ifndef VORN_GFX_CSPRITETWEEN_H
#define VORN_GFX_CSPRITETWEEN_H

#include <memory>
#include <string>

#include "vorn/gfx/cspriteeffect.h"
#include "vorn/utils/calculator/ccalculator.h"

namespace vorn {

class ISpriteTweenTarget;

// Feeds its target the progress, or the value of an expression in the
// progress "t" (limited to 0..1 when clamped), on every update.
class CSpriteTween : public CTimedSpriteEffect {
 public:
  // Takes the target.
  CSpriteTween(ISpriteTweenTarget* target, types::ticks duration,
               const std::string& expression = std::string(), bool clamp = true);
  ~CSpriteTween() override;

  void Apply(float progress) override;

 private:
  std::unique_ptr<ISpriteTweenTarget> myTarget;
  bool myClamp;
  std::string myExpression;
  CCalculator<float> myCalculator;
};

}  // namespace vorn

#endif
