/*
 * Gives every listener the arena's start hit points when constructed.
 */
#include "gorblin/physics/cphysicsobject.h"

#include "gorblin/physics/arena.h"

namespace vorn {

CPhysicsObject::CPhysicsObject() : myHitPoints(arena::START_HIT_POINTS) {}

}  // namespace vorn
