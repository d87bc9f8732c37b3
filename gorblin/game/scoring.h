#ifndef GORBLIN_GAME_SCORING_H
#define GORBLIN_GAME_SCORING_H

#include <vector>

#include "gorblin/physics/arena.h"

namespace vorn {

// The game's scoring arithmetic, free of sprites and timers.

// Body indices with a meaning for the rules.
const int RIGHT_WALL_BODY = arena::RIGHT_WALL_BODY;
const int PLAYER_BODY_INDEX = arena::PLAYER_BODY;
const int KITTEN_BODY_INDEX = arena::FIRST_KITTEN_BODY;

// Points for a kitten hit with the squared impulse: c = sqrt(J2) / 50 * 10,
// p = c * c * (c / 2) / 100 * 10 in whole numbers, kept within 5..1000.
int DamagePoints(float impulse2);

// |w| as a whole number, NaN as 0 and huge values as INT_MAX.
int SpinSpeed(float angularVelocity);

// 0 calm, 1 spinning easy (above 5), 2 spinning hard (above 10).
int SpinLook(float angularVelocity);

// The kitten's damage state after its hit points fell to hitPoints: 1 fresh,
// 2 below 1500, 3 below 0; a state never goes back.
int NextDamageState(int state, float hitPoints);

// 5 points for each of the hit-point marks 3000, 1500 and 0 crossed
// downwards from lastHitPoints to hitPoints.
int HitPointPoints(float lastHitPoints, float hitPoints);

// What a kitten's contact history (body indices in order) says at its end.
struct ContactScan {
  int playerTouches;
  // Every player contact came before the kitten's first other contact.
  bool oneTouch;
  // The kitten touched the right wall after the player's last contact.
  bool wallBounce;
};
ContactScan ScanContacts(const std::vector<int>& history);

// The bonus kind a kitten's fast-spin count earns, or -1: with the player as
// last toucher the fifth spin earns master spinner and every fifth from the
// tenth on guru spinner; otherwise every fifth earns expert spinner (and the
// rules then start counting again).
int SpinBonusKind(int spinCount, int lastToucher);

// One step of a score display rolling its shown value towards the target:
// one towards it, then strides of 10, 100, 1000 and 10000 while the gap
// left before each stride allows it.
int RollShownValue(int shown, int target);

}  // namespace vorn

#endif
