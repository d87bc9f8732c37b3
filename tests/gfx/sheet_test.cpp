/*
 * Tests the sprite-sheet helpers on a tiny 8 x 3 sheet of two 4 x 3 cells: finding the inked
 * columns of a cell, regridding every cell into larger cells, and left-aligning each cell's ink to
 * a margin. It also checks that empty or negative cells are refused with a warning.
 */
#include <gtest/gtest.h>

#include "gfxtestsupport.h"
#include "vorn/gfx/gfxsheet.h"

namespace {

using vorn::CColor;
using vorn::CRect;
using vorn::IPixel;
using vorn::testing::CImage;
namespace Gfx = vorn::Gfx;

const CColor INK(255, 255, 255, 255);

// Two 4 x 3 cells side by side, inked in the listed columns (row 1 of the
// left cell, row 2 of the right one).
IPixel* Sheet(std::initializer_list<int> left, std::initializer_list<int> right) {
  // Uninked pixels stay as the new buffer gives them; the tests below expect alpha 0 there.
  IPixel* sheet = Gfx::NewBuffer(8, 3);
  for (int x : left) sheet->SetPixel(x, 1, INK);
  for (int x : right) sheet->SetPixel(4 + x, 2, INK);
  return sheet;
}

TEST(SheetUtilities, InkExtent) {
  CImage sheet(Sheet({1, 2}, {}));
  // Ink in columns 1 and 2 gives x 1 and width 2; the extent keeps the cell's full height of 3.
  EXPECT_EQ(CRect(1, 0, 2, 3), Gfx::GetInkExtent(sheet.get(), CRect(0, 0, 4, 3), 0));
  EXPECT_EQ(CRect(0, 0, 0, 0), Gfx::GetInkExtent(sheet.get(), CRect(4, 0, 4, 3), 0));
  // The column sum must exceed the threshold.
  EXPECT_EQ(CRect(1, 0, 2, 3), Gfx::GetInkExtent(sheet.get(), CRect(0, 0, 4, 3), 254));
  // A single inked pixel per column sums to 255, which is above 254 but not above 255.
  EXPECT_EQ(CRect(0, 0, 0, 0), Gfx::GetInkExtent(sheet.get(), CRect(0, 0, 4, 3), 255));
}

TEST(SheetUtilities, RegridMovesEveryCellToItsNewCell) {
  CImage sheet(Sheet({0}, {3}));
  // Each 4 x 3 cell is copied to the top-left of a 6 x 4 cell: two cells give 12 x 4, and the
  // right cell's column 3 lands at 6 + 3.
  CImage regridded(Gfx::RegridImage(sheet.get(), CRect(0, 0, 4, 3), CRect(0, 0, 6, 4)));
  ASSERT_EQ(12, regridded->GetWidth());
  ASSERT_EQ(4, regridded->GetHeight());
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 12; ++x) {
      bool inked = (x == 0 && y == 1) || (x == 6 + 3 && y == 2);
      EXPECT_EQ(inked ? 255 : 0, regridded->GetPixel(x, y).a) << x << "," << y;
    }
  }
}

TEST(SheetUtilities, AlignCellsLeftMovesInkToTheMargin) {
  CImage sheet(Sheet({2, 3}, {0, 1, 2, 3}));
  // With margin 1, the left cell's ink at columns 2 and 3 moves to columns 1 and 2.
  CImage aligned(Gfx::AlignCellsLeft(sheet.get(), CRect(0, 0, 4, 3), 1));
  ASSERT_EQ(8, aligned->GetWidth());
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(x == 1 || x == 2 ? 255 : 0, aligned->GetPixel(x, 1).a) << x;
    // Four inked columns cut to cell width - margin: three, from x 5.
    EXPECT_EQ(x >= 5 && x <= 7 ? 255 : 0, aligned->GetPixel(x, 2).a) << x;
  }
}

TEST(SheetUtilities, EmptyCellsAreRefused) {
  CImage sheet(Sheet({1}, {1}));
  vorn::testing::CLogLines log;
  // Zero width, zero height and negative width are each refused by all three helpers.
  for (const CRect& cell : {CRect(0, 0, 0, 3), CRect(0, 0, 4, 0), CRect(0, 0, -1, 3)}) {
    EXPECT_TRUE(Gfx::RegridImage(sheet.get(), cell, CRect(0, 0, 4, 4))->IsNullBuffer());
    EXPECT_TRUE(Gfx::AlignCellsLeft(sheet.get(), cell, 0)->IsNullBuffer());
    EXPECT_EQ(CRect(0, 0, 0, 0), Gfx::GetInkExtent(sheet.get(), cell, 0));
  }
  EXPECT_TRUE(log.Has("is not usable", vorn::CLogger::LEVEL_WARNING));
}

}  // namespace
