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
int ourResetCounter = 0;
int ourLookCounter = 0;
IPhysicsRules* ourRules = 0;

unsigned int TimeSeed() { return static_cast<unsigned int>(std::time(0)); }
CPhysicsWorld::SeedSource ourSeedSource = TimeSeed;

}  // namespace

// --- the world ---------------------------------------------------------------

CPhysicsWorld::CPhysicsWorld()
    : myFactory(0), myBodies(LEVEL_BODIES), myContacts(MAX_CONTACTS) {}

CPhysicsWorld::~CPhysicsWorld() {
  RemoveAllBodies();
}

void CPhysicsWorld::SetRules(IPhysicsRules* rules) { ourRules = rules; }
IPhysicsRules* CPhysicsWorld::GetRules() { return ourRules; }
bool CPhysicsWorld::IsOvenOpen() { return ourOvenOpen; }
int CPhysicsWorld::GetResetCounter() { return ourResetCounter; }
void CPhysicsWorld::SetSeedSource(SeedSource source) { ourSeedSource = source ? source : TimeSeed; }

float CPhysicsWorld::RandomFloat(float min, float max) {
  return min + static_cast<float>(platform::Rand()) * (max - min) /
                   static_cast<float>(platform::RAND_MAXIMUM);
}

float CPhysicsWorld::MaterialFactor(int, int) { return 0.9f; }

CPhysicsObject* CPhysicsWorld::CreateListener() {
  return myFactory ? myFactory->Create() : 0;
}

void CPhysicsWorld::AppendBody(const RigidBody& body) {
  // The listener is made before the array may grow, so that a factory that
  // looks at the world sees it unchanged.
  CPhysicsObject* listener = CreateListener();
  myBodies.push_back(body);
  myBodies.back().listener = listener;
}

void CPhysicsWorld::RemoveAllBodies() {
  for (size_t i = 0; i < myBodies.size(); ++i) {
    CPhysicsObject* listener = myBodies[i].listener;
    myBodies[i].listener = 0;
    delete listener;
  }
  myBodies.clear();
}

void CPhysicsWorld::RemoveBody(int index) {
  if (index < 0 || index >= GetBodyCount()) return;
  CPhysicsObject* listener = myBodies[index].listener;
  myBodies[index].listener = 0;
  delete listener;
  if (index != GetBodyCount() - 1) {
    myBodies[index] = myBodies.back();
  }
  myBodies.pop_back();
}

void CPhysicsWorld::ResetBody(int index) {
  RigidBody& body = myBodies[index];
  ++ourResetCounter;
  body.shape = RigidBody::SHAPE_CIRCLE;
  body.radius = Vec(2.2f, 2.2f);
  float m = RandomFloat(3.1f, 3.2f);
  body.inverseMass = 1.0f / m;
  body.inverseMomentOfInertia = 1.0f / (m * 0.5f * 2.2f * 2.2f);
  body.position = Vec(2.0f * static_cast<float>(ourResetCounter), -7.8f);
  body.orientation = 0.0f;
  ourResetCounter = static_cast<int>(ourResetCounter - 4.4);
  body.velocity = Vec(0.0f, 0.0f);
  body.angularVelocity = 0.0f;
  body.staticObject = RigidBody::KIND_DYNAMIC;
  body.color = 0;
  body.material = 0;
  CPhysicsObject* old = body.listener;
  body.listener = 0;
  delete old;
  CPhysicsObject* listener = CreateListener();
  myBodies[index].listener = listener;
}

void CPhysicsWorld::SetRandomMass(int index) {
  RigidBody& body = myBodies[index];
  float m = RandomFloat(1.0f, 3.0f);
  body.inverseMass = 1.0f / m;
  if (body.shape == RigidBody::SHAPE_CIRCLE) {
    body.inverseMomentOfInertia = 1.0f / (body.radius.x * body.radius.x * m * 0.5f);
  } else {
    float w = 2.0f * body.radius.x;
    float h = 2.0f * body.radius.y;
    body.inverseMomentOfInertia = 1.0f / ((w * w + h * h) * m / 12.0f);
  }
}

