#include "gorblin/game/worldtransform.h"

#include "vorn/utils/numeric/numeric.h"

namespace vorn {

namespace {
CVector2<float> theOffset(400.0f, 300.0f);
CVector2<float> theScale(6.0f, 6.0f);
}  // namespace

void SetWorldTransform(const CVector2<float>& offset, const CVector2<float>& scale) {
  theOffset = offset;
  theScale = scale;
}

CVector2<float> GetWorldOffset() { return theOffset; }
CVector2<float> GetWorldScale() { return theScale; }

CVector2<float> WorldToScreenExact(const CVector2<float>& world) {
  return CVector2<float>(world.x * theScale.x + theOffset.x, world.y * theScale.y + theOffset.y);
}

CVector2<int> WorldToScreen(const CVector2<float>& world) {
  CVector2<float> p = WorldToScreenExact(world);
  return CVector2<int>(ClampToInt(p.x + 0.5f), ClampToInt(p.y + 0.5f));
}

}  // namespace vorn
