#ifndef GORBLIN_GAME_WORLDTRANSFORM_H
#define GORBLIN_GAME_WORLDTRANSFORM_H

#include "vorn/utils/vector/cvector2.h"

namespace vorn {

// The process-wide world-to-screen transform: screen = world * scale + offset.
// The game object sets it to the arena's: offset the screen centre, scale
// the world scale (both in gorblin/physics/arena.h).
void SetWorldTransform(const CVector2<float>& offset, const CVector2<float>& scale);
CVector2<float> GetWorldOffset();
CVector2<float> GetWorldScale();
// The arena's offset (the screen centre) and scale, also the transform's
// start.
CVector2<float> ArenaOffset();
CVector2<float> ArenaScale();

// The screen point of a world point, unrounded.
CVector2<float> WorldToScreenExact(const CVector2<float>& world);
// The screen point of a world point rounded to whole pixels.
CVector2<int> WorldToScreen(const CVector2<float>& world);

}  // namespace vorn

#endif