void CPhysicsWorld::Reset() {
  platform::SRand(ourSeedSource());
  // The level needs its eight bodies even after an archive with fewer.
  while (GetBodyCount() < LEVEL_BODIES) myBodies.push_back(RigidBody());
  for (int i = 0; i < GetBodyCount(); ++i) ResetBody(i);

  struct Layout {
    int shape;
    float x, y, orientation, hx, hy;
    int kind;
  };
  static const Layout level[LEVEL_BODIES] = {
      {RigidBody::SHAPE_BOX, -60.0f, 25.0f, 0.03f, 8.0f, 30.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, 60.0f, 30.0f, 0.02f, 7.0f, 90.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, -65.0f, -25.0f, -0.1f, 7.0f, 25.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, 67.0f, -20.0f, 0.0f, 7.0f, 25.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, -67.0f, -200.0f, 0.0f, 5.0f, 150.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, 67.0f, -200.0f, 0.0f, 5.0f, 150.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_BOX, 0.0f, -190.0f, 0.0f, 80.0f, 5.0f, RigidBody::KIND_STATIC},
      {RigidBody::SHAPE_CIRCLE, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f, RigidBody::KIND_PLAYER},
  };
  for (int i = 0; i < LEVEL_BODIES; ++i) {
    RigidBody& body = myBodies[i];
    body.shape = level[i].shape;
    body.position = Vec(level[i].x, level[i].y);
    body.orientation = level[i].orientation;
    body.radius = Vec(level[i].hx, level[i].hy);
    body.staticObject = level[i].kind;
    body.inverseMass = 0.0f;
    body.inverseMomentOfInertia = 0.0f;
    body.velocity = Vec(0.0f, 0.0f);
    body.angularVelocity = 0.0f;
  }
  SetRandomMass(PLAYER_BODY);
}

void CPhysicsWorld::SpawnKitten() { AddBody(RandomFloat(-50.0f, 50.0f), -50.0f, 0.0f, 0.0f); }

void CPhysicsWorld::AddBody(float x, float y, float vx, float vy) {
  RigidBody body;
  body.shape = RigidBody::SHAPE_BOX;
  body.radius = Vec(2.5f, 2.5f);
  body.position = Vec(x, y);
  float m = RandomFloat(1.0f, 3.0f);
  body.inverseMass = 1.0f / m;
  body.inverseMomentOfInertia = 1.0f / (m / 12.0f * 50.0f);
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
  if (x < 113) x = 113;
  if (x > 684) x = 684;
  if (y < 20) y = 20;
  if (y > 580) y = 580;
  Vec target(static_cast<float>(x - 400) / 6.0f, static_cast<float>(y - 300) / 6.0f);
  SteerPlayer(target, 0.05f);
}

void CPhysicsWorld::SteerPlayer(const Vec& target, float t) {
  if (GetBodyCount() <= PLAYER_BODY) return;
  RigidBody& player = myBodies[PLAYER_BODY];
  Vec v((target.x - player.position.x) / t, (target.y - player.position.y) / t);
  if (v.x > 75.0f || v.x < -75.0f || v.y > 75.0f || v.y < -75.0f) {
    NormalizeVec(v);
    v = Scale(v, 75.0f);
  }
  player.velocity = v;
}

// --- the step ----------------------------------------------------------------

void CPhysicsWorld::Step(float dt) {
  if (dt > 0.05f) dt = 0.05f;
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
    if (kind != RigidBody::KIND_DYNAMIC && kind != RigidBody::KIND_FLOATY &&
        kind != RigidBody::KIND_PLAYER)
      continue;
    if (kind == RigidBody::KIND_DYNAMIC)
      body.velocity.y += 9.83f * dt;
    else if (kind == RigidBody::KIND_FLOATY)
      body.velocity.y += 1.0f * dt;
    body.velocity.x *= 0.999f;
    body.velocity.y *= 0.999f;
  }
}

void CPhysicsWorld::SolveContacts() {
  const float restitution = 1.0f;
  int visits = 0;
  bool applied = true;
  while (applied) {
    applied = false;
    for (int c = 0; c < myContacts.GetCount() && visits < MAX_CONTACT_VISITS; ++c) {
      ++visits;
      const RigidBodyContact& contact = myContacts.Get(c);
      const RigidBody& a = myBodies[contact.bodyA];
      const RigidBody& b = myBodies[contact.bodyB];
      const Vec rA = contact.midpoint - a.position;
      const Vec rB = contact.midpoint - b.position;
      const Vec velocityA(a.velocity.x - a.angularVelocity * rA.y,
                          a.velocity.y + a.angularVelocity * rA.x);
      const Vec velocityB(b.velocity.x - b.angularVelocity * rB.y,
                          b.velocity.y + b.angularVelocity * rB.x);
      const float approach = DotOf(velocityA - velocityB, contact.normal);
      if (!(approach < 0.0f)) continue;
      const float crossA = Cross(rA, contact.normal);
      const float crossB = Cross(rB, contact.normal);
      const float denominator = a.inverseMass + b.inverseMass +
                                crossA * crossA * a.inverseMomentOfInertia +
                                crossB * crossB * b.inverseMomentOfInertia;
      // Two bodies that impulses cannot move (or a broken body) get nothing,
      // rather than a division by zero.
      if (!(denominator > 0.0f)) continue;
      const float j = -(1.0f + restitution) * approach / denominator;
      Vec impulse = Scale(contact.normal, j);
      const Vec midpoint = contact.midpoint;
      const int bodyA = contact.bodyA;
      const int bodyB = contact.bodyB;
      ApplyImpulse(bodyA, impulse, midpoint, bodyB);
      impulse = Negate(impulse);
      ApplyImpulse(bodyB, impulse, midpoint, bodyA);
      applied = true;
    }
  }
}

