/*
 * Creates tweens that own themselves. On each update a tween turns the progress into a value and
 * hands it to its target, which decides what changes on the sprite.
 */
#include "vorn/gfx/cspritetween.h"

#include "vorn/gfx/cspritetweentarget.h"
#include "vorn/gfx/effectexpression.h"

namespace vorn {

CSpriteTween* CSpriteTween::Start(ISpriteTweenTarget* target, types::ticks duration, const std::string& expression,
                                  bool clamp) {
  return new CSpriteTween(target, duration, expression, clamp);
}

CSpriteTween::CSpriteTween(ISpriteTweenTarget* target, types::ticks duration,
                           const std::string& expression, bool clamp)
    : CTimedSpriteEffect(target->GetSprite(), duration),
      myTarget(target),
      myClamp(clamp),
      myExpression(expression) {}

CSpriteTween::~CSpriteTween() = default;

// The negated test also turns a NaN result into 0. The finished update goes through SetLastValue,
// so a target that skips values still lands on the last one.
void CSpriteTween::Apply(float progress) {
  float value = progress;
  if (!myExpression.empty()) {
    value = myCalculator.Evaluate(SubstituteProgress(myExpression, progress));
    if (myClamp) {
      if (value > 1.0f) value = 1.0f;
      if (!(value >= 0.0f)) value = 0.0f;
    }
  }
  if (IsFinished()) {
    myTarget->SetLastValue(value);
  } else {
    myTarget->SetValue(value);
  }
}

}  // namespace vorn
