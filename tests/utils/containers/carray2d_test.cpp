/*
 * Checks CArray2D, a grid whose flat vector holds (width + 1) * (height + 1) + 1 elements
 * addressed as x + y * width, so the column at x == width overlaps the first cell of the next row.
 * At and Set clamp both coordinates before indexing, while operator[] returns a row proxy that
 * does not clamp. Resize, Fill and Crop are each checked against that same layout.
 */
#include <gtest/gtest.h>

#include "vorn/utils/containers/array2d/carray2d.h"

namespace {

using vorn::CArray2D;

TEST(CArray2DTest, ResizeGivesWidthPlusOneColumnsWithStrideWidth) {
  CArray2D<int> a;
  a.Resize(10, 11);
  EXPECT_EQ(10, a.myWidth);
  EXPECT_EQ(11, a.myHeight);
  // 11 * 12 is (width + 1) * (height + 1); the vector holds one spare element past mySize.
  EXPECT_EQ(11 * 12, a.mySize);
  ASSERT_EQ(11u * 12u + 1u, a.myData.size());
  for (int v : a.myData) EXPECT_EQ(0, v);

  EXPECT_EQ(3, a.Set(1, 2, 3));
  // The stride is the width, not width + 1, so (1, 2) is element 1 + 2 * 10 = 21.
  EXPECT_EQ(3, a.myData[21]);
  EXPECT_EQ(3, a.At(1, 2));
  EXPECT_EQ(&a.At(10, 0), &a.At(0, 1));  // last column is the next row's first
}

TEST(CArray2DTest, AtClampsBothCoordinates) {
  CArray2D<int> a;
  a.Resize(10, 11);
  struct Case {
    int x, y, element;
  };
  // x clamps to 0..width and y to 0..height before x + y * width is taken; (99, 99) becomes (10,
  // 11), which is element 10 + 110 = 120.
  const Case cases[] = {
      {-5, 99, 110},  // (0, 11)
      {99, -3, 10},   // (10, 0)
      {99, 99, 120},  // (10, 11)
      {-1, -1, 0},
      {3, 4, 43},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(&a.myData[c.element], &a.At(c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(&a.myData[c.element], &a.Set(c.x, c.y, 9)) << c.x << "," << c.y;
  }
}

TEST(CArray2DTest, IndexOperatorDoesNotClamp) {
  CArray2D<int> a;
  a.Resize(4, 3);
  a[2][3] = 7;
  EXPECT_EQ(7, a.myData[2 + 3 * 4]);
  EXPECT_EQ(7, a.At(2, 3));
  a[4][0] = 8;  // one past the stride: the next row's first cell
  EXPECT_EQ(8, a.At(0, 1));
}

TEST(CArray2DTest, ResizeKeepsVectorPositionsNotCoordinates) {
  CArray2D<int> a;
  a.Resize(4, 4);
  a.Set(1, 1, 5);  // element 5
  // Shrinking the width leaves element 5 where it was, and the new stride 2 reads it as (1, 2);
  // the vector becomes 3 * 5 + 1 = 16 elements.
  a.Resize(2, 4);
  EXPECT_EQ(5, a.myData[5]);
  EXPECT_EQ(5, a.At(1, 2));  // 1 + 2 * 2
  EXPECT_EQ(16u, a.myData.size());
}

TEST(CArray2DTest, FillCoversTheAddressableCellsOnly) {
  CArray2D<int> a;
  a.Resize(2, 2);
  a.Fill(4);
  for (int i = 0; i < a.mySize; ++i) EXPECT_EQ(4, a.myData[i]);
  EXPECT_EQ(0, a.myData[a.mySize]);  // the spare element
}

TEST(CArray2DTest, CropKeepsTheRegionReadWithClamping) {
  CArray2D<int> a;
  a.Resize(4, 4);
  for (int y = 0; y <= 4; ++y)
    for (int x = 0; x < 4; ++x) a[x][y] = 10 * y + x;

  // Each new cell (x, y) reads old (x + 1, y + 1) with clamping, but with stride 2 some cells
  // share an element, so the last write decides; the cropped vector has no spare element.
  a.Crop(1, 1, 2, 2);
  EXPECT_EQ(2, a.myWidth);
  EXPECT_EQ(2, a.myHeight);
  EXPECT_EQ(9, a.mySize);
  EXPECT_EQ(9u, a.myData.size());
  EXPECT_EQ(11, a.At(0, 0));
  EXPECT_EQ(12, a.At(1, 0));
  EXPECT_EQ(21, a.At(0, 1));  // also (2, 0): the later read wins
  // Element 1 + 2 * 2 = 5 was filled from old (2, 3), which holds 32.
  EXPECT_EQ(32, a.At(1, 2));
  EXPECT_EQ(33, a.At(2, 2));

  CArray2D<int> b;
  b.Resize(1, 1);
  b.Fill(6);
  b.Crop(0, 0, 2, 2);  // reads past the old edges are clamped
  EXPECT_EQ(9u, b.myData.size());
  for (int y = 0; y <= 2; ++y)
    for (int x = 0; x <= 2; ++x) EXPECT_EQ(6, b.At(x, y)) << x << "," << y;
}

TEST(CArray2DTest, FreshAndCopiedArraysAreUsable) {
  // A default-constructed array can be filled and read at (0, 0) without Resize.
  CArray2D<int> fresh;
  fresh.Fill(1);
  EXPECT_EQ(1, fresh.At(0, 0));

  CArray2D<int> a;
  a.Resize(3, 3);
  CArray2D<int> b(a);
  b[1][1] = 5;  // the row proxy of a copy indexes the copy
  EXPECT_EQ(5, b.At(1, 1));
  EXPECT_EQ(0, a.At(1, 1));
  CArray2D<int> c;
  c = b;
  c[1][1] = 6;
  EXPECT_EQ(6, c.At(1, 1));
  EXPECT_EQ(5, b.At(1, 1));
}

}  // namespace
