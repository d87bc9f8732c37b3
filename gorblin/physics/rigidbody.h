#ifndef GORBLIN_PHYSICS_RIGIDBODY_H
#define GORBLIN_PHYSICS_RIGIDBODY_H

#include "gorblin/physics/cphysicsobject.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {

class CXmlFileSys;

// One body of the physics world, a plain record copied by value. The world
// owns the listener and deletes it when the body is removed or re-initialised.
struct RigidBody {
  enum Shape { SHAPE_CIRCLE = 0, SHAPE_BOX = 1 };
  // Body kinds (staticObject).
  enum Kind {
    KIND_DYNAMIC = 0,  // gravity 9.83, damping
    KIND_STATIC = 1,   // never moves, never collides with another static body
    KIND_ASLEEP = 2,   // no forces, keeps its velocity; dynamic from its first impulse
    KIND_FLOATY = 3,   // gravity 1.0, damping
    KIND_PLAYER = 4    // damping only
  };

  RigidBody()
      : shape(0),
        orientation(0.0f),
        angularVelocity(0.0f),
        inverseMass(0.0f),
        inverseMomentOfInertia(0.0f),
        staticObject(0),
        color(0),
        material(0),
        listener(nullptr),
        initId(0) {}

  int shape;
  CVector2<float> radius;    // circle: x is the radius; box: half extents
  CVector2<float> position;  // centre
  float orientation;         // radians; the box's first axis is (cos, sin)
  CVector2<float> velocity;
  float angularVelocity;
  float inverseMass;             // 0: impulses do not move it
  float inverseMomentOfInertia;  // 0: impulses do not turn it
  int staticObject;              // the body kind
  int color;                     // look number handed to the listener
  int material;
  CPhysicsObject* listener;
  int initId;  // the body's index, written when the world is saved

  // Archive form: one element with the scalar fields as attributes and the
  // children "Radius", "Position" and "Velocity". The listener is not saved.
  void Serialize(CXmlFileSys* filesys);
};

// One contact point found between two bodies during a step.
struct RigidBodyContact {
  int bodyA;  // indices into the body array
  int bodyB;
  CVector2<float> pointA;
  CVector2<float> pointB;
  CVector2<float> normal;    // unit vector from B towards A, or zero
  CVector2<float> midpoint;  // where the impulse acts
};

}  // namespace vorn

#endif
