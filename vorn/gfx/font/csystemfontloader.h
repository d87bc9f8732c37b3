#ifndef VORN_GFX_FONT_CSYSTEMFONTLOADER_H
#define VORN_GFX_FONT_CSYSTEMFONTLOADER_H

#include <string>

#include "vorn/gfx/font/ifontloader.h"

namespace vorn {

// The built-in 8 x 15 font (characters 33 to 254), drawn from data stored in
// the program.
class CSystemFontLoader : public IFontLoader {
 public:
  CSystemFontLoader() {}
  // Loads at once; the file name is not used.
  CSystemFontLoader(CFont* font, const std::string& fileName) { Load(font, fileName); }

  std::string GetName() const override { return "system"; }
  void Load(CFont* font, const std::string& fileName) override;
};

}  // namespace vorn

#endif
