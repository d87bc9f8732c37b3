// Skipping pairs that cannot touch must not change anything: long random
// scenes are run with the rejection on and off, and every step's bodies and
// contacts must agree to the bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gorblin/physics/ccontactgenerator.h"
#include "gorblin/physics/cphysicsworld.h"
#include "physics_fixture.h"
#include "vorn/platform/crt.h"

namespace {

using physics_test::AddLevelStandIns;
using physics_test::Box;
using physics_test::Circle;
using vorn::CPhysicsObject;
using vorn::CPhysicsWorld;
using vorn::RigidBody;
using vorn::RigidBodyContact;

#if defined(__SANITIZE_ADDRESS__)
const int SCALE_DOWN = 5;  // the checked build is many times slower
#else
const int SCALE_DOWN = 1;
#endif

// Takes damage and keeps nothing else: enough for the world's damage and
// oven paths to run.
class CLeanListener : public CPhysicsObject {
 public:
  void OnBodyUpdate(float, float, float, float, float, int, int) override {}
  void SetBodyIndex(int index) override { myIndex = index; }
  void OnCollision(float, CPhysicsObject*) override {}
  int GetBodyIndex() override { return myIndex; }
  void OnSpin(float) override {}
  void OnDamage() override {}

 private:
  int myIndex = -1;
};

class CLeanFactory : public vorn::IPhysicsObjectFactory {
 public:
  CPhysicsObject* Create() override { return new CLeanListener; }
};

class CDigest {
 public:
  template <typename T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) myHash = (myHash ^ b) * 1099511628211ull;
  }
  uint64_t Get() const { return myHash; }

 private:
  uint64_t myHash = 14695981039346656037ull;
};

struct StepRecord {
  uint64_t bodies;
  uint64_t contacts;
  int contactCount;
  int bodyCount;
};

StepRecord Record(const CPhysicsWorld& world) {
  CDigest bodies, contacts;
  for (int i = 0; i < world.GetBodyCount(); ++i) {
    const RigidBody& b = world.GetBody(i);
    bodies.Add(b.position.x);
    bodies.Add(b.position.y);
    bodies.Add(b.velocity.x);
    bodies.Add(b.velocity.y);
    bodies.Add(b.orientation);
    bodies.Add(b.angularVelocity);
    bodies.Add(b.staticObject);
  }
  for (int c = 0; c < world.GetContactCount(); ++c) {
    const RigidBodyContact& k = world.GetContact(c);
    contacts.Add(k.bodyA);
    contacts.Add(k.bodyB);
    contacts.Add(k.pointA.x);
    contacts.Add(k.pointA.y);
    contacts.Add(k.pointB.x);
    contacts.Add(k.pointB.y);
    contacts.Add(k.normal.x);
    contacts.Add(k.normal.y);
  }
  return StepRecord{bodies.Get(), contacts.Get(), world.GetContactCount(), world.GetBodyCount()};
}

// A kitten-sized box or a ball in the band where kittens appear: bodies
// overlap there and fall as a crowd.
RigidBody RandomBody(std::mt19937& random) {
  std::uniform_real_distribution<float> x(-52.0f, 52.0f), y(-62.0f, -30.0f);
  std::uniform_real_distribution<float> size(1.2f, 3.5f), angle(0.0f, 6.282f), mass(1.0f, 3.0f);
  std::uniform_real_distribution<float> speed(-8.0f, 8.0f);
  const float m = mass(random);
  RigidBody b;
  if (random() % 4 == 0) {
    const float r = size(random);
    b = Circle(x(random), y(random), r, RigidBody::KIND_DYNAMIC, 1.0f / m,
               1.0f / (m * 0.5f * r * r));
  } else {
    const float hx = size(random);
    const float hy = random() % 3 == 0 ? size(random) : hx;
    b = Box(x(random), y(random), hx, hy, angle(random), RigidBody::KIND_DYNAMIC, 1.0f / m,
            1.0f / (m / 12.0f * 4.0f * (hx * hx + hy * hy)));
  }
  b.velocity = vorn::CVector2<float>(speed(random), speed(random));
  return b;
}

