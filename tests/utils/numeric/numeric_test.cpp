/*
 * Checks that ClampToInt truncates a double toward zero, maps NaN to 0, and clamps infinities and
 * values beyond the int range to INT_MAX or INT_MIN.
 */
#include "vorn/utils/numeric/numeric.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(ClampToInt, TruncatesAndClampsEveryValue) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int expected;
  } cases[] = {{2.9, 2},          {-2.9, -2},         {3.7, 3},         {-3.7, -3},
               {0.0, 0},          {NAN, 0},           {inf, INT_MAX},   {-inf, INT_MIN},
               {1e12, INT_MAX},   {-1e12, INT_MIN},   {1e20, INT_MAX},  {-1e20, INT_MIN},
               {2147483647.5, INT_MAX}, {2147483646.5, 2147483646}, {-2147483648.0, INT_MIN}};
  // Near the top, 2147483647.5 truncates to INT_MAX and 2147483646.5 to 2147483646, both within
  // range.
  for (const auto& c : cases) EXPECT_EQ(c.expected, vorn::ClampToInt(c.value)) << c.value;
}

}  // namespace
