#ifndef GORBLIN_PHYSICS_CPHYSICSTASK_H
#define GORBLIN_PHYSICS_CPHYSICSTASK_H

#include <memory>

#include "gorblin/physics/cphysicsworld.h"
#include "vorn/types.h"

namespace vorn {

class CXmlFileSys;

// The game's way into its physics: owns the world, resets the level, steps
// it by milliseconds, steers the player to the mouse, spawns kittens and
// reads or writes the bodies. The base of the game object.
class CPhysicsTask {
 public:
  CPhysicsTask();
  virtual ~CPhysicsTask();
  CPhysicsTask(const CPhysicsTask&) = delete;
  CPhysicsTask& operator=(const CPhysicsTask&) = delete;

  void SetObjectFactory(IPhysicsObjectFactory* factory);
  // The process-wide receiver of kitten exits and oven changes.
  void SetRules(IPhysicsRules* rules);
  void Reset();
  void Step(types::ticks milliseconds);
  // A mouse position in screen pixels.
  void SetMouse(int x, int y);
  void SpawnKitten();
  void Serialize(CXmlFileSys* filesys);

  CPhysicsWorld* GetWorld() { return myWorld.get(); }
  int GetMouseX() const { return myMouseX; }
  int GetMouseY() const { return myMouseY; }

 private:
  std::unique_ptr<CPhysicsWorld> myWorld;
  int myMouseX;
  int myMouseY;
};

}  // namespace vorn

#endif
