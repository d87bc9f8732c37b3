/*
 * Helpers that treat an image as a grid of equal cells. Every entry point first checks the image
 * and cell size with CellUsable. RegridImage and AlignCellsLeft build a new alpha image with
 * NewBuffer and blit the sheet into it cell by cell. AlignCellsLeft uses GetInkExtent to find
 * which columns of each cell carry ink before moving them.
 */
#include "vorn/gfx/gfxsheet.h"

#include "vorn/gfx/gfx.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {
namespace Gfx {

namespace {

// A null image is refused without a warning; `who` only names the caller in the warning text.
bool CellUsable(const char* who, IPixel* image, const CRect& cell) {
  if (image == nullptr) return false;
  if (cell.w <= 0 || cell.h <= 0) {
    GetLogger()->Warning() << "Gfx::" << who << "() - cell size " << cell.w << " x " << cell.h
                           << " is not usable" << std::endl;
    return false;
  }
  return true;
}

}  // namespace

IPixel* RegridImage(IPixel* image, const CRect& cell, const CRect& newCell) {
  if (!CellUsable("RegridImage", image, cell)) return GetNullPixel();
  // Integer division drops partial cells: a 100-pixel-wide sheet with 16-pixel cells gives 6
  // columns, and its last 4 pixels are not copied.
  const int columns = image->GetWidth() / cell.w;
  const int rows = image->GetHeight() / cell.h;
  IPixel* result = NewBuffer(columns * newCell.w, rows * newCell.h);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // Only newCell's width and height are used, and each copy keeps the old cell's size.
      image->Blit(result, CRect(column * cell.w, row * cell.h, cell.w, cell.h),
                  CRect(column * newCell.w, row * newCell.h, cell.w, cell.h));
    }
  }
  return result;
}

CRect GetInkExtent(IPixel* image, const CRect& cell, int threshold) {
  if (!CellUsable("GetInkExtent", image, cell)) return CRect(0, 0, 0, 0);
  int first = -1, last = -1;
  // Columns are scanned left to right, each summing alpha downward. It stops at the first pixel
  // that lifts the sum past the threshold; with a threshold of 0, any pixel with alpha counts.
  for (int x = cell.x; x < cell.x + cell.w; ++x) {
    int sum = 0;
    for (int y = cell.y; y < cell.y + cell.h; ++y) {
      sum += image->GetPixel(x, y).a;
      if (sum > threshold) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  if (first < 0) return CRect(0, 0, 0, 0);
  // Empty columns between the first and last inked ones are kept: ink in columns 3 and 9 gives a
  // width of 7.
  return CRect(first, cell.y, last - first + 1, cell.h);
}

IPixel* AlignCellsLeft(IPixel* image, const CRect& cell, int margin) {
  if (!CellUsable("AlignCellsLeft", image, cell)) return GetNullPixel();
  const int columns = image->GetWidth() / cell.w;
  const int rows = image->GetHeight() / cell.h;
  IPixel* result = NewBuffer(image->GetWidth(), image->GetHeight());
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      CRect here(column * cell.w, row * cell.h, cell.w, cell.h);
      // GetInkExtent's x is in image coordinates, so it is used directly as the blit source.
      CRect ink = GetInkExtent(image, here, 0);
      if (ink.IsEmpty()) continue;
      int width = ink.w;
      // Cuts the right of the ink so that ink plus margin fit in the cell: a 16-pixel cell, margin
      // 2 and 15 columns of ink copy 14.
      if (width > cell.w - margin) width = cell.w - margin;
      // A margin as wide as the cell or wider leaves nothing to copy.
      if (width <= 0) continue;
      image->Blit(result, CRect(ink.x, here.y, width, cell.h), CRect(here.x + margin, here.y, width, cell.h));
    }
  }
  return result;
}

}  // namespace Gfx
}  // namespace vorn
