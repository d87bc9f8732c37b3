/*
 * Runs the game's rigid-body simulation over a vector of body records, each owning a listener made
 * by the factory. Step applies gravity and damping, has the contact generator collect contacts,
 * resolves them with repeated impulse passes, moves the bodies, then reports poses, spin and
 * damage to listeners and removes kittens that left the arena. Reset lays out the level in the
 * first bodies, and Serialize saves the vector or rebuilds it. The rules receiver, the oven flag,
 * the reset and look counters and the seed source are file statics, so every world in the process
 * shares them.
 */
#include "gorblin/physics/cphysicsworld.h"

#include <cmath>
#include <ctime>

#include "gorblin/physics/physicsmath.h"
#include "vorn/platform/crt.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

using namespace physics;

namespace {

// Process-wide state of the world.
bool ourOvenOpen = false;
// Raised by each ResetBody, which places the body's start x from it; Reset never sets it back.
int ourResetCounter = 0;
// Cycles kitten looks 0, 1, 2 across all worlds.
int ourLookCounter = 0;
IPhysicsRules* ourRules = nullptr;

unsigned int TimeSeed() { return static_cast<unsigned int>(std::time(nullptr)); }
// Reset seeds the platform generator from this; SetSeedSource swaps it.
CPhysicsWorld::SeedSource ourSeedSource = TimeSeed;

}  // namespace

// --- the world ---------------------------------------------------------------

CPhysicsWorld::CPhysicsWorld()
    : myFactory(nullptr), myBodies(LEVEL_BODIES), myContacts(MAX_CONTACTS) {}

CPhysicsWorld::~CPhysicsWorld() {
  RemoveAllBodies();
}

void CPhysicsWorld::SetRules(IPhysicsRules* rules) { ourRules = rules; }
IPhysicsRules* CPhysicsWorld::GetRules() { return ourRules; }
bool CPhysicsWorld::IsOvenOpen() { return ourOvenOpen; }
int CPhysicsWorld::GetResetCounter() { return ourResetCounter; }
void CPhysicsWorld::SetSeedSource(SeedSource source) { ourSeedSource = source ? source : TimeSeed; }

// Rand() returning 0 gives min exactly, and RAND_MAXIMUM gives max.
float CPhysicsWorld::RandomFloat(float min, float max) {
  return min + static_cast<float>(platform::Rand()) * (max - min) /
                   static_cast<float>(platform::RAND_MAXIMUM);
}

// Every pair of materials gets 0.9, so each ApplyImpulse shrinks the impulse it is handed by a
// tenth.
float CPhysicsWorld::MaterialFactor(int, int) { return 0.9f; }

// The body's record no longer names the listener by the time it is deleted:
// its destructor may look at the world.
std::unique_ptr<CPhysicsObject> CPhysicsWorld::TakeListener(RigidBody& body) {
  std::unique_ptr<CPhysicsObject> listener(body.listener);
  body.listener = nullptr;
  return listener;
}

CPhysicsObject* CPhysicsWorld::CreateListener() {
  return myFactory ? myFactory->Create() : nullptr;
}

void CPhysicsWorld::AppendBody(const RigidBody& body) {
  // The listener is made before the array may grow, so that a factory that
  // looks at the world sees it unchanged.
  CPhysicsObject* listener = CreateListener();
  myBodies.push_back(body);
  // Overwrites the pointer the copied record carried, so the new body never takes over the source
  // record's listener.
  myBodies.back().listener = listener;
}

void CPhysicsWorld::RemoveAllBodies() {
  // By index: a listener's destructor may add bodies.
  for (size_t i = 0; i < myBodies.size(); ++i) TakeListener(myBodies[i]).reset();
  myBodies.clear();
}

void CPhysicsWorld::RemoveBody(int index) {
  // Indices out of range are ignored.
  if (index < 0 || index >= GetBodyCount()) return;
  TakeListener(myBodies[index]).reset();
  if (index != GetBodyCount() - 1) {
    // The last body takes this slot, so its index changes; its listener learns the new index from
    // SetBodyIndex in the next UpdateListeners.
    myBodies[index] = myBodies.back();
  }
  myBodies.pop_back();
}

