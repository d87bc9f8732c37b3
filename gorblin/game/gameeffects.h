#ifndef GORBLIN_GAME_GAMEEFFECTS_H
#define GORBLIN_GAME_GAMEEFFECTS_H

#include <string>

#include "vorn/utils/vector/cvector2.h"

namespace vorn {

// Shows an effect sprite for 2.1 s, centred on the screen point, or where
// its file puts it when a coordinate of the point is 0.
void ShowEffect(const std::string& spriteFile, const CVector2<int>& point);

// Slides a bonus sign in from the top and out again; signs that come within
// a second of each other stack downwards.
void ShowBonusSign(const std::string& spriteFile);

// Plays a sound through the audio task started as "Audio"; without one the
// console reports it and the game goes on silently. Only the game's own
// fixed file names are passed here; a name that would change the console
// line is refused with a warning (MakePlayEffectLine).
void PlaySoundEffect(const std::string& soundFile);

}  // namespace vorn

#endif
