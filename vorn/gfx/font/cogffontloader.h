#ifndef VORN_GFX_FONT_COGFFONTLOADER_H
#define VORN_GFX_FONT_COGFFONTLOADER_H

#include <string>

#include "vorn/gfx/font/ifontloader.h"

namespace vorn {

// The fields of an OGF font description line.
struct COgfDescription {
  int columns = 0;
  int rows = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  int charCount = 0;
  int tint[3] = {8, 8, 8};
  std::string order;
  std::string widths;
  std::string picture;
};

// Loads OGF fonts: a one-line description "OGF;columns;rows;cell width;
// cell height;count;tint;order;widths;picture" and a glyph sheet picture.
// A file that cannot be loaded is reported once: loading it again while it
// gives the same description line (or the same read error) leaves the font
// unchanged without a word; a file that changes is tried and reported anew.
class COgfFontLoader : public IFontLoader {
 public:
  COgfFontLoader() {}
  COgfFontLoader(CFont* font, const std::string& fileName) { Load(font, fileName); }

  std::string GetName() const override { return "ogf"; }
  void Load(CFont* font, const std::string& fileName) override;

  // Parses a description line. On failure returns false with the log line
  // to write in `error` (`fileName` only goes into that text).
  static bool ParseLine(const std::string& line, const std::string& fileName, COgfDescription& out,
                        std::string& error);
};

}  // namespace vorn

#endif