struct Scene {
  unsigned seed;
  int bodies;     // dynamic bodies at the start
  int steps;
  int addEvery;   // a new body every so many steps
};

// Runs the scene and returns every step's record.
std::vector<StepRecord> Run(const Scene& scene, bool rejection, long* testedPairs) {
  CLeanFactory factory;
  CPhysicsWorld world;
  world.SetObjectFactory(&factory);
  world.SetPairRejection(rejection);
  world.Reset();
  world.CloseOven();
  vorn::platform::SRand(scene.seed);
  world.SetRandomMass(CPhysicsWorld::PLAYER_BODY);
  // A tilted shelf narrower than the arena, in the falling crowd's way.
  world.AppendBody(Box(0.0f, 38.0f, 46.0f, 3.0f, 0.04f, RigidBody::KIND_STATIC));
  std::mt19937 random(scene.seed);
  for (int i = 0; i < scene.bodies; ++i) world.AppendBody(RandomBody(random));

  std::vector<StepRecord> records;
  *testedPairs = 0;
  for (int step = 0; step < scene.steps; ++step) {
    const float t = 0.015f * static_cast<float>(step);
    world.SteerPlayer(vorn::CVector2<float>(40.0f * std::sin(t * 0.7f), 20.0f * std::cos(t)),
                      0.05f);
    if (step % scene.addEvery == 0) world.AppendBody(RandomBody(random));
    world.Step(0.015f);
    *testedPairs += world.GetTestedPairs();
    records.push_back(Record(world));
  }
  world.CloseOven();
  return records;
}

void ExpectSameSteps(const Scene& scene) {
  long testedOn = 0, testedOff = 0;
  const std::vector<StepRecord> on = Run(scene, true, &testedOn);
  const std::vector<StepRecord> off = Run(scene, false, &testedOff);
  ASSERT_EQ(on.size(), off.size());
  long contacts = 0;
  for (size_t s = 0; s < on.size(); ++s) {
    ASSERT_EQ(on[s].bodyCount, off[s].bodyCount) << "step " << s;
    ASSERT_EQ(on[s].contactCount, off[s].contactCount) << "step " << s;
    ASSERT_EQ(on[s].contacts, off[s].contacts) << "contacts differ at step " << s;
    ASSERT_EQ(on[s].bodies, off[s].bodies) << "bodies differ at step " << s;
    contacts += on[s].contactCount;
  }
  // The scene is busy, bodies leave, and the rejection really skips pairs.
  EXPECT_GT(contacts, scene.bodies / 10 * static_cast<long>(on.size()));
  EXPECT_LT(on.back().bodyCount, CPhysicsWorld::LEVEL_BODIES + scene.bodies + scene.steps / scene.addEvery);
  EXPECT_LT(testedOn * 3, testedOff);
}

TEST(PairRejection, CrowdedSceneIsBitIdenticalAtEveryStep) {
  ExpectSameSteps(Scene{7u, 300, 2000 / SCALE_DOWN, 1});
}

TEST(PairRejection, SmallSceneWithoutTheSweepIsBitIdentical) {
  // Fewer bodies than the sweep needs: the direct pair walk with rejection.
  ASSERT_LT(CPhysicsWorld::LEVEL_BODIES + 30, vorn::CContactGenerator::SWEEP_THRESHOLD);
  ExpectSameSteps(Scene{11u, 30, 3000 / SCALE_DOWN, 10});
}

