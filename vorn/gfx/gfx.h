#ifndef VORN_GFX_GFX_H
#define VORN_GFX_GFX_H

#include <string>

#include "vorn/gfx/cgfxfactory.h"
#include "vorn/gfx/ipixel.h"
#include "vorn/utils/color/ccolor.h"
#include "vorn/utils/rect/crect.h"

namespace vorn {

// The shared do-nothing image.
IPixel* GetNullPixel();

// The display image; null until the graphics task sets it.
IPixel* GetScreen();
void SetScreen(IPixel* screen);

namespace Gfx {

// Makes `factory` the current image factory (null allowed). The facade does
// not own it except through DeleteGfxFactory.
void SetGfxFactory(CGfxFactory* factory);
CGfxFactory* GetGfxFactory();
void DeleteGfxFactory();

// A transparent image with per-pixel alpha.
IPixel* NewBuffer(int w, int h);
// A display-format image with a colour key.
IPixel* NewBuffer(int w, int h, const CColor& key);
IPixel* LoadImage(const std::string& fileName, const CColor& key);
void FreeImage(IPixel* image);

// Width and height follow the window size.
extern CRect ScreenRect;

}  // namespace Gfx
}  // namespace vorn

#endif
