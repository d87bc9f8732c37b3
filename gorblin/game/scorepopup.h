#ifndef GORBLIN_GAME_SCOREPOPUP_H
#define GORBLIN_GAME_SCOREPOPUP_H

#include <string>

#include "vorn/utils/vector/cvector2.h"

namespace vorn {

// A floating text centred on the screen point that rises 150 pixels, fades
// in and out, and is gone after 1.5 s. Nothing when the font cannot load.
void ShowScorePopup(const CVector2<int>& point, const std::string& text);

}  // namespace vorn

#endif
