/*
 * Keeps one process-wide world-to-screen transform in two file-local vectors, which start as the
 * arena's screen centre and world scale. SetWorldTransform replaces both, and every conversion
 * reads whatever was set last. WorldToScreen rounds the exact point to whole pixels.
 */
#include "gorblin/game/worldtransform.h"

#include "gorblin/physics/arena.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

CVector2<float> ArenaOffset() {
  return CVector2<float>(static_cast<float>(arena::SCREEN_CENTRE_X),
                         static_cast<float>(arena::SCREEN_CENTRE_Y));
}

CVector2<float> ArenaScale() { return CVector2<float>(arena::WORLD_SCALE, arena::WORLD_SCALE); }

namespace {
// The arena's transform until the game object sets one.
CVector2<float> theOffset(ArenaOffset());
CVector2<float> theScale(ArenaScale());
}  // namespace

void SetWorldTransform(const CVector2<float>& offset, const CVector2<float>& scale) {
  theOffset = offset;
  theScale = scale;
}

CVector2<float> GetWorldOffset() { return theOffset; }
CVector2<float> GetWorldScale() { return theScale; }

// With the arena's transform (offset 400, 300 and scale 6), world point (10, -5) maps to screen
// point (460, 270).
CVector2<float> WorldToScreenExact(const CVector2<float>& world) {
  return CVector2<float>(world.x * theScale.x + theOffset.x, world.y * theScale.y + theOffset.y);
}

CVector2<int> WorldToScreen(const CVector2<float>& world) {
  CVector2<float> p = WorldToScreenExact(world);
  return CVector2<int>(ClampToInt(p.x + 0.5f), ClampToInt(p.y + 0.5f));
}

}  // namespace vorn
