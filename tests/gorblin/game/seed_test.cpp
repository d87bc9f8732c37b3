// The world's seed seam: a fixed seed makes the level and the kittens repeat.

#include <gtest/gtest.h>

#include "gorblin/physics/cphysicstask.h"

namespace {

using vorn::CPhysicsTask;
using vorn::CPhysicsWorld;

// Two fixed seed sources whose values differ, so their draws can be compared.
unsigned int Seed42() { return 42; }
unsigned int Seed43() { return 43; }

struct Draws {
  float playerInverseMass;
  float kittenX;
  float kittenOrientation;
};

// Sets the seed source before the task is made, then resets the world and spawns one kitten, which
// is read as the last body. Clearing the source afterwards keeps later tests from inheriting the
// seed.
Draws ResetAndSpawn(CPhysicsWorld::SeedSource source) {
  CPhysicsWorld::SetSeedSource(source);
  CPhysicsTask task;
  task.Reset();
  task.SpawnKitten();
  CPhysicsWorld* world = task.GetWorld();
  const vorn::RigidBody& kitten = world->GetBody(world->GetBodyCount() - 1);
  Draws d = {world->GetBody(CPhysicsWorld::PLAYER_BODY).inverseMass, kitten.position.x,
             kitten.orientation};
  CPhysicsWorld::SetSeedSource(nullptr);
  return d;
}

TEST(WorldSeedTest, SameSeedRepeatsTheDrawsAndAnotherSeedChangesThem) {
  Draws a = ResetAndSpawn(Seed42);
  Draws b = ResetAndSpawn(Seed42);
  Draws c = ResetAndSpawn(Seed43);
  EXPECT_EQ(a.playerInverseMass, b.playerInverseMass);
  EXPECT_EQ(a.kittenX, b.kittenX);
  EXPECT_EQ(a.kittenOrientation, b.kittenOrientation);
  // Only the kitten's x is required to differ between seeds 42 and 43.
  EXPECT_NE(a.kittenX, c.kittenX);
}

}  // namespace
