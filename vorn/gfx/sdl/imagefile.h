#ifndef VORN_GFX_SDL_IMAGEFILE_H
#define VORN_GFX_SDL_IMAGEFILE_H

#include <string>

#include <SDL.h>

namespace vorn {

// Writes `surface` as an uncompressed TGA file (rows from the top). 0 when
// the whole file was written, -1 otherwise.
int SaveTGA(SDL_Surface* surface, const std::string& fileName);

// Writes `surface` as a BMP file through SDL. 0 on success, -1 otherwise.
int SaveBMP(SDL_Surface* surface, const std::string& fileName);

}  // namespace vorn

#endif
