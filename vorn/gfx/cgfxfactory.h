#ifndef VORN_GFX_CGFXFACTORY_H
#define VORN_GFX_CGFXFACTORY_H

#include <string>

#include "vorn/gfx/ipixel.h"

namespace vorn {

// Makes and frees images. Every image returned belongs to the caller, who
// gives it back with Gfx::FreeImage. Nothing here returns a null pointer: on
// failure the shared null image comes back.
class CGfxFactory {
 public:
  virtual ~CGfxFactory() {}

  // An image in the display format whose colour `key` is transparent.
  virtual IPixel* CreateImage(int w, int h, const CColor& key) = 0;
  // A transparent image with per-pixel alpha.
  virtual IPixel* CreateImageAlpha(int w, int h) = 0;
  virtual IPixel* LoadImage(const std::string& fileName, const CColor& key) = 0;
  virtual void ReleaseImage(IPixel* image) = 0;
};

}  // namespace vorn

#endif
