#ifndef VORN_TESTS_SUPPORT_SCREENSHOT_H
#define VORN_TESTS_SUPPORT_SCREENSHOT_H

// A capture of the X screen (see xvfb.h) read back as 0xRRGGBB pixels,
// addressed from the top left corner of a window on it.

#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace vorn {
namespace testing {

class CScreenshot {
 public:
  // Pixels are read at (windowX + x, windowY + y).
  CScreenshot(const std::string& file, int windowX, int windowY) : myX(windowX), myY(windowY) {
    SDL_Surface* shot = IMG_Load(file.c_str());
    if (shot == nullptr) {
      myError = IMG_GetError();
      return;
    }
    myRgb = SDL_CreateRGBSurface(0, shot->w, shot->h, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_BlitSurface(shot, nullptr, myRgb, nullptr);
    SDL_FreeSurface(shot);
  }
  ~CScreenshot() {
    if (myRgb) SDL_FreeSurface(myRgb);
  }
  CScreenshot(const CScreenshot&) = delete;
  CScreenshot& operator=(const CScreenshot&) = delete;

  bool Loaded() const { return myRgb != nullptr; }
  // Why the file did not load.
  const std::string& Error() const { return myError; }

  // The colour at window pixel (x, y); 0xffffffff, which no 0xRRGGBB
  // colour equals, when the capture did not load or the pixel lies off it.
  Uint32 At(int x, int y) const {
    const int sx = myX + x, sy = myY + y;
    if (myRgb == nullptr) return 0xffffffffu;
    if (sx < 0 || sy < 0 || sx >= myRgb->w || sy >= myRgb->h) {
      ADD_FAILURE() << "pixel (" << x << ", " << y << ") lies off the capture";
      return 0xffffffffu;
    }
    return static_cast<const Uint32*>(myRgb->pixels)[sy * (myRgb->pitch / 4) + sx] & 0xffffff;
  }

 private:
  int myX, myY;
  SDL_Surface* myRgb = nullptr;
  std::string myError;
};

}  // namespace testing
}  // namespace vorn

#endif
