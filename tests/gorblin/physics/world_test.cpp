#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <memory>

#include "gorblin/physics/cphysicstask.h"
#include "physics_fixture.h"
#include "vorn/platform/crt.h"

using namespace physics_test;
using vorn::CPhysicsTask;
using vorn::RigidBodyContact;

namespace {

// The journal lines of the named listeners (pose and spin lines left out)
// and of the rules.
std::vector<std::string> EventsOf(const Journal& journal, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& line : journal.lines) {
    const std::string who = line.substr(0, line.find(' '));
    const std::string what = line.substr(line.find(' ') + 1);
    if (who[0] == 'L' && std::find(names.begin(), names.end(), who) == names.end()) continue;
    if (what == "pose" || what == "spin") continue;
    out.push_back(line);
  }
  return out;
}

// A task whose world hears through recording listeners and rules; the
// process-wide rules pointer and oven are put back afterwards.
class PhysicsWorldTest : public ::testing::Test {
 protected:
  PhysicsWorldTest() : factory(&journal), rules(&journal) {
    task.SetObjectFactory(&factory);
    task.SetRules(&rules);
    world().RemoveAllBodies();
  }
  ~PhysicsWorldTest() override {
    task.SetRules(nullptr);
    world().CloseOven();
  }
  CPhysicsWorld& world() { return *task.GetWorld(); }
  CTestListener* listener(int i) { return ListenerOf(world(), i); }

  Journal journal;
  CTestFactory factory;
  CTestRules rules;
  CPhysicsTask task;
};

