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
  // Starts a tween that owns itself: the animation updater deletes it once
  // it has finished or when the effects of its sprite are removed, and the
  // tween deletes the target it takes. Deleting it before then ends it.
  static CSpriteTween* Start(ISpriteTweenTarget* target, types::ticks duration,
                             const std::string& expression = std::string(), bool clamp = true);
  ~CSpriteTween() override;

  void Apply(float progress) override;

 private:
  CSpriteTween(ISpriteTweenTarget* target, types::ticks duration, const std::string& expression, bool clamp);

  std::unique_ptr<ISpriteTweenTarget> myTarget;
  bool myClamp;
  std::string myExpression;
  CCalculator<float> myCalculator;
};

}  // namespace vorn

#endif
