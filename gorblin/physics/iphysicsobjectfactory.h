#ifndef GORBLIN_PHYSICS_IPHYSICSOBJECTFACTORY_H
#define GORBLIN_PHYSICS_IPHYSICSOBJECTFACTORY_H

#include "gorblin/physics/cphysicsobject.h"

namespace vorn {

// Makes the listener of every new or re-initialised rigid body.
class IPhysicsObjectFactory {
 public:
  virtual ~IPhysicsObjectFactory() {}
  // A new listener, owned by the body that receives it.
  virtual CPhysicsObject* Create() = 0;
};

}  // namespace vorn

#endif
