/*
 * Creates the digits font by letting a loader fill a new font object, and tests a font for a
 * usable glyph image.
 */
#include "gorblin/game/numbersfont.h"

#include "vorn/gfx/cfont.h"
#include "vorn/gfx/font/cogffontloader.h"

namespace vorn {

const char* const NUMBERS_FONT_FILE = "data/gfx/numbers.ogf";

CFont* LoadNumbersFont(const std::string& fileName) {
  CFont* font = new CFont;
  COgfFontLoader loader(font, fileName);
  return font;
}

bool IsFontEmpty(const CFont* font) {
  return font == nullptr || font->GetImage() == nullptr || font->GetImage()->IsEmpty();
}

}  // namespace vorn
