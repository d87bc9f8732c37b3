#ifndef VORN_GFX_PICTURELIMITS_H
#define VORN_GFX_PICTURELIMITS_H

#include <string>

namespace vorn {

// The largest picture the engine makes or loads: a few bytes of a file
// header must not cost gigabytes.
const long long MAX_PICTURE_SIDE = 16384;
const long long MAX_PICTURE_PIXELS = 64000000;

inline bool IsPictureSizeAllowed(long long width, long long height) {
  return width >= 0 && height >= 0 && width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE &&
         width * height <= MAX_PICTURE_PIXELS;
}

// SDL 1.2 keeps the bytes of a surface's row (its pitch) in 16 bits: a
// longer row wraps, and the pixels are then written past the surface's end.
// Pictures and canvases end in the display format, up to 4 bytes a pixel,
// so no surface made from an outside size may be wider than 16383 pixels.
const long long MAX_SURFACE_ROW_BYTES = 65535;
const long long MAX_SURFACE_BYTES_PER_PIXEL = 4;
const long long MAX_SURFACE_WIDTH = MAX_SURFACE_ROW_BYTES / MAX_SURFACE_BYTES_PER_PIXEL;

inline bool IsSurfaceWidthAllowed(long long width) { return width <= MAX_SURFACE_WIDTH; }

// Why a surface of this width cannot be made, for a log line; "" when it can.
inline std::string SurfaceWidthProblem(long long width) {
  if (IsSurfaceWidthAllowed(width)) return "";
  return std::to_string(width) + " pixels wide is more than SDL's surfaces hold (" +
         std::to_string(MAX_SURFACE_WIDTH) + " pixels of " + std::to_string(MAX_SURFACE_BYTES_PER_PIXEL) +
         " bytes, rows of at most " + std::to_string(MAX_SURFACE_ROW_BYTES) + " bytes)";
}

// The bytes of the largest picture at 4 bytes a pixel (256,000,000): no
// buffer a picture's decoder allocates by a field of the file (a strip, a
// tile, a table) may be larger than the picture itself.
const long long MAX_PICTURE_BYTES = MAX_PICTURE_PIXELS * MAX_SURFACE_BYTES_PER_PIXEL;

// The largest picture file read: a picture of MAX_PICTURE_PIXELS at 4 bytes
// a pixel, stored raw, with room for its headers.
const long long MAX_PICTURE_FILE_BYTES = 256LL << 20;

}  // namespace vorn

#endif
