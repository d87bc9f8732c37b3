/*
 * Moves a sprite by linear interpolation, from the position it had when the mover was built to the
 * end point. The curve mover can first reshape the progress through an expression.
 */
#include "vorn/gfx/cspritemover.h"

#include "vorn/gfx/csprite.h"
#include "vorn/gfx/effectexpression.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

CSpriteMover::CSpriteMover(CSprite* sprite, int endX, int endY, types::ticks duration)
    : CTimedSpriteEffect(sprite, duration),
      myEndX(endX),
      myEndY(endY),
      myStartX(sprite->GetX()),
      myStartY(sprite->GetY()) {}

// Example: start X 10, end X 30 and progress 0.5 give 10 + 10 = 20.
void CSpriteMover::Apply(float progress) {
  GetSprite()->MoveTo(myStartX + ClampToInt(static_cast<float>(myEndX - myStartX) * progress),
                      myStartY + ClampToInt(static_cast<float>(myEndY - myStartY) * progress));
}

CCurveSpriteMover::CCurveSpriteMover(CSprite* sprite, int endX, int endY, types::ticks duration,
                                     const std::string& expression)
    : CSpriteMover(sprite, endX, endY, duration), myExpression(expression) {}

// An empty expression leaves the progress linear. Otherwise the result may fall outside 0..1 and
// move the sprite past either end.
void CCurveSpriteMover::Apply(float progress) {
  if (!myExpression.empty()) progress = myCalculator.Evaluate(SubstituteProgress(myExpression, progress));
  CSpriteMover::Apply(progress);
}

}  // namespace vorn
