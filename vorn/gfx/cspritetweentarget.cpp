/*
 * Turns a tween's value into a sprite position or alpha, interpolated from what the sprite had
 * when the target was built.
 */
#include "vorn/gfx/cspritetweentarget.h"

#include "vorn/gfx/csprite.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

namespace {
// Example: start 10, end 30 and progress 0.25 give 10 + 5 = 15.
int Between(int start, int end, float progress) {
  return start + ClampToInt(static_cast<float>(end - start) * progress);
}
}  // namespace

CMoveTweenTarget::CMoveTweenTarget(CSprite* sprite, int endX, int endY)
    : ISpriteTweenTarget(sprite),
      myEndX(endX),
      myEndY(endY),
      myStartX(sprite->GetX()),
      myStartY(sprite->GetY()) {}

void CMoveTweenTarget::SetValue(float progress) {
  GetSprite()->MoveTo(Between(myStartX, myEndX, progress), Between(myStartY, myEndY, progress));
}

CAlphaTweenTarget::CAlphaTweenTarget(CSprite* sprite, types::uint8 endAlpha, int every)
    : ISpriteTweenTarget(sprite),
      myEndAlpha(endAlpha),
      myStartAlpha(sprite->GetAlpha()),
      myEvery(every),
      myCounter(0) {}

// With an every of 3, the first two calls are skipped and the third applies, because Set resets
// the counter. An every of 1 or less applies each call.
void CAlphaTweenTarget::SetValue(float progress) {
  if (++myCounter < myEvery) return;
  Set(progress);
}

void CAlphaTweenTarget::SetLastValue(float progress) { Set(progress); }

void CAlphaTweenTarget::Set(float progress) {
  myCounter = 0;
  const int alpha = Between(myStartAlpha, myEndAlpha, progress);
  // A progress outside 0..1 can give a value outside 0..255. Only its low eight bits are kept.
  GetSprite()->SetAlpha(static_cast<types::uint8>(alpha & 0xff));
}

}  // namespace vorn