void CPhysicsWorld::ResetBody(int index) {
  RigidBody& body = myBodies[index];
  ++ourResetCounter;
  body.shape = RigidBody::SHAPE_CIRCLE;
  body.radius = Vec(2.2f, 2.2f);
  // A solid disc of radius 2.2 has inertia m*r*r/2; for example, m = 3.15 gives 7.623.
  float m = RandomFloat(3.1f, 3.2f);
  body.inverseMass = 1.0f / m;
  body.inverseMomentOfInertia = 1.0f / (m * 0.5f * 2.2f * 2.2f);
  // x is twice the counter just raised, so a counter of 1 puts the body at x = 2.
  body.position = Vec(2.0f * static_cast<float>(ourResetCounter), -7.8f);
  body.orientation = 0.0f;
  ourResetCounter = static_cast<int>(ourResetCounter - 4.4);
  body.velocity = Vec(0.0f, 0.0f);
  body.angularVelocity = 0.0f;
  body.staticObject = RigidBody::KIND_DYNAMIC;
  body.color = 0;
  body.material = 0;
  // The old listener is deleted before the factory makes the new one, and the record is looked up
  // again afterwards because the factory may change the body array.
  TakeListener(body).reset();
  CPhysicsObject* listener = CreateListener();
  myBodies[index].listener = listener;
}

void CPhysicsWorld::SetRandomMass(int index) {
  RigidBody& body = myBodies[index];
  float m = RandomFloat(1.0f, 3.0f);
  body.inverseMass = 1.0f / m;
  if (body.shape == RigidBody::SHAPE_CIRCLE) {
    // A solid disc has inertia r*r*m/2.
    body.inverseMomentOfInertia = 1.0f / (body.radius.x * body.radius.x * m * 0.5f);
  } else {
    // A solid rectangle has I = (w*w + h*h) * m / 12; half extents 1 and 2 with m = 2 give w = 2,
    // h = 4 and I = 20 * 2 / 12, about 3.33.
    float w = 2.0f * body.radius.x;
    float h = 2.0f * body.radius.y;
    body.inverseMomentOfInertia = 1.0f / ((w * w + h * h) * m / 12.0f);
  }
}

void CPhysicsWorld::Reset() {
  // Seeding first makes every random mass and kitten that follows depend only on the seed source.
  platform::SRand(ourSeedSource());
  // The level needs its eight bodies even after an archive with fewer.
  while (GetBodyCount() < LEVEL_BODIES) myBodies.push_back(RigidBody());
  // Every body, kittens included, becomes a dynamic circle with a new listener; the layout below
  // then overwrites only the first LEVEL_BODIES.
  for (int i = 0; i < GetBodyCount(); ++i) ResetBody(i);

  for (int i = 0; i < LEVEL_BODIES; ++i) {
    const arena::LevelBody& layout = arena::LEVEL[i];
    RigidBody& body = myBodies[i];
    body.shape = layout.shape;
    body.position = Vec(layout.x, layout.y);
    body.orientation = layout.orientation;
    body.radius = Vec(layout.halfX, layout.halfY);
    body.staticObject = layout.kind;
    // Level bodies get zero inverse mass and inertia, so impulses never move or turn them; the
    // player gets a mass back at the end.
    body.inverseMass = 0.0f;
    body.inverseMomentOfInertia = 0.0f;
    body.velocity = Vec(0.0f, 0.0f);
    body.angularVelocity = 0.0f;
  }
  SetRandomMass(PLAYER_BODY);
}

void CPhysicsWorld::SpawnKitten() {
  // x is uniform across the spawn width, and the kitten starts at rest.
  AddBody(RandomFloat(-arena::KITTEN_SPAWN_HALF_WIDTH, arena::KITTEN_SPAWN_HALF_WIDTH),
          arena::KITTEN_SPAWN_Y, 0.0f, 0.0f);
}

