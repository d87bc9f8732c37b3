#ifndef VORN_GFX_SDL_CSCREENSDL_H
#define VORN_GFX_SDL_CSCREENSDL_H

#include <list>

#include "vorn/gfx/sdl/cpixelsdl.h"

namespace vorn {

// The display image: the SDL display surface, which belongs to SDL. It
// records changed areas and presents the whole display with one flip.
class CScreenSDL : public CPixelSDL {
 public:
  CScreenSDL();
  ~CScreenSDL() override;

  using CPixelSDL::SetSurface;
  // Takes the display surface (at start and after each resize).
  void SetSurface(SDL_Surface* display);

  // Presents the display; does nothing once the surface is no longer SDL's
  // display surface (video shut down).
  void Flip() override;
  void AddDirtyRect(const CRect& rect) override;

  bool IsFullUpdate() const { return myFullUpdate; }
  const std::list<CRect>& GetDirtyRects() const { return myDirtyRects; }

 private:
  bool myFullUpdate;
  std::list<CRect> myDirtyRects;
  CRect myScreenRect;
  int myWidth;
  int myHeight;
};

}  // namespace vorn

#endif
