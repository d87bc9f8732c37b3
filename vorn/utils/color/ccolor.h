#ifndef VORN_UTILS_COLOR_CCOLOR_H
#define VORN_UTILS_COLOR_CCOLOR_H

#include "vorn/types.h"

namespace vorn {

// An RGBA colour. A packed colour holds red in bits 0-7, green in 8-15,
// blue in 16-23 and alpha in 24-31; the masks and shifts describe that
// layout and are set by the constructors only.
class CColor {
 public:
  constexpr CColor(types::uint8 r_, types::uint8 g_, types::uint8 b_, types::uint8 a_)
      : r(r_), g(g_), b(b_), a(a_),
        rmask(0x000000ff), gmask(0x0000ff00), bmask(0x00ff0000), amask(0xff000000),
        rshift(0), gshift(8), bshift(16), ashift(24) {}

  explicit CColor(types::uint32 packed);

  // Copies the channels; the masks and shifts get their defaults.
  constexpr CColor(const CColor& other)
      : r(other.r), g(other.g), b(other.b), a(other.a),
        rmask(0x000000ff), gmask(0x0000ff00), bmask(0x00ff0000), amask(0xff000000),
        rshift(0), gshift(8), bshift(16), ashift(24) {}

  // Copies the channels only; the masks and shifts stay as they are.
  CColor& operator=(const CColor& other) {
    r = other.r;
    g = other.g;
    b = other.b;
    a = other.a;
    return *this;
  }

  types::uint32 GetUint32() const;
  void SetUint32(types::uint32 packed);

  types::uint8 GetR() const { return r; }
  types::uint8 GetG() const { return g; }
  types::uint8 GetB() const { return b; }
  types::uint8 GetA() const { return a; }
  // The alpha as a fraction from 0.0 (transparent) to 1.0 (opaque).
  double GetAlpha() const { return a / 255.0; }
  void SetA(types::uint8 alpha) { a = alpha; }

  types::uint8 r, g, b, a;
  types::uint32 rmask, gmask, bmask, amask;
  types::uint8 rshift, gshift, bshift, ashift;
};

// The default transparent colour: opaque magenta.
inline constexpr CColor COLOR_KEY(255, 0, 255, 255);

}  // namespace vorn

#endif