void CPhysicsWorld::AddBody(float x, float y, float vx, float vy) {
  RigidBody body;
  body.shape = RigidBody::SHAPE_BOX;
  body.radius = Vec(arena::KITTEN_HALF_EXTENT, arena::KITTEN_HALF_EXTENT);
  body.position = Vec(x, y);
  float m = RandomFloat(1.0f, 3.0f);
  body.inverseMass = 1.0f / m;
  // Box inertia with a fixed 50 in place of w*w + h*h; for example, m = 2 gives 1 / (2 / 12 * 50)
  // = 0.12.
  body.inverseMomentOfInertia = 1.0f / (m / 12.0f * 50.0f);
  // A random turn of roughly 0 to 2*pi.
  body.orientation = RandomFloat(0.0f, 6.282f);
  body.velocity = Vec(vx, vy);
  body.angularVelocity = 0.0f;
  body.staticObject = RigidBody::KIND_DYNAMIC;
  body.color = ourLookCounter % 3;
  ++ourLookCounter;
  body.material = 0;
  AppendBody(body);
}

void CPhysicsWorld::SetMouse(int x, int y) {
  // Clamping keeps the target inside the allowed pixel rectangle.
  if (x < arena::PLAYER_MIN_X) x = arena::PLAYER_MIN_X;
  if (x > arena::PLAYER_MAX_X) x = arena::PLAYER_MAX_X;
  if (y < arena::PLAYER_MIN_Y) y = arena::PLAYER_MIN_Y;
  if (y > arena::PLAYER_MAX_Y) y = arena::PLAYER_MAX_Y;
  // Pixels measured from the screen centre, divided by the world scale, give world units.
  Vec target(static_cast<float>(x - arena::SCREEN_CENTRE_X) / arena::WORLD_SCALE,
             static_cast<float>(y - arena::SCREEN_CENTRE_Y) / arena::WORLD_SCALE);
  // 0.05 is the time in seconds in which the player should reach the target.
  SteerPlayer(target, 0.05f);
}

void CPhysicsWorld::SteerPlayer(const Vec& target, float t) {
  if (GetBodyCount() <= PLAYER_BODY) return;
  RigidBody& player = myBodies[PLAYER_BODY];
  // This velocity closes the gap in t seconds; 2 units with t = 0.05 gives 40.
  Vec v((target.x - player.position.x) / t, (target.y - player.position.y) / t);
  // The cap tests each component, so (80, 30) becomes about (70.2, 26.3), of length 75, while (70,
  // 70), of length about 99, passes unchanged.
  if (v.x > 75.0f || v.x < -75.0f || v.y > 75.0f || v.y < -75.0f) {
    NormalizeVec(v);
    v = Scale(v, 75.0f);
  }
  player.velocity = v;
}

// --- the step ----------------------------------------------------------------

void CPhysicsWorld::Step(float dt) {
  // A 100 ms frame advances the world only 0.05 s.
  if (dt > 0.05f) dt = 0.05f;
  // Contacts are found at the current positions, their impulses change velocities, and only then
  // are positions moved with the new velocities.
  ApplyForces(dt);
  myContacts.Generate(myBodies);
  SolveContacts();
  Integrate(dt);
  UpdateListeners();
}

void CPhysicsWorld::ApplyForces(float dt) {
  for (size_t i = 0; i < myBodies.size(); ++i) {
    RigidBody& body = myBodies[i];
    int kind = body.staticObject;
    // Static and asleep bodies get neither gravity nor damping; gravity adds to y, so positive y
    // points down.
    if (kind != RigidBody::KIND_DYNAMIC && kind != RigidBody::KIND_FLOATY &&
        kind != RigidBody::KIND_PLAYER)
      continue;
    if (kind == RigidBody::KIND_DYNAMIC)
      body.velocity.y += 9.83f * dt;
    else if (kind == RigidBody::KIND_FLOATY)
      body.velocity.y += 1.0f * dt;
    // Damping is applied per step, not per second, so its strength depends on the frame rate.
    body.velocity.x *= 0.999f;
    body.velocity.y *= 0.999f;
  }
}

