#ifndef VORN_TESTS_SUPPORT_BMPFILE_H
#define VORN_TESTS_SUPPORT_BMPFILE_H

// Pictures for the tests to load: one colour, written as a BMP file.

#include <string>

#include <SDL.h>

namespace vorn {
namespace testing {

// A w x h picture in the colour (r, g, b); false when it could not be written.
inline bool WriteBmp(const std::string& name, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, 32, 0xff0000, 0xff00, 0xff, 0);
  if (s == nullptr) return false;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
  const bool written = SDL_SaveBMP(s, name.c_str()) == 0;
  SDL_FreeSurface(s);
  return written;
}

}  // namespace testing
}  // namespace vorn

#endif
