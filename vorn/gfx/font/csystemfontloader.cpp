/*
 * Builds the built-in font from run-length data stored in the program. The data is turned into a
 * 1789 x 15 alpha sheet of white and transparent pixels, and each character from 33 to 254 is then
 * given an 8-pixel-wide cell of that sheet. A null font returns before any image is made.
 */
#include "vorn/gfx/font/csystemfontloader.h"

#include <vector>

#include "vorn/gfx/cfont.h"
#include "vorn/gfx/font/systemfontdata.h"
#include "vorn/gfx/gfx.h"
#include "vorn/utils/string/string.h"

namespace vorn {

namespace {
const int SHEET_WIDTH = 1789;
const int SHEET_HEIGHT = 15;
const int FIRST_CHAR = 33;
const int LAST_CHAR = 254;
}  // namespace

void CSystemFontLoader::Load(CFont* font, const std::string&) {
  if (font == nullptr) return;
  const std::vector<int> runs = ConvertStringToNumbers(SYSTEM_FONT_RUNS);
  IPixel* sheet = Gfx::NewBuffer(SHEET_WIDTH, SHEET_HEIGHT);

  // The first run is transparent; each later run covers its number + 1
  // pixels, alternating white and transparent.
  const CColor white(255, 255, 255, 255);
  size_t k = 0;
  // The first run is a plain pixel count, with no + 1, and the sheet starts out transparent.
  long long remaining = runs.empty() ? 0 : runs[0];
  bool inked = false;
  for (int y = 0; y < SHEET_HEIGHT; ++y) {
    for (int x = 0; x < SHEET_WIDTH; ++x) {
      // A loop rather than an if, so any run that leaves nothing to draw is passed over at once
      // and the colour keeps alternating.
      while (remaining <= 0) {
        inked = !inked;
        ++k;
        // Once the runs are used up, the count is the whole sheet, so every remaining pixel keeps
        // the colour just switched to.
        remaining = k < runs.size() ? static_cast<long long>(runs[k]) + 1 : SHEET_WIDTH * SHEET_HEIGHT;
      }
      if (inked) sheet->SetPixel(x, y, white);
      --remaining;
    }
  }

  // The cells start 6 pixels in: character 33 covers x 6 to 13, and character 254 starts at 6 + 8
  // * 221 = 1774, ending at 1781 inside the 1789-pixel sheet.
  for (int c = FIRST_CHAR; c <= LAST_CHAR; ++c)
    font->SetCharRect(static_cast<unsigned char>(c), CRect(6 + 8 * (c - FIRST_CHAR), 0, 8, SHEET_HEIGHT));
  font->SetImage(sheet);
  font->SetSpacing(0);
  font->SetLineHeight(SHEET_HEIGHT);
  font->SetSpaceWidth(8);
}

}  // namespace vorn
