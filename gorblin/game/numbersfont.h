#ifndef GORBLIN_GAME_NUMBERSFONT_H
#define GORBLIN_GAME_NUMBERSFONT_H

#include <string>

namespace vorn {

class CFont;

// The game's bitmap font of digits and signs.
extern const char* const NUMBERS_FONT_FILE;

// A new font loaded from the OGF file; returned also when loading failed
// (it is then empty). The caller owns it.
CFont* LoadNumbersFont(const std::string& fileName);

// True when the font has no glyph sheet to draw from.
bool IsFontEmpty(const CFont* font);

}  // namespace vorn

#endif
