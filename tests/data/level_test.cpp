// The data generator draws the arena from its own copy of the level
// (tools/gamedata/level.py): the walls' pictures, the oven door, the screen.
// That copy must be the level the world lays out and the arena the game
// uses, or the pictures stand where the walls are not.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/datafiles.h"
#include "gorblin/game/worldtransform.h"
#include "gorblin/physics/arena.h"
#include "gorblin/physics/cphysicsworld.h"
#include "support/tempdir.h"

using namespace vorn::testing;
using vorn::CPhysicsWorld;
using vorn::RigidBody;
namespace arena = vorn::arena;

namespace {

// The generator's level, one "name values..." line per constant, read
// straight from the module file so that no picture library is needed.
const char* const DUMP_LEVEL = R"(
import importlib.util, sys
spec = importlib.util.spec_from_file_location("level", sys.argv[1])
level = importlib.util.module_from_spec(spec)
spec.loader.exec_module(level)
for i, wall in sorted(level.WALLS.items()):
    print("wall", i, *map(repr, wall))
for name in ("OVEN_DOOR", "OVEN_DOOR_OPEN_Y", "PLAYER_RADIUS", "KITTEN_HALF", "GRILL_X",
             "BURN_Y", "SCALE"):
    print(name, repr(getattr(level, name)))
print("OFFSET", *map(repr, level.OFFSET))
print("SCREEN", *map(repr, level.SCREEN))
print("to_screen", *map(repr, level.to_screen(-10.0, 20.0)))
)";

// Runs the level module under the system Python and turns its printout into a map from name to
// numbers. Each line's first word is the key, except that "wall" also takes the index after it, so
// the line "wall 2 1.5 -3.0 0.0 4.0 0.5" becomes the key "wall 2" with the five values {1.5, -3,
// 0, 4, 0.5}.
std::map<std::string, std::vector<double>> GeneratorLevel() {
  std::map<std::string, std::vector<double>> values;
  WriteFile("dumplevel.py", DUMP_LEVEL);
  const std::string cmd = "/usr/bin/python3 dumplevel.py '" +
                          SourcePath("tools/gamedata/level.py") + "' >level.txt 2>&1";
  // EXPECT rather than ASSERT, so parsing still runs on whatever was printed. Python's errors land
  // in the same file through 2>&1 and show in the failure message.
  EXPECT_EQ(0, std::system(cmd.c_str())) << ReadFile("level.txt");
  std::istringstream text(ReadFile("level.txt"));
  std::string line;
  while (std::getline(text, line)) {
    std::istringstream fields(line);
    std::string name;
    // A blank line leaves the name empty and reads no numbers, so it adds no key.
    fields >> name;
    if (name == "wall") {
      std::string index;
      fields >> index;
      name += " " + index;
    }
    // Reading stops at the first field that is not a number, so only a line's leading numbers are
    // kept. A name that appears twice has its numbers appended.
    double value;
    while (fields >> value) values[name].push_back(value);
  }
  return values;
}

TEST(LevelData, GeneratorsLevelIsTheWorldsAfterAReset) {
  if (std::system("/usr/bin/python3 -c '' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "/usr/bin/python3 is not installed";
  CTempDir dir;
  std::map<std::string, std::vector<double>> level = GeneratorLevel();

  CPhysicsWorld world;
  // After Reset, every body below PLAYER_BODY is a wall laid out by the world.
  world.Reset();
  for (int i = 0; i < CPhysicsWorld::PLAYER_BODY; ++i) {
    SCOPED_TRACE("wall " + std::to_string(i));
    const std::vector<double>& wall = level["wall " + std::to_string(i)];
    // Each wall must be x, y, orientation, half-width and half-height, in that order. A miss ends
    // the whole test, because the indexing below depends on it.
    ASSERT_EQ(5u, wall.size());
    const RigidBody& body = world.GetBody(i);
    EXPECT_EQ(RigidBody::SHAPE_BOX, body.shape);
    EXPECT_EQ(RigidBody::KIND_STATIC, body.staticObject);
    // The generator's doubles are rounded to float and compared exactly, so both sides must start
    // from the same decimal value.
    EXPECT_EQ(static_cast<float>(wall[0]), body.position.x);
    EXPECT_EQ(static_cast<float>(wall[1]), body.position.y);
    EXPECT_EQ(static_cast<float>(wall[2]), body.orientation);
    EXPECT_EQ(static_cast<float>(wall[3]), body.radius.x);
    EXPECT_EQ(static_cast<float>(wall[4]), body.radius.y);
  }
  EXPECT_EQ(0u, level.count("wall 7")) << "body 7 is the player, not a wall";
  const RigidBody& player = world.GetBody(CPhysicsWorld::PLAYER_BODY);
  EXPECT_EQ(RigidBody::SHAPE_CIRCLE, player.shape);
  EXPECT_EQ(static_cast<float>(level["PLAYER_RADIUS"].at(0)), player.radius.x);

  // The first spawned kitten takes the first slot after the level's bodies, LEVEL_BODIES.
  world.SpawnKitten();
  const RigidBody& kitten = world.GetBody(CPhysicsWorld::LEVEL_BODIES);
  EXPECT_EQ(static_cast<float>(level["KITTEN_HALF"].at(0)), kitten.radius.x);
  EXPECT_EQ(static_cast<float>(level["KITTEN_HALF"].at(0)), kitten.radius.y);

  // Checked first, because the open position below is read from OVEN_BODY and is only meaningful
  // if that is the generator's door.
  ASSERT_EQ(CPhysicsWorld::OVEN_BODY, static_cast<int>(level["OVEN_DOOR"].at(0)));
  world.OpenOven();
  EXPECT_EQ(static_cast<float>(level["OVEN_DOOR_OPEN_Y"].at(0)),
            world.GetBody(CPhysicsWorld::OVEN_BODY).position.y);
  // Closing puts the door back, so the world is left as Reset made it.
  world.CloseOven();

  EXPECT_EQ(static_cast<float>(level["GRILL_X"].at(0)), arena::GRILL_X);
  EXPECT_EQ(static_cast<float>(level["BURN_Y"].at(0)), arena::BURN_Y);
  EXPECT_EQ(static_cast<float>(level["SCALE"].at(0)), arena::WORLD_SCALE);
  // The arena constants widen to double, so the generator must print exactly the values the arena
  // holds.
  EXPECT_EQ((std::vector<double>{arena::SCREEN_CENTRE_X, arena::SCREEN_CENTRE_Y}),
            level["OFFSET"]);
  EXPECT_EQ((std::vector<double>{arena::SCREEN_WIDTH, arena::SCREEN_HEIGHT}), level["SCREEN"]);
  // Both place a world point on the same pixel.
  const vorn::CVector2<float> screen = vorn::WorldToScreenExact(vorn::CVector2<float>(-10, 20));
  // The float pixel widens to double, so to_screen(-10, 20) must give numbers that a float holds
  // exactly.
  EXPECT_EQ((std::vector<double>{screen.x, screen.y}), level["to_screen"]);
}

}  // namespace
