#ifndef VORN_GFX_SDL_GFXCAST_H
#define VORN_GFX_SDL_GFXCAST_H

#include "vorn/gfx/ipixel.h"
#include "vorn/gfx/sdl/cpixelsdl.h"

namespace vorn {

// The SDL image behind `image`, or null when it is of another kind.
inline CPixelSDL* gfx_cast(IPixel* image) {
  if (image == nullptr || image->GetType() != CPixelSDL::GFX_TYPE) return nullptr;
  return static_cast<CPixelSDL*>(image);
}

}  // namespace vorn

#endif
