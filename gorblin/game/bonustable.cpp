/*
 * Keeps one points value and one sign sprite file per bonus kind in a table indexed by kind;
 * InitBonusTable copies the fixed values in, and both getters give 0 or an empty string for kinds
 * out of range.
 */
#include "gorblin/game/bonustable.h"

namespace vorn {

namespace {

struct BonusEntry {
  int points;
  const char* sign;
};

// Zero-filled until InitBonusTable runs, so earlier lookups give 0 points and a null sign, which
// GetBonusSign turns into an empty string.
BonusEntry theBonusTable[BONUS_KIND_COUNT] = {};

}  // namespace

void InitBonusTable() {
  static const BonusEntry table[BONUS_KIND_COUNT] = {
      {0, "data/gfx/b_grilled_kitten.xml"},
      {3000, "data/gfx/b_long_shot.xml"},
      {4500, "data/gfx/b_wall_bounce.xml"},
      {0, ""},
      {0, ""},
      {2000, "data/gfx/b_bashing.xml"},
      {7000, "data/gfx/b_one_touch.xml"},
      {750, "data/gfx/b_expert_spinner.xml"},
      {2000, "data/gfx/b_master_spinner.xml"},
      {5000, "data/gfx/b_guru_spinner.xml"},
  };
  for (int i = 0; i < BONUS_KIND_COUNT; ++i) theBonusTable[i] = table[i];
}

int GetBonusPoints(int kind) {
  if (kind < 0 || kind >= BONUS_KIND_COUNT) return 0;
  return theBonusTable[kind].points;
}

std::string GetBonusSign(int kind) {
  if (kind < 0 || kind >= BONUS_KIND_COUNT || theBonusTable[kind].sign == nullptr) return "";
  return theBonusTable[kind].sign;
}

}  // namespace vorn
