#ifndef VORN_TESTS_GFX_SPRITEFIXTURE_H
#define VORN_TESTS_GFX_SPRITEFIXTURE_H

// A 64 x 48 display image on the test process's dummy display, with the
// screen layer on it; the display starts with a patterned background that
// holds magenta, so that a restore which skips key-coloured pixels shows.

#include <gtest/gtest.h>

#include "gfxtestsupport.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/sdl/cscreensdl.h"
#include "vorn/utils/containers/anycontainer/canycontainer.h"

namespace vorn {
namespace testing {

inline CColor BackgroundAt(int x, int y) {
  if ((x / 4 + y / 4) % 3 == 0) return CColor(255, 0, 255, 255);
  return CColor(static_cast<types::uint8>(x * 4), static_cast<types::uint8>(y * 5), 60, 255);
}

inline void PaintBackground(IPixel* image) {
  for (int y = 0; y < image->GetHeight(); ++y)
    for (int x = 0; x < image->GetWidth(); ++x) image->SetPixel(x, y, BackgroundAt(x, y));
}

// A w x h picture with real alpha: opaque colour c in the middle, a
// translucent rim one pixel wide and a transparent corner.
inline IPixel* AlphaPicture(int w, int h, const CColor& c) {
  IPixel* image = Gfx::NewBuffer(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      CColor p = c;
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) p.a = 128;
      if (x == 0 && y == 0) p.a = 0;
      image->SetPixel(x, y, p);
    }
  return image;
}

// A display-format picture in colour c whose top-left quarter is the key.
inline IPixel* KeyedPicture(int w, int h, const CColor& c) {
  IPixel* image = Gfx::NewBuffer(w, h, COLOR_KEY);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image->SetPixel(x, y, (x < w / 2 && y < h / 2) ? COLOR_KEY : c);
  return image;
}

class CScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CScreenLayer::Delete();
    myScreen = new CScreenSDL;
    myScreen->SetSurface(SDL_GetVideoSurface());
    SetScreen(myScreen);
    PaintBackground(myScreen);
    myScreen->Flip();
  }
  void TearDown() override {
    CScreenLayer::Delete();
    SetScreen(nullptr);
    delete myScreen;
  }

 public:
  CScreenLayer* Layer() { return CScreenLayer::GetSingletonPtr(); }
  // A sprite on the screen layer, owned by the caller.
  CSprite* Add(IPixel* image, int x, int y, int z) {
    CSprite* s = new CSprite(image);
    s->MoveTo(x, y);
    s->SetZ(z);
    s->SetParent(Layer());
    return s;
  }
  void Frame() {
    Layer()->Update();
    myScreen->Flip();
  }
  CColor At(int x, int y) { return myScreen->GetPixel(x, y); }

  CScreenSDL* myScreen = nullptr;
};

}  // namespace testing
}  // namespace vorn

#endif
