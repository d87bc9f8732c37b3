#ifndef VORN_GFX_GFXSHEET_H
#define VORN_GFX_GFXSHEET_H

#include "vorn/gfx/ipixel.h"
#include "vorn/utils/rect/crect.h"

namespace vorn {
namespace Gfx {

// Font and sprite sheet helpers. The sheet is a grid of cells of the given
// cell size; a cell size of 0 or less is refused (null image or an empty
// rectangle, with a warning).

// A new alpha image whose grid has cells of `newCell`'s size, each old cell
// copied to the top-left corner of its new cell.
IPixel* RegridImage(IPixel* image, const CRect& cell, const CRect& newCell);

// The columns of `cell` whose summed alpha exceeds `threshold`:
// (first, cell.y, last - first + 1, cell.h), or (0, 0, 0, 0).
CRect GetInkExtent(IPixel* image, const CRect& cell, int threshold);

// A new alpha image with every cell's ink moved to `margin` pixels from the
// cell's left edge.
IPixel* AlignCellsLeft(IPixel* image, const CRect& cell, int margin);

}  // namespace Gfx
}  // namespace vorn

#endif
