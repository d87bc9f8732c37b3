/*
 * Process-wide graphics entry points. File-scope pointers hold the current image factory and the
 * display image. Creating, loading and freeing images are passed on to the factory. Without a
 * factory, the calls give the shared null image, or free nothing.
 */
#include "vorn/gfx/gfx.h"

#include "vorn/gfx/cnullpixel.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {
CGfxFactory* myFactory = nullptr;
IPixel* theScreen = nullptr;
}  // namespace

IPixel* GetNullPixel() {
  // A function-local static, built on the first call; every caller gets the same object for the
  // rest of the program.
  static CNullPixel theNullPixel;
  return &theNullPixel;
}

IPixel* GetScreen() { return theScreen; }

void SetScreen(IPixel* screen) { theScreen = screen; }

namespace Gfx {

CRect ScreenRect(0, 0, 0, 0);

void SetGfxFactory(CGfxFactory* factory) { myFactory = factory; }

CGfxFactory* GetGfxFactory() { return myFactory; }

void DeleteGfxFactory() {
  // Deleting null does nothing, and the pointer is reset so that later calls see no factory;
  // repeated calls are therefore harmless.
  delete myFactory;
  myFactory = nullptr;
}

IPixel* NewBuffer(int w, int h) {
  if (myFactory == nullptr) {
    GetLogger()->Warning() << "Gfx::NewBuffer() - no GFXFactory given, cannot create graphics surface."
                           << std::endl;
    return GetNullPixel();
  }
  return myFactory->CreateImageAlpha(w, h);
}

IPixel* NewBuffer(int w, int h, const CColor& key) {
  // Unlike the other calls, this one gives the null image without a warning.
  if (myFactory == nullptr) return GetNullPixel();
  return myFactory->CreateImage(w, h, key);
}

IPixel* LoadImage(const std::string& fileName, const CColor& key) {
  if (myFactory == nullptr) {
    GetLogger()->Warning() << "Gfx::LoadImage() - no GFXFactory given, cannot create graphics surface."
                           << std::endl;
    return GetNullPixel();
  }
  return myFactory->LoadImage(fileName, key);
}

void FreeImage(IPixel* image) {
  if (myFactory == nullptr) {
    GetLogger()->Warning() << "Gfx::FreeImage() - no GFXFactory given, cannot free graphics surface."
                           << std::endl;
    return;
  }
  // The SDL factory skips null and the shared null image, and deletes anything else.
  myFactory->ReleaseImage(image);
}

}  // namespace Gfx

// Owned images go back through whichever factory is current when the holder lets go of them; with
// none, there is only a warning and nothing is freed.
void PixelDeleter::operator()(IPixel* image) const { Gfx::FreeImage(image); }

}  // namespace vorn
