#ifndef VORN_GFX_PICTURELIMITS_H
#define VORN_GFX_PICTURELIMITS_H

namespace vorn {

// The largest picture the engine makes or loads: a few bytes of a file
// header must not cost gigabytes.
const long long MAX_PICTURE_SIDE = 16384;
const long long MAX_PICTURE_PIXELS = 64000000;

inline bool IsPictureSizeAllowed(long long width, long long height) {
  return width >= 0 && height >= 0 && width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE &&
         width * height <= MAX_PICTURE_PIXELS;
}

}  // namespace vorn

#endif
