#ifndef GORBLIN_PHYSICS_CPHYSICSWORLD_H
#define GORBLIN_PHYSICS_CPHYSICSWORLD_H

#include <memory>
#include <vector>

#include "gorblin/physics/arena.h"
#include "gorblin/physics/ccontactgenerator.h"
#include "gorblin/physics/iphysicsobjectfactory.h"
#include "gorblin/physics/iphysicsrules.h"
#include "gorblin/physics/rigidbody.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {

class CXmlFileSys;

// The game's rigid-body world: circles and oriented boxes, gravity, damping,
// contacts between every pair of bodies, an impulse solver without friction
// and Euler integration. Bodies 0 to 7 are the level (7 is the player);
// kittens are appended behind them.
class CPhysicsWorld {
 public:
  static constexpr int MAX_CONTACTS = 20000;
  static constexpr int MAX_CONTACT_VISITS = 200;
  static constexpr int LEVEL_BODIES = arena::LEVEL_BODIES;
  static constexpr int PLAYER_BODY = arena::PLAYER_BODY;
  static constexpr int OVEN_BODY = arena::OVEN_DOOR_BODY;

  // Eight default bodies, no factory. The contact buffer is allocated here,
  // once, on the heap.
  CPhysicsWorld();
  ~CPhysicsWorld();
  CPhysicsWorld(const CPhysicsWorld&) = delete;
  CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

  void SetObjectFactory(IPhysicsObjectFactory* factory) { myFactory = factory; }
  IPhysicsObjectFactory* GetObjectFactory() const { return myFactory; }

  // Re-seeds the generator with the time, re-initialises every body and lays
  // out the level.
  void Reset();
  // Advances the world by dt seconds (at most 0.05).
  void Step(float dt);
  // Steers the player towards a screen pixel.
  void SetMouse(int x, int y);
  void SteerPlayer(const CVector2<float>& target, float t);
  void SpawnKitten();
  void AddBody(float x, float y, float vx, float vy);
  // Hands the body's listener, if any, its index and its pose, as every
  // step does.
  void PoseListener(int index);

  // Appends a copy of body with a fresh listener from the factory (the
  // record's own listener pointer is ignored).
  void AppendBody(const RigidBody& body);
  // Removes every body, deleting the listeners.
  void RemoveAllBodies();
  // Deletes the body's listener and moves the last body into its slot.
  void RemoveBody(int index);

  int GetBodyCount() const { return static_cast<int>(myBodies.size()); }
  RigidBody& GetBody(int index) { return myBodies[index]; }
  const RigidBody& GetBody(int index) const { return myBodies[index]; }
  int GetContactCount() const { return myContacts.GetCount(); }
  const RigidBodyContact& GetContact(int index) const { return myContacts.Get(index); }
  // Skipping pairs that cannot touch (on by default) never changes a step's
  // result; tests turn it off to compare.
  void SetPairRejection(bool on) { myContacts.SetPairRejection(on); }
  int GetTestedPairs() const { return myContacts.GetTestedPairs(); }

  void ResetBody(int index);
  void SetRandomMass(int index);

  void OnKittenGrilled(int index);
  void OnKittenBurned(int index);
  void OpenOven();
  void CloseOven();

  // The rigid-body archive: one "RigidBody" child per body.
  void Serialize(CXmlFileSys* filesys);

  // Process-wide state shared by every world.
  static void SetRules(IPhysicsRules* rules);
  static IPhysicsRules* GetRules();
  static bool IsOvenOpen();
  static int GetResetCounter();

  // Where Reset takes the generator's seed from; the default (also restored
  // by a null source) is the current time in seconds. A fixed seed makes games
  // reproducible.
  typedef unsigned int (*SeedSource)();
  static void SetSeedSource(SeedSource source);

  // min + rand() * (max - min) / 32767 with the platform's 0..32767 rand.
  static float RandomFloat(float min, float max);
  // Impulse scale for a pair of materials.
  static float MaterialFactor(int materialA, int materialB);

  // Contact tests, one file each (circlecircle.cpp, circlebox.cpp,
  // boxbox.cpp). Each test returns whether the shapes touch and, if so, the points on
  // both bodies and the normal from B towards A.
  static bool CircleCircle(const CVector2<float>& centreA, float radiusA,
                           const CVector2<float>& centreB, float radiusB,
                           CVector2<float>& pointA, CVector2<float>& pointB,
                           CVector2<float>& normal);
  // The circle is body A, the box body B.
  static bool CircleBox(const CVector2<float>& circleCentre, float radius,
                        const CVector2<float>& boxCentre, const CVector2<float>& halfExtents,
                        float orientation, CVector2<float>& pointA, CVector2<float>& pointB,
                        CVector2<float>& normal);
  // Up to two point pairs sharing one normal; count is 1 or 2 on contact.
  static bool BoxBox(const CVector2<float>& centreA, const CVector2<float>& halfA,
                     float orientationA, const CVector2<float>& centreB,
                     const CVector2<float>& halfB, float orientationB,
                     CVector2<float> pointsA[2], CVector2<float> pointsB[2],
                     CVector2<float>& normal, int& count);

  // Geometry helpers of the contact tests (contactgeometry.cpp).
  static CVector2<float> AxisU(float orientation);
  static CVector2<float> AxisV(float orientation);
  // Makes v unit length and returns its old length; a zero vector stays.
  static float Normalize(CVector2<float>& v);
  static float Dot(const CVector2<float>& a, const CVector2<float>& b);
  static CVector2<float> ClosestPointOnSegment(const CVector2<float>& a,
                                               const CVector2<float>& b,
                                               const CVector2<float>& p);
  static bool IsInFront(const CVector2<float>& p, const CVector2<float>& facePoint,
                        const CVector2<float>& normal);
  static bool IntersectSegmentPlane(const CVector2<float>& a, const CVector2<float>& b,
                                    const CVector2<float>& planePoint,
                                    const CVector2<float>& normal, CVector2<float>& result);
  static void ClipSegmentToPlane(CVector2<float>& a, CVector2<float>& b,
                                 const CVector2<float>& planePoint,
                                 const CVector2<float>& normal);
  static void ClipSegmentToBox(CVector2<float>& p0, CVector2<float>& p1,
                               const CVector2<float>& centre, const CVector2<float>& u,
                               const CVector2<float>& v, const CVector2<float>& halfExtents);

 private:
  void ApplyForces(float dt);
  void SolveContacts();
  void ApplyImpulse(int body, CVector2<float>& impulse, const CVector2<float>& point, int other);
  void Integrate(float dt);
  void UpdateListeners();
  CPhysicsObject* CreateListener();
  // The world owns the listeners its records name (a record is copied, so
  // it holds a plain pointer).
  static std::unique_ptr<CPhysicsObject> TakeListener(RigidBody& body);

  IPhysicsObjectFactory* myFactory;
  std::vector<RigidBody> myBodies;
  CContactGenerator myContacts;
};

}  // namespace vorn

#endif