void CPhysicsWorld::ApplyImpulse(int index, Vec& impulse, const Vec& point, int other) {
  const float factor = MaterialFactor(myBodies[index].material, myBodies[other].material);
  impulse = Scale(impulse, factor);
  CPhysicsObject* listener = myBodies[index].listener;
  if (listener) listener->OnCollision(impulse.x * impulse.x + impulse.y * impulse.y,
                                      myBodies[other].listener);
  // The listener may have added bodies: look the body up again.
  RigidBody& body = myBodies[index];
  if (body.staticObject == RigidBody::KIND_ASLEEP) body.staticObject = RigidBody::KIND_DYNAMIC;
  body.velocity += Scale(impulse, body.inverseMass);
  body.angularVelocity += body.inverseMomentOfInertia * Cross(point - body.position, impulse);
}

void CPhysicsWorld::Integrate(float dt) {
  for (size_t i = 0; i < myBodies.size(); ++i) {
    RigidBody& body = myBodies[i];
    if (body.staticObject == RigidBody::KIND_STATIC) continue;
    body.position += Scale(body.velocity, dt);
    body.orientation += dt * body.angularVelocity;
  }
}

void CPhysicsWorld::UpdateListeners() {
  int i = 0;
  while (i < GetBodyCount()) {
    CPhysicsObject* listener = myBodies[i].listener;
    if (listener) {
      listener->SetBodyIndex(i);
      {
        const RigidBody& body = myBodies[i];
        listener->OnBodyUpdate(body.position.x, body.position.y, body.orientation,
                               body.radius.x, body.radius.y, body.shape, body.color);
      }
      const float w = myBodies[i].angularVelocity;
      listener->OnSpin(w);
      if (w < -5.0f || w > 5.0f) {
        listener->myHitPoints -= w * w / 5.0f;
        listener->OnDamage();
        if (!(listener->myHitPoints > 0.0f) && !ourOvenOpen) OpenOven();
      }
    }
    const RigidBody& body = myBodies[i];
    if (i >= LEVEL_BODIES && body.staticObject != RigidBody::KIND_STATIC) {
      if (body.position.x < -64.0f || body.position.x > 64.0f) {
        OnKittenGrilled(i);
        RemoveBody(i);
        continue;
      }
      if (body.position.y > 50.0f) {
        OnKittenBurned(i);
        RemoveBody(i);
        continue;
      }
    }
    ++i;
  }
}

void CPhysicsWorld::OnKittenGrilled(int index) {
  if (ourRules) ourRules->OnKittenGrilled(index);
  CloseOven();
}

void CPhysicsWorld::OnKittenBurned(int index) {
  if (ourRules) ourRules->OnKittenBurned(index);
  CloseOven();
}

void CPhysicsWorld::OpenOven() {
  if (ourOvenOpen) return;
  ourOvenOpen = true;
  if (GetBodyCount() > OVEN_BODY) myBodies[OVEN_BODY].position.y = -45.0f;
  if (ourRules) ourRules->OpenOven();
}

void CPhysicsWorld::CloseOven() {
  if (!ourOvenOpen) return;
  ourOvenOpen = false;
  if (GetBodyCount() > OVEN_BODY) myBodies[OVEN_BODY].position.y = -25.0f;
  if (ourRules) ourRules->CloseOven();
}

// --- the archive ---------------------------------------------------------------

void CPhysicsWorld::Serialize(CXmlFileSys* filesys) {
  if (filesys->IsWriting()) {
    for (int i = 0; i < GetBodyCount(); ++i) {
      myBodies[i].initId = i;
      filesys->Write(myBodies[i], "RigidBody");
    }
  } else if (filesys->IsReading()) {
    RemoveAllBodies();
    CXmlNode* node = filesys->GetNode();
    if (node == 0) return;
    for (int i = 0; i < node->GetChildCount(); ++i) {
      CXmlNode* child = node->GetChild(i);
      if (child->GetName() != "RigidBody") continue;
      RigidBody body;
      XmlDeserialize(child, body);
      AppendBody(body);
    }
  }
}

}  // namespace vorn