// Pairs at exactly touching distance, where the exact test's float sums
// just reach, are kept; pairs a little apart get no contact, and pairs whose
// bounding circles are clearly apart are not tested at all. Each case runs
// in both orders, alone (the direct pair walk) and among enough far-away
// static bodies for the sweep.
TEST(PairRejection, KeepsPairsAtExactlyTouchingDistance) {
  const float e = std::ldexp(1.0f, -22);  // a rounding step below 2
  const struct {
    const char* what;
    RigidBody a, b;
    int contacts;
    int tested;  // pairs given the exact test
  } cases[] = {
      {"circles 2 + 2 at 4", Circle(0, 0, 2, RigidBody::KIND_DYNAMIC),
       Circle(4, 0, 2, RigidBody::KIND_DYNAMIC), 1, 1},
      // 0.1f + 0.2f rounds to 0.3f, the distance.
      {"circles 0.1 + 0.2 at 0.3", Circle(0, 0, 0.1f, RigidBody::KIND_DYNAMIC),
       Circle(0.3f, 0, 0.2f, RigidBody::KIND_DYNAMIC), 1, 1},
      {"circles 2 + 3 at 5 on a diagonal", Circle(1, 2, 2, RigidBody::KIND_DYNAMIC),
       Circle(4, 6, 3, RigidBody::KIND_DYNAMIC), 1, 1},
      {"circles touching far out", Circle(1000, -500, 2.5f, RigidBody::KIND_DYNAMIC),
       Circle(1005, -500, 2.5f, RigidBody::KIND_DYNAMIC), 1, 1},
      {"circle on a box's face", Circle(0, 3, 1, RigidBody::KIND_DYNAMIC),
       Box(0, 0, 2, 2, 0, RigidBody::KIND_STATIC), 1, 1},
      // Excess (0.75, 1) from the corner: 1.25 away.
      {"circle on a box's corner", Circle(2.75f, 3, 1.25f, RigidBody::KIND_DYNAMIC),
       Box(0, 0, 2, 2, 0, RigidBody::KIND_DYNAMIC), 1, 1},
      // Corner to corner along the diagonal, one rounding step into each
      // other: the centres are the sum of the half diagonals apart.
      {"boxes corner into corner", Box(0, 0, 1, 1, 0, RigidBody::KIND_DYNAMIC),
       Box(2 - e, 2 - e, 1, 1, 0, RigidBody::KIND_DYNAMIC), 2, 1},
      // Exactly corner to corner: tested, no contact (nothing lies behind a face).
      {"boxes touching corners", Box(0, 0, 1, 1, 0, RigidBody::KIND_DYNAMIC),
       Box(2, 2, 1, 1, 0, RigidBody::KIND_DYNAMIC), 0, 1},
      {"circles 0.01 apart", Circle(0, 0, 2, RigidBody::KIND_DYNAMIC),
       Circle(4.01f, 0, 2, RigidBody::KIND_DYNAMIC), 0, 0},
      {"circles clearly apart", Circle(0, 0, 2, RigidBody::KIND_DYNAMIC),
       Circle(0, -4.5f, 2, RigidBody::KIND_DYNAMIC), 0, 0},
      // The bounding circles overlap; the exact test finds them apart.
      {"circle 0.1 off a box's face", Circle(0, 3.1f, 1, RigidBody::KIND_DYNAMIC),
       Box(0, 0, 2, 2, 0, RigidBody::KIND_STATIC), 0, 1},
      {"circle clearly off a box's corner", Circle(3, 3, 1.2f, RigidBody::KIND_DYNAMIC),
       Box(0, 0, 2, 2, 0, RigidBody::KIND_DYNAMIC), 0, 0},
      {"boxes corner to corner 0.01 apart", Box(0, 0, 1, 1, 0, RigidBody::KIND_DYNAMIC),
       Box(2.01f, 2.01f, 1, 1, 0, RigidBody::KIND_DYNAMIC), 0, 0},
  };
  for (const auto& c : cases) {
    for (bool swapped : {false, true}) {
      for (int padding : {0, vorn::CContactGenerator::SWEEP_THRESHOLD}) {
        SCOPED_TRACE(std::string(c.what) + (swapped ? ", swapped" : "") +
                     (padding ? ", swept" : ", walked"));
        std::vector<RigidBody> bodies;
        for (int k = 0; k < padding; ++k)
          bodies.push_back(Circle(-3000.0f - 10.0f * k, 3000.0f, 1.0f, RigidBody::KIND_STATIC));
        bodies.push_back(swapped ? c.b : c.a);
        bodies.push_back(swapped ? c.a : c.b);
        vorn::CContactGenerator all(16);
        all.SetPairRejection(false);
        all.Generate(bodies);
        vorn::CContactGenerator rejecting(16);
        rejecting.Generate(bodies);
        EXPECT_EQ(c.contacts, all.GetCount());
        EXPECT_EQ(c.contacts, rejecting.GetCount());
        EXPECT_EQ(c.tested, rejecting.GetTestedPairs());
        for (int i = 0; i < std::min(all.GetCount(), rejecting.GetCount()); ++i) {
          const RigidBodyContact& x = rejecting.Get(i);
          const RigidBodyContact& y = all.Get(i);
          EXPECT_EQ(y.bodyA, x.bodyA);
          EXPECT_EQ(y.bodyB, x.bodyB);
          EXPECT_EQ(0, std::memcmp(&x.pointA, &y.pointA, sizeof x.pointA)) << i;
          EXPECT_EQ(0, std::memcmp(&x.pointB, &y.pointB, sizeof x.pointB)) << i;
          EXPECT_EQ(0, std::memcmp(&x.normal, &y.normal, sizeof x.normal)) << i;
        }
      }
    }
  }
}

