#ifndef VORN_GFX_SDL_CGFXFACTORYSDL_H
#define VORN_GFX_SDL_CGFXFACTORYSDL_H

#include <memory>

#include "vorn/gfx/cgfxfactory.h"

namespace vorn {

class CSDLSurfaceCreator;

// Makes SDL images: new surfaces in the display format, and pictures loaded
// through SDL_image and shared by file name.
class CGfxFactorySDL : public CGfxFactory {
 public:
  CGfxFactorySDL();
  ~CGfxFactorySDL() override;

  CGfxFactorySDL(const CGfxFactorySDL&) = delete;
  CGfxFactorySDL& operator=(const CGfxFactorySDL&) = delete;

  IPixel* CreateImage(int w, int h, const CColor& key) override;
  IPixel* CreateImageAlpha(int w, int h) override;
  IPixel* LoadImage(const std::string& fileName, const CColor& key) override;
  void ReleaseImage(IPixel* image) override;

 private:
  std::unique_ptr<CSDLSurfaceCreator> myCreator;
};

}  // namespace vorn

#endif
