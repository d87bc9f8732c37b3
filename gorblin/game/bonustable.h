#ifndef GORBLIN_GAME_BONUSTABLE_H
#define GORBLIN_GAME_BONUSTABLE_H

#include <string>

namespace vorn {

// The kinds of bonus a kitten can earn; 3 and 4 are unused slots.
enum BonusType {
  BONUS_GRILLED_KITTEN = 0,
  BONUS_LONG_SHOT = 1,
  BONUS_WALL_BOUNCE = 2,
  BONUS_BASHING = 5,
  BONUS_ONE_TOUCH = 6,
  BONUS_EXPERT_SPINNER = 7,
  BONUS_MASTER_SPINNER = 8,
  BONUS_GURU_SPINNER = 9,
  BONUS_KIND_COUNT = 10
};

// Fills the process-wide table of points and signs.
void InitBonusTable();

// The table's points for the kind; 0 means the caller's value counts, and
// kinds outside the table give 0.
int GetBonusPoints(int kind);

// The sprite file of the kind's sign; empty for kinds without one.
std::string GetBonusSign(int kind);

}  // namespace vorn

#endif
