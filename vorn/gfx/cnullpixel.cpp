/*
 * Null image reads: each pixel is the colour key, and the clip area is empty.
 */
#include "vorn/gfx/cnullpixel.h"

namespace vorn {

CColor CNullPixel::GetPixel(int, int) const { return COLOR_KEY; }

CRect CNullPixel::GetClipRect() const { return CRect(0, 0, 0, 0); }

}  // namespace vorn
