#ifndef GORBLIN_PHYSICS_CPHYSICSOBJECT_H
#define GORBLIN_PHYSICS_CPHYSICSOBJECT_H

namespace vorn {

// Listener of one rigid body: hears about its pose, spin and impacts during
// every step. The world owns it and reads and lowers its hit points.
class CPhysicsObject {
 public:
  // The arena's start hit points.
  CPhysicsObject();
  virtual ~CPhysicsObject() = default;

  virtual void OnBodyUpdate(float x, float y, float orientation, float radiusX, float radiusY,
                            int shape, int look) = 0;
  virtual void SetBodyIndex(int index) = 0;
  // impulse2 is the squared length of the impulse the body received; other
  // is the listener of the body it collided with (null when it has none).
  virtual void OnCollision(float impulse2, CPhysicsObject* other) = 0;
  virtual int GetBodyIndex() = 0;
  virtual void OnSpin(float angularVelocity) = 0;
  virtual void OnDamage() = 0;

  float myHitPoints;
};

}  // namespace vorn

#endif
