/*
 * Forwards each game request to the owned world, doing nothing when no world exists, and converts
 * the game's millisecond ticks to seconds before stepping.
 */
#include "gorblin/physics/cphysicstask.h"

namespace vorn {

CPhysicsTask::CPhysicsTask()
    : myWorld(std::make_unique<CPhysicsWorld>()), myMouseX(0), myMouseY(0) {}

CPhysicsTask::~CPhysicsTask() = default;

void CPhysicsTask::SetObjectFactory(IPhysicsObjectFactory* factory) {
  if (myWorld) myWorld->SetObjectFactory(factory);
}

void CPhysicsTask::SetRules(IPhysicsRules* rules) {
  if (myWorld) CPhysicsWorld::SetRules(rules);
}

void CPhysicsTask::Reset() {
  if (myWorld) myWorld->Reset();
}

void CPhysicsTask::Step(types::ticks milliseconds) {
  // For example, 16 ms becomes 0.016 s; the world itself caps a step at 0.05 s.
  if (myWorld) myWorld->Step(static_cast<float>(milliseconds / 1000.0));
}

void CPhysicsTask::SetMouse(int x, int y) {
  if (!myWorld) return;
  // The raw pixels are kept for GetMouseX and GetMouseY; only the world clamps its own copy.
  myMouseX = x;
  myMouseY = y;
  myWorld->SetMouse(x, y);
}

void CPhysicsTask::Serialize(CXmlFileSys* filesys) {
  if (myWorld) myWorld->Serialize(filesys);
}

void CPhysicsTask::SpawnKitten() {
  if (myWorld) myWorld->SpawnKitten();
}

}  // namespace vorn