TEST_F(PhysicsWorldTest, StepTakesMillisecondsAndCapsTheTimeStep) {
  struct Case {
    unsigned ms;
    float seconds;
  } cases[] = {{15, 0.015f}, {200, 0.05f}, {50, 0.05f}, {1, 0.001f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    world().RemoveAllBodies();
    world().AppendBody(Box(0, 0, 2.5f, 2.5f, 0, RigidBody::KIND_DYNAMIC));
    task.Step(c.ms);
    const RigidBody& b = world().GetBody(0);
    const float vy = 9.83f * c.seconds * 0.999f;
    EXPECT_NEAR(vy, b.velocity.y, 1e-6f);
    EXPECT_NEAR(c.seconds * vy, b.position.y, 1e-7f);
    EXPECT_EQ(0.0f, b.velocity.x);
  }
  // The documented free-fall figure for one 15 ms step.
  world().RemoveAllBodies();
  world().AppendBody(Box(0, 0, 2.5f, 2.5f, 0, RigidBody::KIND_DYNAMIC));
  task.Step(15);
  EXPECT_NEAR(0.147303f, world().GetBody(0).velocity.y, 5e-7f);
}

TEST_F(PhysicsWorldTest, ForcesAndIntegrationDependOnTheKind) {
  struct Case {
    int kind;
    Vec velocity;  // after one 15 ms step, from (10, 0)
    bool moves;
  } cases[] = {
      {RigidBody::KIND_DYNAMIC, Vec(10 * 0.999f, 9.83f * 0.015f * 0.999f), true},
      {RigidBody::KIND_STATIC, Vec(10, 0), false},
      {RigidBody::KIND_ASLEEP, Vec(10, 0), true},
      {RigidBody::KIND_FLOATY, Vec(10 * 0.999f, 1.0f * 0.015f * 0.999f), true},
      {RigidBody::KIND_PLAYER, Vec(10 * 0.999f, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    world().RemoveAllBodies();
    RigidBody b = Circle(5, 5, 1, c.kind);
    b.velocity = Vec(10, 0);
    b.angularVelocity = 2;
    world().AppendBody(b);
    task.Step(15);
    const RigidBody& after = world().GetBody(0);
    EXPECT_FLOAT_EQ(c.velocity.x, after.velocity.x);
    EXPECT_FLOAT_EQ(c.velocity.y, after.velocity.y);
    EXPECT_EQ(2.0f, after.angularVelocity);  // never damped
    if (c.moves) {
      EXPECT_FLOAT_EQ(5 + 0.015f * c.velocity.x, after.position.x);
      EXPECT_FLOAT_EQ(0.03f, after.orientation);
    } else {
      EXPECT_EQ(Vec(5, 5), after.position);
      EXPECT_EQ(0.0f, after.orientation);
    }
  }
}

TEST_F(PhysicsWorldTest, HeadOnCirclesExchangeScaledImpulses) {
  // Two resting-kind circles of mass 1 closing at 1 unit/s each; the centres
  // are on the x axis, so nothing spins.
  RigidBody a = Circle(0, 0, 1, RigidBody::KIND_ASLEEP);
  a.velocity = Vec(1, 0);
  RigidBody b = Circle(1.5f, 0, 1, RigidBody::KIND_ASLEEP);
  b.velocity = Vec(-1, 0);
  world().AppendBody(a);
  world().AppendBody(b);
  task.Step(15);

  // j = 2 * 2 / 2 = 2 along (-1, 0): A gets 0.9 j, B gets -0.81 j.
  const RigidBody& ra = world().GetBody(0);
  const RigidBody& rb = world().GetBody(1);
  EXPECT_FLOAT_EQ(-0.8f, ra.velocity.x);
  EXPECT_FLOAT_EQ(0.62f, rb.velocity.x);
  EXPECT_EQ(0.0f, ra.velocity.y);
  EXPECT_EQ(0.0f, ra.angularVelocity);
  EXPECT_EQ(0.0f, rb.angularVelocity);
  EXPECT_FLOAT_EQ(0.015f * -0.8f, ra.position.x);
  // The first impulse wakes both up.
  EXPECT_EQ(RigidBody::KIND_DYNAMIC, ra.staticObject);
  EXPECT_EQ(RigidBody::KIND_DYNAMIC, rb.staticObject);

  // One impulse each (the second pass finds them separating), with the
  // squared length of what each received and the other's listener.
  ASSERT_EQ(1u, listener(0)->collisions.size());
  ASSERT_EQ(1u, listener(1)->collisions.size());
  EXPECT_FLOAT_EQ(1.8f * 1.8f, listener(0)->collisions[0].impulse2);
  EXPECT_EQ(listener(1), listener(0)->collisions[0].other);
  EXPECT_FLOAT_EQ(1.62f * 1.62f, listener(1)->collisions[0].impulse2);
  EXPECT_EQ(listener(0), listener(1)->collisions[0].other);
}

TEST_F(PhysicsWorldTest, OffCentreImpulseSpinsTheBody) {
  // A circle comes down onto a fixed box, off its centre line: it picks up
  // spin from r x J, and only the normal component of its velocity changes.
  RigidBody floor = Box(0, 0, 10, 1, 0, RigidBody::KIND_STATIC, 0, 0);
  RigidBody ball = Circle(3, -1.9f, 1, RigidBody::KIND_ASLEEP, 0.5f, 0.25f);
  ball.velocity = Vec(2, 4);
  world().AppendBody(ball);
  world().AppendBody(floor);
  task.Step(15);
  const RigidBody& r = world().GetBody(0);
  // Normal (0, -1) through the midpoint of (3, -0.9) and (3, -1): r = (0, 0.95),
  // r x n = 0, so j = 2 * 4 / 0.5 = 16 and the ball gets 0.9 * 16 up.
  EXPECT_FLOAT_EQ(2.0f, r.velocity.x);
  EXPECT_FLOAT_EQ(4.0f - 0.5f * 0.9f * 16.0f, r.velocity.y);
  EXPECT_EQ(0.0f, r.angularVelocity);
  EXPECT_EQ(Vec(0, 0), world().GetBody(1).velocity);

  // A box hitting the floor with one corner lower than the other turns.
  world().RemoveAllBodies();
  RigidBody tilted = Box(0, -2.0f, 1, 1, 0.1f, RigidBody::KIND_ASLEEP, 1.0f, 1.0f);
  tilted.velocity = Vec(0, 3);
  world().AppendBody(tilted);
  world().AppendBody(floor);
  task.Step(15);
  EXPECT_NE(0.0f, world().GetBody(0).angularVelocity);
  EXPECT_LT(world().GetBody(0).velocity.y, 3.0f);
}

TEST_F(PhysicsWorldTest, ContactBetweenImmovableBodiesIsSkipped) {
  // Both bodies have zero inverse mass and inertia: the impulse would be
  // 0 / 0. The contact is skipped and nothing turns into NaN.
  RigidBody a = Circle(0, 0, 1, RigidBody::KIND_ASLEEP, 0, 0);
  a.velocity = Vec(1, 0);
  RigidBody b = Box(1.5f, 0, 1, 1, 0, RigidBody::KIND_ASLEEP, 0, 0);
  b.velocity = Vec(-1, 0);
  world().AppendBody(a);
  world().AppendBody(b);
  task.Step(15);
  EXPECT_EQ(1, world().GetContactCount());
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const RigidBody& r = world().GetBody(i);
    EXPECT_EQ(i == 0 ? 1.0f : -1.0f, r.velocity.x);
    EXPECT_EQ(0.0f, r.angularVelocity);
    EXPECT_FALSE(std::isnan(r.position.x));
    EXPECT_EQ(RigidBody::KIND_ASLEEP, r.staticObject);
    EXPECT_TRUE(listener(i)->collisions.empty());
  }
}

TEST_F(PhysicsWorldTest, StaticBodyReadWithVelocityKeepsItsPlace) {
  RigidBody wall = Box(0, 0, 1, 5, 0, RigidBody::KIND_STATIC, 1.0f, 1.0f);
  wall.velocity = Vec(3, 0);
  RigidBody kitten = Box(-1.9f, 0, 1, 1, 0, RigidBody::KIND_ASLEEP);
  kitten.velocity = Vec(5, 0);
  world().AppendBody(wall);
  world().AppendBody(kitten);
  task.Step(15);
  // The wall takes its share of the impulse but is never integrated.
  EXPECT_EQ(Vec(0, 0), world().GetBody(0).position);
  EXPECT_GT(world().GetBody(0).velocity.x, 3.0f);
  EXPECT_LT(world().GetBody(1).velocity.x, 5.0f);
  for (int i = 0; i < 5; ++i) task.Step(15);
  EXPECT_EQ(Vec(0, 0), world().GetBody(0).position);
}

TEST_F(PhysicsWorldTest, SolverStopsAfterTwoHundredContactVisits) {
  // A row of 30 touching circles hit from the right end: each pass carries
  // the impulse one contact further left, so within 200 visits it cannot
  // reach the left end.
  const int n = 30;
  for (int i = 0; i < n; ++i) world().AppendBody(Circle(2.0f * i, 0, 1, RigidBody::KIND_ASLEEP));
  world().GetBody(n - 1).velocity = Vec(-1, 0);
  task.Step(15);
  EXPECT_EQ(n - 1, world().GetContactCount());
  size_t impulses = 0;
  for (int i = 0; i < n; ++i) impulses += listener(i)->collisions.size();
  EXPECT_GT(impulses, 0u);
  EXPECT_LE(impulses, 2u * CPhysicsWorld::MAX_CONTACT_VISITS);
  EXPECT_EQ(Vec(0, 0), world().GetBody(0).velocity);
  EXPECT_LT(world().GetBody(n - 8).velocity.x, 0.0f);

  // The limit is exact: with 201 resting pairs, one contact each, only the
  // 200th contact is still looked at. Pairs 199 and 200 are closing.
  world().RemoveAllBodies();
  for (int k = 0; k <= 200; ++k) {
    world().AppendBody(Circle(0, -10.0f * k, 1, RigidBody::KIND_ASLEEP));
    world().AppendBody(Circle(2, -10.0f * k, 1, RigidBody::KIND_ASLEEP));
  }
  for (int k = 199; k <= 200; ++k) world().GetBody(2 * k).velocity = Vec(1, 0);
  task.Step(15);
  ASSERT_EQ(201, world().GetContactCount());
  EXPECT_EQ(398, world().GetContact(199).bodyA);
  // j = 1: the moving circle keeps 1 - 0.9, the resting one gets 0.81.
  EXPECT_FLOAT_EQ(0.1f, world().GetBody(398).velocity.x);
  EXPECT_FLOAT_EQ(0.81f, world().GetBody(399).velocity.x);
  EXPECT_EQ(1.0f, world().GetBody(400).velocity.x);
  EXPECT_EQ(0.0f, world().GetBody(401).velocity.x);
  EXPECT_TRUE(listener(400)->collisions.empty());
}

TEST_F(PhysicsWorldTest, ContactsStopAtTheBufferSize) {
  // 101 circles inside 198 static boxes, all centred at the origin, give
  // 19998 contacts (zero normals, nothing is pushed); one more circle in a
  // box of its own makes 19999. Then a pair of boxes face on face has room
  // for one of its two points, and a circle inside that pair finds none.
  for (int i = 0; i < 101; ++i) world().AppendBody(Circle(0, 0, 1, RigidBody::KIND_ASLEEP));
  world().AppendBody(Circle(30, 0, 1, RigidBody::KIND_ASLEEP));
  for (int i = 0; i < 198; ++i) world().AppendBody(Box(0, 0, 5, 5, 0, RigidBody::KIND_STATIC));
  world().AppendBody(Box(30, 0, 5, 5, 0, RigidBody::KIND_STATIC));
  world().AppendBody(Box(-30, 0, 1, 1, 0, RigidBody::KIND_ASLEEP));
  world().AppendBody(Box(-30, 1.9f, 1, 1, 0, RigidBody::KIND_ASLEEP));
  world().AppendBody(Circle(-30, 0, 1, RigidBody::KIND_ASLEEP));
  ASSERT_EQ(304, world().GetBodyCount());
  task.Step(15);
  ASSERT_EQ(CPhysicsWorld::MAX_CONTACTS, world().GetContactCount());
  const RigidBodyContact& before = world().GetContact(CPhysicsWorld::MAX_CONTACTS - 2);
  EXPECT_EQ(101, before.bodyA);
  EXPECT_EQ(300, before.bodyB);
  const RigidBodyContact& last = world().GetContact(CPhysicsWorld::MAX_CONTACTS - 1);
  EXPECT_EQ(301, last.bodyA);
  EXPECT_EQ(302, last.bodyB);
  EXPECT_EQ(Vec(0, -1), last.normal);
}

TEST_F(PhysicsWorldTest, BodiesAddedDuringTheStepLeaveContactsIntact) {
  // A listener that spawns kittens on its first impact makes the body array
  // grow (and move) while the solver still works on its contacts.
  RigidBody a = Circle(0, 30, 1, RigidBody::KIND_ASLEEP);
  a.velocity = Vec(1, 0);
  RigidBody b = Circle(1.5f, 30, 1, RigidBody::KIND_ASLEEP);
  b.velocity = Vec(-1, 0);
  world().AppendBody(a);
  world().AppendBody(b);
  bool spawned = false;
  listener(0)->onCollision = [&]() {
    if (spawned) return;
    spawned = true;
    for (int i = 0; i < 64; ++i) world().SpawnKitten();
  };
  task.Step(15);
  EXPECT_EQ(66, world().GetBodyCount());
  EXPECT_FLOAT_EQ(-0.8f, world().GetBody(0).velocity.x);
  EXPECT_FLOAT_EQ(0.62f, world().GetBody(1).velocity.x);
  ASSERT_EQ(1u, listener(1)->collisions.size());
  EXPECT_EQ(listener(0), listener(1)->collisions[0].other);
}

TEST_F(PhysicsWorldTest, ListenersHearPoseThenSpinEveryStep) {
  RigidBody b = Box(1, 2, 3, 4, 0.5f, RigidBody::KIND_ASLEEP);
  b.color = 2;
  world().AppendBody(b);
  world().AppendBody(Circle(50, 50, 1, RigidBody::KIND_STATIC));
  journal.lines.clear();
  task.Step(15);
  const std::vector<std::string> expected = {"L0 index 0", "L0 pose", "L0 spin",
                                             "L1 index 1", "L1 pose", "L1 spin"};
  EXPECT_EQ(expected, journal.lines);
  CTestListener* l = listener(0);
  EXPECT_EQ(Vec(1, 2), l->pose);
  EXPECT_EQ(0.5f, l->poseOrientation);
  EXPECT_EQ(Vec(3, 4), l->poseRadius);
  EXPECT_EQ(RigidBody::SHAPE_BOX, l->poseShape);
  EXPECT_EQ(2, l->poseLook);
}

TEST_F(PhysicsWorldTest, FastSpinCostsHitPointsAndOpensTheOven) {
  struct Case {
    float w;
    float hitPointsAfter;
    bool damaged;
  } cases[] = {{5.0f, 3000.0f, false}, {-5.0f, 3000.0f, false},
               {6.0f, 3000.0f - 7.2f, true}, {-6.0f, 3000.0f - 7.2f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    world().RemoveAllBodies();
    RigidBody b = Circle(0, 0, 1, RigidBody::KIND_ASLEEP);
    b.angularVelocity = c.w;
    world().AppendBody(b);
    journal.lines.clear();
    task.Step(15);
    EXPECT_FLOAT_EQ(c.hitPointsAfter, listener(0)->myHitPoints);
    const bool damageHeard = !journal.lines.empty() && journal.lines.back() == "L" +
        std::to_string(journal.created - 1) + " damage";
    EXPECT_EQ(c.damaged, damageHeard);
  }
  EXPECT_FALSE(CPhysicsWorld::IsOvenOpen());

  // Hit points running out while spinning open the oven once: the door
  // (body 2) moves up and the rules hear it.
  world().RemoveAllBodies();
  AddLevelStandIns(world());
  RigidBody kitten = Box(0, 0, 2.5f, 2.5f, 0, RigidBody::KIND_ASLEEP);
  kitten.angularVelocity = 10;
  world().AppendBody(kitten);
  listener(8)->myHitPoints = 15;
  journal.lines.clear();
  task.Step(15);
  EXPECT_FLOAT_EQ(-5.0f, listener(8)->myHitPoints);
  EXPECT_TRUE(CPhysicsWorld::IsOvenOpen());
  EXPECT_EQ(-45.0f, world().GetBody(2).position.y);
  task.Step(15);
  int opened = 0;
  for (const std::string& line : journal.lines) opened += line == "open oven";
  EXPECT_EQ(1, opened);

  // A kitten leaving the arena shuts it again.
  world().GetBody(8).position = Vec(-70, 0);
  const std::string name = listener(8)->Name();
  journal.lines.clear();
  task.Step(15);
  EXPECT_FALSE(CPhysicsWorld::IsOvenOpen());
  EXPECT_EQ(-25.0f, world().GetBody(2).position.y);
  const std::vector<std::string> expected = {name + " index 8", name + " damage", "grilled 8",
                                             "close oven", name + " deleted"};
  EXPECT_EQ(expected, EventsOf(journal, {name}));
}

TEST_F(PhysicsWorldTest, KittensLeavingTheArenaAreRemovedAndTheLastTakesTheirSlot) {
  // Level stand-ins of a moving kind far outside the arena: never removed.
  AddLevelStandIns(world(), RigidBody::KIND_ASLEEP);
  const struct {
    float x, y;
    int kind;
  } kittens[] = {
      {0, 0, RigidBody::KIND_ASLEEP},        // 8 stays
      {-64.01f, 0, RigidBody::KIND_ASLEEP},  // 9 grilled
      {-64.0f, 20, RigidBody::KIND_ASLEEP},  // 10 stays on the line
      {20, 50.01f, RigidBody::KIND_ASLEEP},  // 11 burned
      {40, 50.0f, RigidBody::KIND_ASLEEP},   // 12 stays on the line
      {-100, 0, RigidBody::KIND_STATIC},     // 13 static: stays
      {64.01f, -20, RigidBody::KIND_ASLEEP}, // 14 grilled
  };
  for (const auto& k : kittens) world().AppendBody(Box(k.x, k.y, 2.5f, 2.5f, 0, k.kind));
  CTestListener* moved13 = listener(13);
  CTestListener* moved12 = listener(12);
  journal.lines.clear();
  task.Step(15);

  ASSERT_EQ(12, world().GetBodyCount());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(-1000.0f, world().GetBody(i).position.x);
  EXPECT_EQ(Vec(0, 0), world().GetBody(8).position);
  EXPECT_EQ(Vec(-100, 0), world().GetBody(9).position);
  EXPECT_EQ(Vec(-64.0f, 20), world().GetBody(10).position);
  EXPECT_EQ(Vec(40, 50.0f), world().GetBody(11).position);
  EXPECT_EQ(moved13, listener(9));
  EXPECT_EQ(moved12, listener(11));
  EXPECT_EQ(world().GetBodyCount(), journal.alive);

  // Each removal is reported under the index the body had at that moment,
  // and the body moved into the slot is handled next under that index.
  const std::vector<std::string> expected = {
      "L9 index 9", "grilled 9", "L9 deleted", "L14 index 9", "grilled 9", "L14 deleted",
      "L13 index 9", "L10 index 10", "L11 index 11", "burned 11", "L11 deleted", "L12 index 11"};
  EXPECT_EQ(expected, EventsOf(journal, {"L9", "L10", "L11", "L12", "L13", "L14"}));
  EXPECT_EQ("L13", moved13->Name());
}

TEST_F(PhysicsWorldTest, SteeringFollowsThePointerWithinTheSpeedLimit) {
  task.Reset();
  ASSERT_EQ(Vec(0, 0), world().GetBody(7).position);
  const float len0 = std::sqrt(47.833332f * 47.833332f + 46.666668f * 46.666668f);
  const struct {
    int x, y;
    Vec velocity;
  } cases[] = {
      {460, 300, Vec(75, 0)},      // 200 units/s scaled down to 75
      {418, 318, Vec(60, 60)},     // each component below 75: kept
      {400, 300, Vec(0, 0)},
      {0, 0, Vec(-47.833332f / len0 * 75, -46.666668f / len0 * 75)},  // clamped to (113, 20)
      {2000, 2000, Vec(47.333332f, 46.666668f)},                      // clamped to (684, 580)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    task.SetMouse(c.x, c.y);
    EXPECT_EQ(c.x, task.GetMouseX());
    EXPECT_EQ(c.y, task.GetMouseY());
    const Vec v = world().GetBody(7).velocity;
    if (c.x == 2000) {
      // Same direction as the clamped target, length 75.
      EXPECT_NEAR(75.0f, std::sqrt(v.x * v.x + v.y * v.y), 1e-4f);
      EXPECT_NEAR(c.velocity.x / c.velocity.y, v.x / v.y, 1e-5f);
    } else {
      EXPECT_FLOAT_EQ(c.velocity.x, v.x);
      EXPECT_FLOAT_EQ(c.velocity.y, v.y);
    }
  }
  // Without a player body there is nothing to steer.
  world().RemoveAllBodies();
  task.SetMouse(10, 10);
  EXPECT_EQ(0, world().GetBodyCount());
}

TEST_F(PhysicsWorldTest, ResetLaysOutTheLevelAndReinitialisesEveryBody) {
  task.Reset();
  task.SpawnKitten();
  task.SpawnKitten();
  ASSERT_EQ(10, world().GetBodyCount());
  const int createdBefore = journal.created;
  const int counter = CPhysicsWorld::GetResetCounter();
  task.Reset();

  ASSERT_EQ(10, world().GetBodyCount());
  EXPECT_EQ(10, journal.alive);
  EXPECT_EQ(createdBefore + 10, journal.created);
  // Each body re-initialisation moves the counter by 1 - 4.4, truncated.
  EXPECT_EQ(counter - 30, CPhysicsWorld::GetResetCounter());

  const struct {
    float x, y, orientation, hx, hy;
  } boxes[7] = {{-60, 25, 0.03f, 8, 30},   {60, 30, 0.02f, 7, 90},  {-65, -25, -0.1f, 7, 25},
                {67, -20, 0, 7, 25},       {-67, -200, 0, 5, 150},  {67, -200, 0, 5, 150},
                {0, -190, 0, 80, 5}};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const RigidBody& b = world().GetBody(i);
    EXPECT_EQ(RigidBody::SHAPE_BOX, b.shape);
    EXPECT_EQ(Vec(boxes[i].x, boxes[i].y), b.position);
    EXPECT_EQ(boxes[i].orientation, b.orientation);
    EXPECT_EQ(Vec(boxes[i].hx, boxes[i].hy), b.radius);
    EXPECT_EQ(RigidBody::KIND_STATIC, b.staticObject);
    EXPECT_EQ(0.0f, b.inverseMass);
    EXPECT_EQ(0.0f, b.inverseMomentOfInertia);
    EXPECT_EQ(Vec(0, 0), b.velocity);
  }
  const RigidBody& player = world().GetBody(7);
  EXPECT_EQ(RigidBody::SHAPE_CIRCLE, player.shape);
  EXPECT_EQ(Vec(0, 0), player.position);
  EXPECT_EQ(Vec(5, 5), player.radius);
  EXPECT_EQ(RigidBody::KIND_PLAYER, player.staticObject);
  EXPECT_GE(player.inverseMass, 1.0f / 3.0f - 1e-6f);
  EXPECT_LE(player.inverseMass, 1.0f);
  // Solid disc of radius 5: inertia = m r^2 / 2.
  EXPECT_FLOAT_EQ(player.inverseMass / 12.5f, player.inverseMomentOfInertia);

  // Bodies beyond the level become default circles in a row at y -7.8.
  for (int i = 8; i < 10; ++i) {
    SCOPED_TRACE(i);
    const RigidBody& b = world().GetBody(i);
    EXPECT_EQ(RigidBody::SHAPE_CIRCLE, b.shape);
    EXPECT_EQ(Vec(2.2f, 2.2f), b.radius);
    EXPECT_EQ(Vec(2.0f * (counter + 1 - 3 * i), -7.8f), b.position);
    EXPECT_EQ(RigidBody::KIND_DYNAMIC, b.staticObject);
    EXPECT_EQ(0, b.color);
    EXPECT_GE(b.inverseMass, 1.0f / 3.2f - 1e-6f);
    EXPECT_LE(b.inverseMass, 1.0f / 3.1f + 1e-6f);
    EXPECT_FLOAT_EQ(b.inverseMass / (0.5f * 2.2f * 2.2f), b.inverseMomentOfInertia);
  }
}

TEST_F(PhysicsWorldTest, ResetAfterAnArchiveWithFewerBodiesStillBuildsTheLevel) {
  world().AppendBody(Circle(0, 0, 1, RigidBody::KIND_DYNAMIC));
  task.Reset();
  EXPECT_EQ(8, world().GetBodyCount());
  EXPECT_EQ(RigidBody::KIND_PLAYER, world().GetBody(7).staticObject);
  EXPECT_EQ(8, journal.alive);
}

TEST_F(PhysicsWorldTest, SpawnedKittensDrawPositionMassAndOrientationInOrder) {
  vorn::platform::SRand(1234);
  float draws[3];
  for (float& d : draws) d = static_cast<float>(vorn::platform::Rand());
  vorn::platform::SRand(1234);
  task.SpawnKitten();
  task.SpawnKitten();
  task.SpawnKitten();
  ASSERT_EQ(3, world().GetBodyCount());
  const RigidBody& k = world().GetBody(0);
  const float mass = 1.0f + draws[1] * 2.0f / 32767.0f;
  EXPECT_EQ(RigidBody::SHAPE_BOX, k.shape);
  EXPECT_EQ(Vec(2.5f, 2.5f), k.radius);
  EXPECT_FLOAT_EQ(-50.0f + draws[0] * 100.0f / 32767.0f, k.position.x);
  EXPECT_EQ(-50.0f, k.position.y);
  EXPECT_FLOAT_EQ(1.0f / mass, k.inverseMass);
  EXPECT_FLOAT_EQ(1.0f / (mass / 12.0f * 50.0f), k.inverseMomentOfInertia);
  EXPECT_FLOAT_EQ(draws[2] * 6.282f / 32767.0f, k.orientation);
  EXPECT_EQ(RigidBody::KIND_DYNAMIC, k.staticObject);
  EXPECT_EQ(Vec(0, 0), k.velocity);
  EXPECT_NE(nullptr, k.listener);
  // Looks go round 0, 1, 2.
  EXPECT_EQ((k.color + 1) % 3, world().GetBody(1).color);
  EXPECT_EQ((k.color + 2) % 3, world().GetBody(2).color);
}

// Positions, velocities and angles of every body after a fixed run.
std::vector<float> RunArena(unsigned seed) {
  CPhysicsTask task;
  CPhysicsWorld& world = *task.GetWorld();
  task.Reset();
  world.GetBody(7).inverseMass = 0.5f;  // the reset drew it from the clock
  world.GetBody(7).inverseMomentOfInertia = 0.04f;
  vorn::platform::SRand(seed);
  for (int i = 0; i < 40; ++i) task.SpawnKitten();
  for (int step = 0; step < 400; ++step) {
    task.SetMouse(200 + step, 300 + (step % 50));
    task.Step(15);
    if (step % 40 == 0) task.SpawnKitten();
  }
  std::vector<float> state;
  for (int i = 0; i < world.GetBodyCount(); ++i) {
    const RigidBody& b = world.GetBody(i);
    const float values[] = {b.position.x, b.position.y, b.velocity.x, b.velocity.y,
                            b.orientation, b.angularVelocity};
    state.insert(state.end(), values, values + 6);
  }
  return state;
}

TEST(PhysicsDeterminism, SameSeedAndStepsGiveTheSameBits) {
  const std::vector<float> first = RunArena(99);
  const std::vector<float> second = RunArena(99);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
  // The run did something: kittens moved off their spawn line.
  ASSERT_GT(first.size(), 8u * 6u);
  EXPECT_NE(-50.0f, first[8 * 6 + 1]);
  const std::vector<float> other = RunArena(100);
  EXPECT_TRUE(other.size() != first.size() ||
              std::memcmp(first.data(), other.data(), first.size() * sizeof(float)) != 0);
}

TEST(PhysicsHelpers, ContactBufferLivesOffTheStack) {
  // Worlds are made on the stack by tests and tools; the 20000 contacts
  // must not come with them.
  EXPECT_LT(sizeof(CPhysicsWorld), 1024u);
  CPhysicsWorld world;
  EXPECT_EQ(8, world.GetBodyCount());
  EXPECT_EQ(0, world.GetContactCount());
}

}  // namespace
