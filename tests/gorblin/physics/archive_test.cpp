/*
 * Tests reading and writing a physics world as XML through CPhysicsTask. The fixture hands the
 * task a CTestFactory that records into a journal, so journal.alive counts listeners the factory
 * made and that are still alive. One test reads a scene and steps it, another writes bodies and
 * reads them into a second task, and a third reads a partial archive over existing bodies.
 */
#include <gtest/gtest.h>

#include "gorblin/physics/cphysicstask.h"
#include "physics_fixture.h"
#include "support/tempdir.h"
#include "vorn/utils/xml/cxmlfilesys.h"

using namespace physics_test;
using vorn::CPhysicsTask;

namespace {

// Members are built in declaration order and destroyed in reverse, so the task, which holds a
// pointer to the factory, goes before the factory and journal.
class PhysicsArchiveTest : public ::testing::Test {
 protected:
  PhysicsArchiveTest() : factory(&journal) { task.SetObjectFactory(&factory); }
  CPhysicsWorld& world() { return *task.GetWorld(); }

  vorn::testing::CTempDir dir;
  Journal journal;
  CTestFactory factory;
  CPhysicsTask task;
};

// Both circles have radius 1 and centres 1.5 apart, so they already overlap while closing at speed
// 1 each. The Comment element between them must be skipped, not read as a body.
TEST_F(PhysicsArchiveTest, SceneReadFromAnArchiveCollides) {
  // Two resting circles closing head-on, other elements in between skipped.
  vorn::testing::WriteFile(
      "scene.xml",
      "<World>\n"
      "<RigidBody shape=\"0\" staticObject=\"2\" inverseMass=\"1\" inverseMomentOfInertia=\"1\">\n"
      "<Radius x=\"1\" y=\"1\" ></Radius>\n<Position x=\"0\" y=\"0\" ></Position>\n"
      "<Velocity x=\"1\" y=\"0\" ></Velocity>\n"
      "</RigidBody>\n"
      "<Comment text=\"not a body\" ></Comment>\n"
      "<RigidBody shape=\"0\" staticObject=\"2\" inverseMass=\"1\" inverseMomentOfInertia=\"1\">\n"
      "<Radius x=\"1\" y=\"1\" ></Radius>\n<Position x=\"1.5\" y=\"0\" ></Position>\n"
      "<Velocity x=\"-1\" y=\"0\" ></Velocity>\n"
      "</RigidBody>\n"
      "</World>\n");
  vorn::XmlLoad(task, "scene.xml", "World");
  ASSERT_EQ(2, world().GetBodyCount());
  // The eight bodies the world was made with had no listeners; these two
  // got theirs from the factory.
  EXPECT_EQ(2, journal.alive);
  task.Step(15);
  // After one 15-tick step, the velocities are no longer equal and opposite.
  EXPECT_FLOAT_EQ(-0.8f, world().GetBody(0).velocity.x);
  EXPECT_FLOAT_EQ(0.62f, world().GetBody(1).velocity.x);
}

TEST_F(PhysicsArchiveTest, WrittenBodiesReadBackWithEveryField) {
  // Cleared so that only the two bodies built here are saved.
  world().RemoveAllBodies();
  RigidBody a = Box(-12.5f, 7.25f, 2.5f, 1.5f, 0.75f, RigidBody::KIND_FLOATY, 0.5f, 0.125f);
  a.velocity = Vec(3.5f, -4.25f);
  a.angularVelocity = -2.5f;
  a.color = 2;
  a.material = 7;
  RigidBody b = Circle(1, 2, 5, RigidBody::KIND_PLAYER, 0.25f, 0.0625f);
  world().AppendBody(a);
  world().AppendBody(b);
  vorn::XmlSave(task, "world.xml", "PhysicsWorld");

  CTestFactory otherFactory(&journal);
  CPhysicsTask other;
  other.SetObjectFactory(&otherFactory);
  // The load names a different root than the save used, and both bodies are still expected back.
  vorn::XmlLoad(other, "world.xml", "AnyRoot");
  CPhysicsWorld& w = *other.GetWorld();
  ASSERT_EQ(2, w.GetBodyCount());
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const RigidBody& expected = world().GetBody(i);
    const RigidBody& got = w.GetBody(i);
    EXPECT_EQ(expected.shape, got.shape);
    EXPECT_EQ(expected.radius, got.radius);
    EXPECT_EQ(expected.position, got.position);
    EXPECT_EQ(expected.orientation, got.orientation);
    EXPECT_EQ(expected.velocity, got.velocity);
    EXPECT_EQ(expected.angularVelocity, got.angularVelocity);
    EXPECT_EQ(expected.inverseMass, got.inverseMass);
    EXPECT_EQ(expected.inverseMomentOfInertia, got.inverseMomentOfInertia);
    EXPECT_EQ(expected.staticObject, got.staticObject);
    EXPECT_EQ(expected.color, got.color);
    EXPECT_EQ(expected.material, got.material);
    // initId is expected to equal the body's index in the read world.
    EXPECT_EQ(i, got.initId);
    EXPECT_NE(nullptr, got.listener);
    // Each read body gets a new listener from the other task's factory rather than the saved
    // pointer.
    EXPECT_NE(expected.listener, got.listener);
  }

