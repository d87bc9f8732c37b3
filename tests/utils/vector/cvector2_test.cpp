/*
 * Checks CVector2: default construction gives (0, 0), + and - work per component and leave their
 * operands unchanged, += accumulates, and == and != compare both components exactly, floats
 * included.
 */
#include "vorn/utils/vector/cvector2.h"

#include <gtest/gtest.h>

namespace {

using vorn::CVector2;

TEST(CVector2, ArithmeticAndComparison) {
  CVector2<int> zero;
  EXPECT_EQ(0, zero.x);
  EXPECT_EQ(0, zero.y);

  const CVector2<int> a(3, -4), b(10, 20);
  EXPECT_EQ(CVector2<int>(13, 16), a + b);
  EXPECT_EQ(CVector2<int>(-7, -24), a - b);
  CVector2<int> c = a;
  c += b;
  c += b;
  EXPECT_EQ(CVector2<int>(23, 36), c);
  EXPECT_EQ(CVector2<int>(3, -4), a);  // + and - leave their operands alone

  EXPECT_TRUE(CVector2<int>(1, 2) != CVector2<int>(1, 3));
  EXPECT_TRUE(CVector2<int>(1, 2) != CVector2<int>(0, 2));
  EXPECT_FALSE(CVector2<int>(1, 2) != CVector2<int>(1, 2));

  // Floats compare exactly, without tolerance.
  const CVector2<float> f(1.0f, 2.0f);
  // 1e-6 added to 1.0f still changes the float, so the two vectors differ.
  EXPECT_FALSE(f == CVector2<float>(1.0f + 1e-6f, 2.0f));
  EXPECT_TRUE(f == CVector2<float>(0.5f, 1.5f) + CVector2<float>(0.5f, 0.5f));
}

}  // namespace
