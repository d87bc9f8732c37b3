/*
 * Test listeners, factory and rules that write what the world tells them into a shared Journal,
 * plus builders for circle and box bodies. CTestFactory numbers each listener from
 * Journal::created and keeps a raw pointer to it in made, so a test can reach a body's listener
 * directly or via ListenerOf. Each listener raises Journal::alive when built and lowers it when
 * destroyed, which lets a test check that every listener it was given is later deleted. The
 * Journal must outlive every listener, since each destructor still writes to it.
 */
#ifndef TESTS_GORBLIN_PHYSICS_PHYSICS_FIXTURE_H
#define TESTS_GORBLIN_PHYSICS_PHYSICS_FIXTURE_H

// Recording listeners, factory and rules, and scene helpers for the physics
// tests. Scenes are built body by body, without randomness.

#include <functional>
#include <string>
#include <vector>

#include "gorblin/physics/cphysicsworld.h"

namespace physics_test {

using vorn::CPhysicsObject;
using vorn::CPhysicsWorld;
using vorn::RigidBody;
typedef vorn::CVector2<float> Vec;

// Everything the listeners and rules heard, in order.
struct Journal {
  std::vector<std::string> lines;
  // Constructors add one and destructors take one away, so zero means every listener built so far
  // has been destroyed.
  int alive = 0;
  // The next listener id; post-incremented in Create, so the first listener is L0, then L1, and so
  // on.
  int created = 0;
  void Add(const std::string& s) { lines.push_back(s); }
};

struct Collision {
  float impulse2;
  CPhysicsObject* other;
};

class CTestListener : public CPhysicsObject {
 public:
  CTestListener(Journal* journal, int id) : myJournal(journal), myId(id) { ++journal->alive; }
  ~CTestListener() override {
    --myJournal->alive;
    // The count drops before the line is logged, so a test reading the journal after this line
    // already sees the lower count.
    myJournal->Add(Name() + " deleted");
  }
  void OnBodyUpdate(float x, float y, float orientation, float rx, float ry, int shape,
                    int look) override {
    pose = Vec(x, y);
    poseOrientation = orientation;
    poseRadius = Vec(rx, ry);
    poseShape = shape;
    poseLook = look;
    myJournal->Add(Name() + " pose");
  }
  void SetBodyIndex(int index) override {
    myIndex = index;
    myJournal->Add(Name() + " index " + std::to_string(index));
  }
  void OnCollision(float impulse2, CPhysicsObject* other) override {
    collisions.push_back(Collision{impulse2, other});
    // The collision is stored first, so a hook reading collisions already sees the new entry.
    if (onCollision) onCollision();
  }
  int GetBodyIndex() override { return myIndex; }
  void OnSpin(float w) override {
    spin = w;
    myJournal->Add(Name() + " spin");
  }
  void OnDamage() override { myJournal->Add(Name() + " damage"); }

  std::string Name() const { return "L" + std::to_string(myId); }

  Vec pose;
  float poseOrientation = 0.0f;
  Vec poseRadius;
  int poseShape = -1;
  int poseLook = -1;
  float spin = 0.0f;
  std::vector<Collision> collisions;
  std::function<void()> onCollision;

 private:
  Journal* myJournal;
  int myId;
  int myIndex = -1;
};

class CTestFactory : public vorn::IPhysicsObjectFactory {
 public:
  explicit CTestFactory(Journal* journal) : myJournal(journal) {}
  CPhysicsObject* Create() override {
    CTestListener* l = new CTestListener(myJournal, myJournal->created++);
    // The factory never deletes these, and entries stay in the list after a listener is destroyed.
    made.push_back(l);
    return l;
  }
  std::vector<CTestListener*> made;

 private:
  Journal* myJournal;
};

class CTestRules : public vorn::IPhysicsRules {
 public:
  explicit CTestRules(Journal* journal) : myJournal(journal) {}
  void OnKittenGrilled(int index) override { myJournal->Add("grilled " + std::to_string(index)); }
  void OnKittenBurned(int index) override { myJournal->Add("burned " + std::to_string(index)); }
  void OpenOven() override { myJournal->Add("open oven"); }
  void CloseOven() override { myJournal->Add("close oven"); }

 private:
  Journal* myJournal;
};

inline RigidBody Circle(float x, float y, float r, int kind, float inverseMass = 1.0f,
                        float inverseInertia = 1.0f) {
  RigidBody b;
  b.shape = RigidBody::SHAPE_CIRCLE;
  // A circle stores its radius in both components of the same field a box uses for half extents.
  b.radius = Vec(r, r);
  b.position = Vec(x, y);
  b.staticObject = kind;
  b.inverseMass = inverseMass;
  b.inverseMomentOfInertia = inverseInertia;
  return b;
}

inline RigidBody Box(float x, float y, float hx, float hy, float orientation, int kind,
                     float inverseMass = 1.0f, float inverseInertia = 1.0f) {
  RigidBody b;
  b.shape = RigidBody::SHAPE_BOX;
  b.radius = Vec(hx, hy);
  b.position = Vec(x, y);
  b.orientation = orientation;
  b.staticObject = kind;
  b.inverseMass = inverseMass;
  b.inverseMomentOfInertia = inverseInertia;
  return b;
}

// Eight resting stand-ins for the level, far apart and far from the scene.
inline void AddLevelStandIns(CPhysicsWorld& world, int kind = RigidBody::KIND_STATIC) {
  for (int i = 0; i < CPhysicsWorld::LEVEL_BODIES; ++i)
    world.AppendBody(Circle(-1000.0f, -1000.0f + 100.0f * i, 1.0f, kind));
}

inline CTestListener* ListenerOf(CPhysicsWorld& world, int index) {
  // The cast is valid only when this body's listener was made by a CTestFactory.
  return static_cast<CTestListener*>(world.GetBody(index).listener);
}

}  // namespace physics_test

#endif