// Bodies whose bounds are not finite numbers are never skipped; the rest
// around them are still swept.
TEST(PairRejection, BodiesWithoutFiniteBoundsAreTestedWithEveryBody) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    RigidBody odd;
  } cases[] = {
      {"NaN position", Box(nan, 0.0f, 2.5f, 2.5f, 0.3f, RigidBody::KIND_DYNAMIC)},
      {"infinite position", Circle(inf, -inf, 2.0f, RigidBody::KIND_DYNAMIC)},
      {"NaN half extent", Box(1.0f, 1.0f, nan, 2.5f, 0.0f, RigidBody::KIND_DYNAMIC)},
      {"infinite radius", Circle(0.0f, 0.0f, inf, RigidBody::KIND_DYNAMIC)},
      {"huge box", Box(0.0f, 0.0f, 3e38f, 3e38f, 0.7f, RigidBody::KIND_DYNAMIC)},
      {"negative radius", Circle(2.0f, 2.0f, -4.0f, RigidBody::KIND_DYNAMIC)},
      {"negative half extents", Box(-3.0f, 1.0f, -2.5f, -4.0f, 1.1f, RigidBody::KIND_DYNAMIC)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<RigidBodyContact>> lists;
    for (bool rejection : {true, false}) {
      CPhysicsWorld world;
      world.SetPairRejection(rejection);
      world.RemoveAllBodies();
      AddLevelStandIns(world);
      // A grid of touching boxes, the odd body among them, a second odd one last.
      for (int k = 0; k < 60; ++k)
        world.AppendBody(Box(-20.0f + 4.8f * (k % 10), -10.0f + 4.8f * (k / 10), 2.5f, 2.5f,
                             0.05f * k, RigidBody::KIND_DYNAMIC));
      world.AppendBody(c.odd);
      world.AppendBody(c.odd);
      world.Step(15);
      std::vector<RigidBodyContact> list;
      for (int i = 0; i < world.GetContactCount(); ++i) list.push_back(world.GetContact(i));
      lists.push_back(list);
    }
    ASSERT_EQ(lists[0].size(), lists[1].size());
    EXPECT_GT(lists[0].size(), 50u);
    for (size_t i = 0; i < lists[0].size(); ++i) {
      const RigidBodyContact& a = lists[0][i];
      const RigidBodyContact& b = lists[1][i];
      EXPECT_EQ(a.bodyA, b.bodyA);
      EXPECT_EQ(a.bodyB, b.bodyB);
      EXPECT_EQ(0, std::memcmp(&a.pointA, &b.pointA, sizeof a.pointA)) << i;
      EXPECT_EQ(0, std::memcmp(&a.pointB, &b.pointB, sizeof a.pointB)) << i;
      EXPECT_EQ(0, std::memcmp(&a.normal, &b.normal, sizeof a.normal)) << i;
    }
  }
}

}  // namespace
