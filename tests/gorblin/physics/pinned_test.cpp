// Values worked out by hand or recorded once from a short scene: the
// physics must keep producing exactly these.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gorblin/physics/cphysicstask.h"
#include "physics_fixture.h"
#include "vorn/platform/crt.h"

using namespace physics_test;
using vorn::CPhysicsTask;

namespace {

TEST(PhysicsPinned, OffCentreImpactSpinsWithTheSignAndSizeOfRCrossJ) {
  // A falling box lands with the right half of its bottom face on a fixed
  // circle. Contact (circle A, box B): points (0.5, -1.05) and (0.5, -1),
  // midpoint (0.5, -1.025), normal (0, 1) from the box towards the circle.
  // For the box r = (0.5, 0.975), r x n = 0.5, so
  //   j = 2 * 3 / (1 + 0.5^2 * 1.5) = 6 / 1.375,
  // the box gets J = -0.81 j n = (0, -0.81 j), and
  //   w = 1.5 * (r x J) = 1.5 * 0.5 * -0.81 j = -2.6509...
  // (negative: the right side is pushed up, y growing downwards). After it
  // the contact separates, so one impulse is all the step applies.
  CPhysicsTask task;
  CPhysicsWorld& world = *task.GetWorld();
  world.RemoveAllBodies();
  RigidBody box = Box(0, -2, 1, 1, 0, RigidBody::KIND_ASLEEP, 1.0f, 1.5f);
  box.velocity = Vec(0, 3);
  world.AppendBody(box);
  world.AppendBody(Circle(0.5f, -0.2f, 0.85f, RigidBody::KIND_STATIC, 0, 0));
  task.Step(10);

  ASSERT_EQ(1, world.GetContactCount());
  const vorn::RigidBodyContact& contact = world.GetContact(0);
  EXPECT_FLOAT_EQ(0.5f, contact.midpoint.x);
  EXPECT_FLOAT_EQ(-1.025f, contact.midpoint.y);
  EXPECT_FLOAT_EQ(0.0f, contact.normal.x);
  EXPECT_FLOAT_EQ(1.0f, contact.normal.y);

  const double j = 6.0 / 1.375;
  const RigidBody& landed = world.GetBody(0);
  EXPECT_NEAR(1.5 * 0.5 * -0.81 * j, landed.angularVelocity, 1e-5);
  EXPECT_NEAR(3.0 - 0.81 * j, landed.velocity.y, 1e-5);
  EXPECT_NEAR(0.0, landed.velocity.x, 1e-6);
  EXPECT_NEAR(0.01 * 1.5 * 0.5 * -0.81 * j, landed.orientation, 1e-6);
  EXPECT_EQ(RigidBody::KIND_DYNAMIC, landed.staticObject);  // woken by the impulse

  // Mirrored, the spin turns the other way by the same amount.
  world.RemoveAllBodies();
  world.AppendBody(box);
  world.AppendBody(Circle(-0.5f, -0.2f, 0.85f, RigidBody::KIND_STATIC, 0, 0));
  task.Step(10);
  EXPECT_NEAR(-1.5 * 0.5 * -0.81 * j, world.GetBody(0).angularVelocity, 1e-5);
}

// Every body's position, velocity, orientation and spin after a short
// arena scene, as the bits of the floats.
std::vector<float> ShortScene() {
  CPhysicsTask task;
  CPhysicsWorld& world = *task.GetWorld();
  task.Reset();
  world.GetBody(7).inverseMass = 0.5f;  // the reset drew it from the clock
  world.GetBody(7).inverseMomentOfInertia = 0.04f;
  vorn::platform::SRand(7);
  for (int i = 0; i < 3; ++i) task.SpawnKitten();
  for (int step = 0; step < 240; ++step) {
    task.SetMouse(400 + step, 320);
    task.Step(15);
  }
  std::vector<float> state;
  for (int i = 0; i < world.GetBodyCount(); ++i) {
    const RigidBody& b = world.GetBody(i);
    const float values[] = {b.position.x, b.position.y, b.velocity.x, b.velocity.y, b.orientation,
                            b.angularVelocity};
    state.insert(state.end(), values, values + 6);
  }
  return state;
}

std::string HexList(const std::vector<float>& values) {
  std::string out;
  char text[32];
  for (size_t i = 0; i < values.size(); ++i) {
    std::snprintf(text, sizeof text, "%a,%s", values[i], i % 6 == 5 ? "\n" : " ");
    out += text;
  }
  return out;
}

TEST(PhysicsPinned, ShortSceneKeepsItsRecordedBits) {
  // x, y, vx, vy, orientation, spin of each body.
  const std::vector<float> expected = {
      -0x1.ep+5f, 0x1.9p+4f, 0x0p+0f, 0x0p+0f, 0x1.eb851ep-6f, 0x0p+0f,  // body 0
      0x1.ep+5f, 0x1.ep+4f, 0x0p+0f, 0x0p+0f, 0x1.47ae14p-6f, 0x0p+0f,  // body 1
      -0x1.04p+6f, -0x1.9p+4f, 0x0p+0f, 0x0p+0f, -0x1.99999ap-4f, 0x0p+0f,  // body 2
      0x1.0cp+6f, -0x1.4p+4f, 0x0p+0f, 0x0p+0f, 0x0p+0f, 0x0p+0f,  // body 3
      -0x1.0cp+6f, -0x1.9p+7f, 0x0p+0f, 0x0p+0f, 0x0p+0f, 0x0p+0f,  // body 4
      0x1.0cp+6f, -0x1.9p+7f, 0x0p+0f, 0x0p+0f, 0x0p+0f, 0x0p+0f,  // body 5
      0x0p+0f, -0x1.7cp+7f, 0x0p+0f, 0x0p+0f, 0x0p+0f, 0x0p+0f,  // body 6
      0x1.3b8bdcp+5f, 0x1.aab386p+1f, 0x1.6419ep+3f, -0x1.f96e7cp-8f, 0x1.26e97cp-23f, 0x1.8f5c28p-22f,  // body 7
      -0x1.53fa5ep+5f, -0x1.1649f2p+3f, 0x1.fa8bfcp+3f, -0x1.0a4ba6p+0f, 0x1.8648fp+2f, 0x1.0ebc24p+2f,  // body 8
      -0x1.c83d5p+4f, 0x1.23258ep+3f, 0x0p+0f, 0x1.f71b6ep+4f, 0x1.3fcd86p+0f, 0x0p+0f,  // body 9
      0x1.929288p+5f, 0x1.451ebp+1f, 0x1.b4f762p+4f, 0x1.678c5ap+3f, 0x1.d55264p+2f, 0x1.3bacc6p+2f,  // body 10
  };
  const std::vector<float> state = ShortScene();
  ASSERT_EQ(expected.size(), state.size()) << HexList(state);
  for (size_t i = 0; i < state.size(); ++i) {
    EXPECT_EQ(expected[i], state[i]) << "body " << i / 6 << " value " << i % 6 << "\n" << HexList(state);
  }
}

}  // namespace
