/*
 * Keeps the video flags and display depth, set by the static Publish calls, in file-level
 * variables shared by every creator. Each creator copies the channel masks from the current
 * display surface again on every mask query, because each mask getter calls SetBpp first. The
 * depth argument is only recorded in myBpp, and the masks are the display's whatever depth is
 * asked for.
 */
#include "vorn/gfx/sdl/csdlsurfacecreator.h"

#include <SDL.h>

namespace vorn {

namespace {
types::uint32 thePublishedFlags = 0;
int thePublishedBpp = 32;
}  // namespace

// myBpp stays -1 and the masks stay 0 until the first SetBpp.
CSDLSurfaceCreator::CSDLSurfaceCreator() : myBpp(-1), myRmask(0), myGmask(0), myBmask(0), myAmask(0) {}

void CSDLSurfaceCreator::PublishFlags(types::uint32 flags) { thePublishedFlags = flags; }

void CSDLSurfaceCreator::PublishBpp(int bpp) { thePublishedBpp = bpp; }

types::uint32 CSDLSurfaceCreator::GetFlags() const { return thePublishedFlags; }

int CSDLSurfaceCreator::GetBpp() const { return thePublishedBpp; }

types::uint32 CSDLSurfaceCreator::GetRmask(int bpp) {
  SetBpp(bpp);
  return myRmask;
}

types::uint32 CSDLSurfaceCreator::GetGmask(int bpp) {
  SetBpp(bpp);
  return myGmask;
}

types::uint32 CSDLSurfaceCreator::GetBmask(int bpp) {
  SetBpp(bpp);
  return myBmask;
}

types::uint32 CSDLSurfaceCreator::GetAmask(int bpp) {
  SetBpp(bpp);
  return myAmask;
}

void CSDLSurfaceCreator::SetBpp(int bpp) {
  myBpp = bpp;
  SDL_Surface* display = SDL_GetVideoSurface();
  if (display == nullptr) {
    myRmask = myGmask = myBmask = myAmask = 0;
    return;
  }
  myRmask = display->format->Rmask;
  myGmask = display->format->Gmask;
  myBmask = display->format->Bmask;
  myAmask = display->format->Amask;
}

}  // namespace vorn
