#ifndef VORN_TESTS_GFX_GFXTESTSUPPORT_H
#define VORN_TESTS_GFX_GFXTESTSUPPORT_H

// Shared helpers of the graphics suites. Every test process starts SDL with
// the dummy video driver, sets a 32-bpp mode and installs the SDL image
// factory (see gfxtestenv.cpp).

#include <string>

#include <SDL.h>

#include "support/loglines.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/gfxcast.h"
#include "vorn/gfx/sdl/cpixelsdl.h"

namespace vorn {
namespace testing {

// An image that frees itself through the factory.
class CImage {
 public:
  explicit CImage(IPixel* image) : myImage(image) {}
  ~CImage() { Gfx::FreeImage(myImage); }
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;
  IPixel* operator->() const { return myImage; }
  IPixel* get() const { return myImage; }
  CPixelSDL* sdl() const { return gfx_cast(myImage); }

 private:
  IPixel* myImage;
};

inline void Fill(IPixel* image, const CColor& colour) {
  for (int y = 0; y < image->GetHeight(); ++y)
    for (int x = 0; x < image->GetWidth(); ++x) image->SetPixel(x, y, colour);
}

inline bool SameColour(const CColor& a, const CColor& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline std::string Describe(const CColor& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

inline Uint32 RawPixel(IPixel* image, int x, int y) {
  CPixelSDL* s = gfx_cast(image);
  return GetPixelRaw(s->GetRawSurface(), image->GetX() + x, image->GetY() + y);
}

}  // namespace testing
}  // namespace vorn

#define EXPECT_COLOUR(expected, actual)                                                       \
  EXPECT_TRUE(vorn::testing::SameColour(expected, actual))                                    \
      << "expected " << vorn::testing::Describe(expected) << ", got " << vorn::testing::Describe(actual)

#endif
