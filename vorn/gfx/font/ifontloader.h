#ifndef VORN_GFX_FONT_IFONTLOADER_H
#define VORN_GFX_FONT_IFONTLOADER_H

#include <string>

namespace vorn {

class CFont;

// Fills a font from some source. The caller owns both font and loader.
class IFontLoader {
 public:
  virtual ~IFontLoader() {}
  virtual std::string GetName() const = 0;
  virtual void Load(CFont* font, const std::string& fileName) = 0;
};

}  // namespace vorn

#endif