void CPhysicsWorld::SolveContacts() {
  // With restitution 1, each impulse reverses the whole approach speed before MaterialFactor
  // shrinks it.
  const float restitution = 1.0f;
  int visits = 0;
  bool applied = true;
  // Passes repeat until one applies no impulse. visits counts every contact examined over all
  // passes, so after MAX_CONTACT_VISITS the inner loop does nothing and the solver stops even if
  // some contacts still close.
  while (applied) {
    applied = false;
    for (int c = 0; c < myContacts.GetCount() && visits < MAX_CONTACT_VISITS; ++c) {
      ++visits;
      const RigidBodyContact& contact = myContacts.Get(c);
      const RigidBody& a = myBodies[contact.bodyA];
      const RigidBody& b = myBodies[contact.bodyB];
      const Vec rA = contact.midpoint - a.position;
      const Vec rB = contact.midpoint - b.position;
      // Each body's velocity at the contact point is its linear velocity plus its angular velocity
      // crossed with the lever arm.
      const Vec velocityA(a.velocity.x - a.angularVelocity * rA.y,
                          a.velocity.y + a.angularVelocity * rA.x);
      const Vec velocityB(b.velocity.x - b.angularVelocity * rB.y,
                          b.velocity.y + b.angularVelocity * rB.x);
      const float approach = DotOf(velocityA - velocityB, contact.normal);
      // Only closing contacts, with a negative approach along the B-to-A normal, get an impulse;
      // separating, resting and NaN ones are skipped.
      if (!(approach < 0.0f)) continue;
      const float crossA = Cross(rA, contact.normal);
      const float crossB = Cross(rB, contact.normal);
      const float denominator = a.inverseMass + b.inverseMass +
                                crossA * crossA * a.inverseMomentOfInertia +
                                crossB * crossB * b.inverseMomentOfInertia;
      // Two bodies that impulses cannot move (or a broken body) get nothing,
      // rather than a division by zero.
      if (!(denominator > 0.0f)) continue;
      // For example, approach -2 with both inverse masses 1 and no lever terms gives a denominator
      // of 2 and j = 2 * 2 / 2 = 2.
      const float j = -(1.0f + restitution) * approach / denominator;
      Vec impulse = Scale(contact.normal, j);
      // These are copied before the calls because listener callbacks inside ApplyImpulse may
      // append bodies and move the array that a and b point into; a and b are not read after this.
      const Vec midpoint = contact.midpoint;
      const int bodyA = contact.bodyA;
      const int bodyB = contact.bodyB;
      ApplyImpulse(bodyA, impulse, midpoint, bodyB);
      // ApplyImpulse scaled impulse in place, so B is handed the negation of the already scaled
      // value.
      impulse = Negate(impulse);
      ApplyImpulse(bodyB, impulse, midpoint, bodyA);
      applied = true;
    }
  }
}

void CPhysicsWorld::ApplyImpulse(int index, Vec& impulse, const Vec& point, int other) {
  const float factor = MaterialFactor(myBodies[index].material, myBodies[other].material);
  // The impulse is scaled in place, and the caller sees the scaled value.
  impulse = Scale(impulse, factor);
  CPhysicsObject* listener = myBodies[index].listener;
  // The listener hears the squared length of the scaled impulse and the other body's listener,
  // which may be null.
  if (listener) listener->OnCollision(impulse.x * impulse.x + impulse.y * impulse.y,
                                      myBodies[other].listener);
  // The listener may have added bodies: look the body up again.
  RigidBody& body = myBodies[index];
  // The first impulse turns an asleep body dynamic, so it gets gravity from the next step on.
  if (body.staticObject == RigidBody::KIND_ASLEEP) body.staticObject = RigidBody::KIND_DYNAMIC;
  body.velocity += Scale(impulse, body.inverseMass);
  body.angularVelocity += body.inverseMomentOfInertia * Cross(point - body.position, impulse);
}

void CPhysicsWorld::Integrate(float dt) {
  for (size_t i = 0; i < myBodies.size(); ++i) {
    RigidBody& body = myBodies[i];
    // Asleep bodies still drift with their velocity; only static ones stay put.
    if (body.staticObject == RigidBody::KIND_STATIC) continue;
    body.position += Scale(body.velocity, dt);
    body.orientation += dt * body.angularVelocity;
  }
}

