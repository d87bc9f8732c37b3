"""The arena as the physics lays it out (gorblin/physics/arena.h), in world
units, and the world-to-screen transform of the game. tests/data/level_test.cpp
checks that the two agree."""

# index: (x, y, orientation, half x, half y); all boxes of kind static.
WALLS = {
    0: (-60.0, 25.0, 0.03, 8.0, 30.0),    # lower left wall
    1: (60.0, 30.0, 0.02, 7.0, 90.0),     # right wall
    2: (-65.0, -25.0, -0.1, 7.0, 25.0),   # oven door (y -45 when open)
    3: (67.0, -20.0, 0.0, 7.0, 25.0),     # upper right wall
    4: (-67.0, -200.0, 0.0, 5.0, 150.0),  # left chute wall, above the screen
    5: (67.0, -200.0, 0.0, 5.0, 150.0),   # right chute wall, above the screen
    6: (0.0, -190.0, 0.0, 80.0, 5.0),     # lid, above the screen
}
OVEN_DOOR = 2
OVEN_DOOR_OPEN_Y = -45.0
PLAYER_RADIUS = 5.0
KITTEN_HALF = 2.5
GRILL_X = 64.0   # a kitten beyond this |x| is grilled
BURN_Y = 50.0    # a kitten below this y is burned
SCALE = 6.0
OFFSET = (400.0, 300.0)
SCREEN = (800, 600)


def to_screen(x, y):
    return x * SCALE + OFFSET[0], y * SCALE + OFFSET[1]
