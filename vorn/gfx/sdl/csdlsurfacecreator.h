#ifndef VORN_GFX_SDL_CSDLSURFACECREATOR_H
#define VORN_GFX_SDL_CSDLSURFACECREATOR_H

#include "vorn/types.h"

namespace vorn {

// Depth, flags and channel masks for new surfaces. The window task publishes
// the flags and the display depth after every video-mode change.
class CSDLSurfaceCreator {
 public:
  CSDLSurfaceCreator();

  static void PublishFlags(types::uint32 flags);
  static void PublishBpp(int bpp);

  // Published flags, 0 before the window task publishes any.
  types::uint32 GetFlags() const;
  // Published display depth, 32 before the window task publishes one.
  int GetBpp() const;

  types::uint32 GetRmask(int bpp);
  types::uint32 GetGmask(int bpp);
  types::uint32 GetBmask(int bpp);
  types::uint32 GetAmask(int bpp);

  // Records the depth and copies the display surface's channel masks (all 0,
  // so SDL picks its defaults, while there is no display surface).
  void SetBpp(int bpp);

 private:
  int myBpp;
  types::uint32 myRmask;
  types::uint32 myGmask;
  types::uint32 myBmask;
  types::uint32 myAmask;
};

}  // namespace vorn

#endif