void CPhysicsWorld::PoseListener(int index) {
  const RigidBody& body = myBodies[index];
  if (!body.listener) return;
  body.listener->SetBodyIndex(index);
  body.listener->OnBodyUpdate(body.position.x, body.position.y, body.orientation, body.radius.x,
                              body.radius.y, body.shape, body.color);
}

void CPhysicsWorld::UpdateListeners() {
  int i = 0;
  while (i < GetBodyCount()) {
    CPhysicsObject* listener = myBodies[i].listener;
    if (listener) {
      PoseListener(i);
      const float w = myBodies[i].angularVelocity;
      listener->OnSpin(w);
      // Spinning faster than 5 rad/s either way costs w*w/5 hit points each step; for example, w =
      // 10 costs 20.
      if (w < -5.0f || w > 5.0f) {
        listener->myHitPoints -= w * w / 5.0f;
        listener->OnDamage();
        // Zero or fewer hit points, or NaN, opens the oven unless it is already open.
        if (!(listener->myHitPoints > 0.0f) && !ourOvenOpen) OpenOven();
      }
    }
    const RigidBody& body = myBodies[i];
    // Only bodies past the level that are not static can leave the arena.
    if (i >= LEVEL_BODIES && body.staticObject != RigidBody::KIND_STATIC) {
      if (body.position.x < -arena::GRILL_X || body.position.x > arena::GRILL_X) {
        OnKittenGrilled(i);
        // RemoveBody moves the last body into slot i, so i is not advanced and the moved body is
        // checked in this same pass.
        RemoveBody(i);
        continue;
      }
      if (body.position.y > arena::BURN_Y) {
        OnKittenBurned(i);
        RemoveBody(i);
        continue;
      }
    }
    ++i;
  }
}

void CPhysicsWorld::OnKittenGrilled(int index) {
  // The rules hear of the exit while index still names the kitten, and any exit shuts the oven.
  if (ourRules) ourRules->OnKittenGrilled(index);
  CloseOven();
}

void CPhysicsWorld::OnKittenBurned(int index) {
  if (ourRules) ourRules->OnKittenBurned(index);
  CloseOven();
}

void CPhysicsWorld::OpenOven() {
  // Each oven change does nothing when the flag already matches, so the rules hear each change
  // once; the flag is process-wide, but only this world's door body moves.
  if (ourOvenOpen) return;
  ourOvenOpen = true;
  if (GetBodyCount() > OVEN_BODY) myBodies[OVEN_BODY].position.y = arena::OVEN_DOOR_OPEN_Y;
  if (ourRules) ourRules->OpenOven();
}

void CPhysicsWorld::CloseOven() {
  if (!ourOvenOpen) return;
  ourOvenOpen = false;
  if (GetBodyCount() > OVEN_BODY) myBodies[OVEN_BODY].position.y = arena::OVEN_DOOR_SHUT_Y;
  if (ourRules) ourRules->CloseOven();
}

// --- the archive ---------------------------------------------------------------

void CPhysicsWorld::Serialize(CXmlFileSys* filesys) {
  if (filesys->IsWriting()) {
    for (int i = 0; i < GetBodyCount(); ++i) {
      // Each body's initId is set to its current index as it is written.
      myBodies[i].initId = i;
      filesys->Write(myBodies[i], "RigidBody");
    }
  } else if (filesys->IsReading()) {
    // Reading replaces the whole world, and the old listeners are deleted first.
    RemoveAllBodies();
    CXmlNode* node = filesys->GetNode();
    // With no node the world stays empty; Reset pads it back to the level bodies.
    if (node == nullptr) return;
    for (int i = 0; i < node->GetChildCount(); ++i) {
      CXmlNode* child = node->GetChild(i);
      // Children with other names are skipped.
      if (child->GetName() != "RigidBody") continue;
      RigidBody body;
      XmlDeserialize(child, body);
      // Each loaded body gets a new listener from the factory, not the saved pointer.
      AppendBody(body);
    }
  }
}

}  // namespace vorn
