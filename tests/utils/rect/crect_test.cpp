/*
 * Tests the CRect helpers with case tables: RectsOverlap, checked in both argument orders;
 * ClipRect, which trims a rectangle in place to a bounds rectangle; IsEmpty; equality; and
 * ClearRect. PrintTo lets the test framework show a failing rectangle as (x, y, w, h). The cases
 * near INT_MIN and INT_MAX expect the results that exact arithmetic on the edges would give, even
 * where x + w does not fit in an int.
 */
#include "vorn/utils/rect/crect.h"

#include <climits>
#include <ostream>

#include <gtest/gtest.h>

namespace vorn {
// Readable failure messages.
void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}
}  // namespace vorn

namespace {

using vorn::CRect;

// Overlap means the interiors meet, so shared edges do not count. For example, (0,0,10,10) ends at
// x = 10, where (10,0,10,10) begins, so the expected result is false. In the last case, a ends at
// INT_MIN + INT_MAX = -1, well left of INT_MAX - 1.
TEST(CRect, OverlapTable) {
  struct Case {
    CRect a, b;
    bool overlap;
  };
  const Case cases[] = {
      {CRect(0, 0, 10, 10), CRect(10, 0, 10, 10), false},  // touching edges
      {CRect(0, 0, 10, 10), CRect(0, 10, 10, 10), false},
      {CRect(0, 0, 10, 10), CRect(9, 9, 10, 10), true},
      {CRect(0, 0, 10, 10), CRect(0, 0, 10, 10), true},
      {CRect(0, 0, 10, 10), CRect(2, 3, 1, 1), true},       // contained
      {CRect(0, 0, 10, 10), CRect(5, 5, 0, 0), true},       // a point strictly inside
      {CRect(0, 0, 10, 10), CRect(0, 5, 0, 0), false},      // a point on the edge
      {CRect(0, 0, 10, 10), CRect(-20, -20, 5, 5), false},
      {CRect(0, 0, 10, 10), CRect(-5, 5, 6, 1), true},
      // Near the int limits the sums only fit in 64 bits.
      {CRect(INT_MAX - 5, 0, 10, 10), CRect(INT_MAX - 3, 0, 10, 10), true},
      {CRect(INT_MIN, 0, 10, 10), CRect(INT_MIN + 5, 0, 10, 10), true},
      {CRect(INT_MIN, 0, INT_MAX, 10), CRect(INT_MAX - 1, 0, INT_MAX, 10), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.overlap, vorn::RectsOverlap(c.a, c.b))
        << ::testing::PrintToString(c.a) << " " << ::testing::PrintToString(c.b);
    EXPECT_EQ(c.overlap, vorn::RectsOverlap(c.b, c.a))
        << ::testing::PrintToString(c.b) << " " << ::testing::PrintToString(c.a);
  }
}

// A rectangle that lies outside the bounds or only touches them is expected to become (0,0,0,0).
// In the last case, r ends at INT_MIN + INT_MAX = -1 on both axes. Clipping to a left edge of -10
// leaves -10..-1, which is a width and height of 9.
TEST(CRect, ClipTable) {
  struct Case {
    CRect r, bounds, expected;
  };
  const Case cases[] = {
      {CRect(-5, -5, 20, 20), CRect(0, 0, 10, 10), CRect(0, 0, 10, 10)},
      {CRect(10, 0, 5, 5), CRect(0, 0, 10, 10), CRect(0, 0, 0, 0)},  // only touches
      {CRect(50, 50, 5, 5), CRect(0, 0, 10, 10), CRect(0, 0, 0, 0)},
      {CRect(2, 3, 4, 5), CRect(0, 0, 10, 10), CRect(2, 3, 4, 5)},
      {CRect(5, 5, 10, 10), CRect(0, 0, 10, 10), CRect(5, 5, 5, 5)},
      {CRect(-3, 2, 5, 2), CRect(0, 0, 10, 10), CRect(0, 2, 2, 2)},
      {CRect(90, 60, 50, 5), CRect(100, 50, 20, 20), CRect(100, 60, 20, 5)},
      {CRect(105, 40, 5, 50), CRect(100, 50, 20, 20), CRect(105, 50, 5, 20)},
      // Right and bottom edges beyond the int range.
      {CRect(5, 5, INT_MAX, INT_MAX), CRect(0, 0, 100, 100), CRect(5, 5, 95, 95)},
      {CRect(INT_MAX - 50, 0, 10, 10), CRect(INT_MAX - 100, 0, 200, 10),
       CRect(INT_MAX - 50, 0, 10, 10)},
      {CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), CRect(-10, -10, INT_MAX, INT_MAX),
       CRect(-10, -10, 9, 9)},
  };
  for (const Case& c : cases) {
    // A copy is needed because the cases are const and ClipRect changes its argument.
    CRect r = c.r;
    vorn::ClipRect(r, c.bounds);
    EXPECT_EQ(c.expected, r) << ::testing::PrintToString(c.r) << " in "
                             << ::testing::PrintToString(c.bounds);
  }
}

TEST(CRect, EmptyEqualityAndClear) {
  // Only a rectangle whose width and height are both zero counts as empty; a zero width alone is
  // not enough.
  EXPECT_FALSE(CRect(0, 0, 0, 5).IsEmpty());
  EXPECT_FALSE(CRect(0, 0, 5, 0).IsEmpty());
  EXPECT_TRUE(CRect(3, 4, 0, 0).IsEmpty());

  const CRect base(1, 2, 3, 4);
  // Each variant changes exactly one field, so == and != must compare all four fields.
  const CRect variants[] = {CRect(9, 2, 3, 4), CRect(1, 9, 3, 4), CRect(1, 2, 9, 4),
                            CRect(1, 2, 3, 9)};
  for (const CRect& v : variants) {
    EXPECT_FALSE(base == v) << ::testing::PrintToString(v);
    EXPECT_TRUE(base != v) << ::testing::PrintToString(v);
  }
  CRect copy(base);
  EXPECT_TRUE(copy == base);
  EXPECT_FALSE(copy != base);

  vorn::ClearRect(copy);
  EXPECT_EQ(CRect(0, 0, 0, 0), copy);
}

}  // namespace