  // The file's names: every attribute on the first body, then its three
  // child elements in order, then the next body.
  const std::string text = vorn::testing::ReadFile("world.xml");
  // The search starts one past the first "<RigidBody" to find the second, so first holds only the
  // first body's text.
  const size_t second = text.find("<RigidBody", text.find("<RigidBody") + 1);
  ASSERT_NE(std::string::npos, second) << text;
  const std::string first = text.substr(0, second);
  for (const char* name : {" shape=\"1\"", " orientation=\"0.75\"", " angularVelocity=\"-2.5\"",
                           " inverseMass=\"0.5\"", " inverseMomentOfInertia=\"0.125\"",
                           " staticObject=\"3\"", " color=\"2\"", " initId=\"0\"",
                           " material=\"7\""}) {
    EXPECT_NE(std::string::npos, first.find(name)) << name << "\n" << text;
  }
  size_t at = 0;
  for (const char* element : {"<Radius", "<Position", "<Velocity"}) {
    // Searching from the last match position makes the three child elements pass only in this
    // order.
    const size_t found = first.find(element, at);
    EXPECT_NE(std::string::npos, found) << element << "\n" << text;
    at = found;
  }
}

TEST_F(PhysicsArchiveTest, ReadingReplacesTheBodiesAndKeepsDefaultsForMissingValues) {
  world().RemoveAllBodies();
  world().AppendBody(Circle(0, 0, 1, RigidBody::KIND_DYNAMIC));
  world().AppendBody(Circle(5, 0, 1, RigidBody::KIND_DYNAMIC));
  // Both appended bodies got listeners from the factory.
  ASSERT_EQ(2, journal.alive);
  vorn::testing::WriteFile("partial.xml",
                           "<World>\n<RigidBody staticObject=\"1\" >\n<Position x=\"4\" >\n"
                           "</Position>\n</RigidBody>\n</World>\n");
  // The archive gives only staticObject and position x, so every other field is expected at its
  // default, zero.
  vorn::XmlLoad(task, "partial.xml", "World");
  ASSERT_EQ(1, world().GetBodyCount());
  EXPECT_EQ(1, journal.alive);  // the old listeners were deleted
  const RigidBody& b = world().GetBody(0);
  EXPECT_EQ(RigidBody::KIND_STATIC, b.staticObject);
  EXPECT_EQ(Vec(4, 0), b.position);
  EXPECT_EQ(0, b.shape);
  EXPECT_EQ(Vec(0, 0), b.radius);
  EXPECT_EQ(0.0f, b.inverseMass);

  // An archive with fewer than eight bodies: steering has no player and
  // the oven door is missing, and nothing breaks.
  task.SetMouse(100, 100);
  world().OpenOven();
  world().CloseOven();
  task.Step(15);
  EXPECT_EQ(Vec(4, 0), world().GetBody(0).position);
}

}  // namespace
