#ifndef GORBLIN_PHYSICS_ARENA_H
#define GORBLIN_PHYSICS_ARENA_H

#include "gorblin/physics/rigidbody.h"

namespace vorn {
namespace arena {

// The arena in one place: the screen it is laid out for, the world-to-screen
// transform, the level's bodies, the player's reach, the exits and the oven
// door. World units; y grows downwards. tools/gamedata/level.py draws the
// same level, and a test holds the two together.

// The screen, in pixels. It shows world point (x, y) at pixel
// (x * WORLD_SCALE + SCREEN_CENTRE_X, y * WORLD_SCALE + SCREEN_CENTRE_Y).
constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;
constexpr int SCREEN_CENTRE_X = SCREEN_WIDTH / 2;
constexpr int SCREEN_CENTRE_Y = SCREEN_HEIGHT / 2;
constexpr float WORLD_SCALE = 6.0f;

// The pointer steers the player only from within these screen pixels.
constexpr int PLAYER_MIN_X = 113;
constexpr int PLAYER_MAX_X = 684;
constexpr int PLAYER_MIN_Y = 20;
constexpr int PLAYER_MAX_Y = 580;

// Bodies 0 to 7 are the level; kittens come behind them.
constexpr int LEVEL_BODIES = 8;
constexpr int RIGHT_WALL_BODY = 1;
constexpr int OVEN_DOOR_BODY = 2;
constexpr int PLAYER_BODY = 7;
constexpr int FIRST_KITTEN_BODY = LEVEL_BODIES;

constexpr float PLAYER_RADIUS = 5.0f;
constexpr float KITTEN_HALF_EXTENT = 2.5f;
// Kittens appear at this height, anywhere within this distance of the centre.
constexpr float KITTEN_SPAWN_Y = -50.0f;
constexpr float KITTEN_SPAWN_HALF_WIDTH = 50.0f;

// Exits: a kitten beyond GRILL_X from the centre on either side is grilled,
// one below BURN_Y falls into the hellfire.
constexpr float GRILL_X = 64.0f;
constexpr float BURN_Y = 50.0f;

// The oven door's centre height.
constexpr float OVEN_DOOR_SHUT_Y = -25.0f;
constexpr float OVEN_DOOR_OPEN_Y = -45.0f;

// Every listener of a body starts with these hit points.
constexpr float START_HIT_POINTS = 3000.0f;

// One body of the level: all are fixed boxes but the player's circle.
struct LevelBody {
  int shape;
  float x, y, orientation, halfX, halfY;
  int kind;
};

constexpr LevelBody LEVEL[LEVEL_BODIES] = {
    // lower left wall
    {RigidBody::SHAPE_BOX, -60.0f, 25.0f, 0.03f, 8.0f, 30.0f, RigidBody::KIND_STATIC},
    // right wall
    {RigidBody::SHAPE_BOX, 60.0f, 30.0f, 0.02f, 7.0f, 90.0f, RigidBody::KIND_STATIC},
    // oven door
    {RigidBody::SHAPE_BOX, -65.0f, OVEN_DOOR_SHUT_Y, -0.1f, 7.0f, 25.0f, RigidBody::KIND_STATIC},
    // upper right wall
    {RigidBody::SHAPE_BOX, 67.0f, -20.0f, 0.0f, 7.0f, 25.0f, RigidBody::KIND_STATIC},
    // left chute wall, above the screen
    {RigidBody::SHAPE_BOX, -67.0f, -200.0f, 0.0f, 5.0f, 150.0f, RigidBody::KIND_STATIC},
    // right chute wall, above the screen
    {RigidBody::SHAPE_BOX, 67.0f, -200.0f, 0.0f, 5.0f, 150.0f, RigidBody::KIND_STATIC},
    // lid, above the screen
    {RigidBody::SHAPE_BOX, 0.0f, -190.0f, 0.0f, 80.0f, 5.0f, RigidBody::KIND_STATIC},
    // the player
    {RigidBody::SHAPE_CIRCLE, 0.0f, 0.0f, 0.0f, PLAYER_RADIUS, PLAYER_RADIUS,
     RigidBody::KIND_PLAYER},
};

}  // namespace arena
}  // namespace vorn

#endif
