/*
 * Checks that CColor packs four 8-bit channels into one 32-bit value through per-channel masks and
 * shifts. By default red is the lowest byte and alpha the highest, so 0x11223344 unpacks to r
 * 0x44, g 0x33, b 0x22 and a 0x11. It also pins that a copy starts from the default layout, while
 * assignment copies the channels but keeps the target's masks and shifts.
 */
#include "vorn/utils/color/ccolor.h"

#include <gtest/gtest.h>

namespace {

using vorn::CColor;

TEST(CColor, PackingTable) {
  struct Case {
    unsigned r, g, b, a;
    vorn::types::uint32 packed;
  };
  const Case cases[] = {
      {0x44, 0x33, 0x22, 0x11, 0x11223344u}, {0x11, 0x99, 0xaa, 0xff, 0xffaa9911u},
      {255, 0, 255, 128, 0x80ff00ffu},       {1, 2, 3, 4, 0x04030201u},
      {0, 0, 0, 0, 0u},                      {255, 255, 255, 255, 0xffffffffu},
  };
  for (const Case& c : cases) {
    CColor unpacked(c.packed);
    EXPECT_EQ(c.r, unpacked.r) << std::hex << c.packed;
    EXPECT_EQ(c.g, unpacked.g) << std::hex << c.packed;
    EXPECT_EQ(c.b, unpacked.b) << std::hex << c.packed;
    EXPECT_EQ(c.a, unpacked.a) << std::hex << c.packed;
    CColor built(c.r, c.g, c.b, c.a);
    EXPECT_EQ(c.packed, built.GetUint32()) << std::hex << c.packed;
    EXPECT_EQ(c.packed, CColor(built.GetUint32()).GetUint32());
  }
}

TEST(CColor, CopyResetsLayoutAssignmentKeepsIt) {
  CColor swapped(10, 20, 30, 40);
  swapped.rmask = 0x0000ff00;
  swapped.rshift = 8;
  swapped.gmask = 0x000000ff;
  swapped.gshift = 0;
  // Red now sits in bits 8..15 and green in bits 0..7, so r 0x0a and g 0x14 pack as 0x281e0a14.
  EXPECT_EQ(0x281e0a14u, swapped.GetUint32());

  CColor copy(swapped);
  EXPECT_EQ(0x000000ffu, copy.rmask);
  EXPECT_EQ(0, copy.rshift);
  EXPECT_EQ(0x0000ff00u, copy.gmask);
  EXPECT_EQ(8, copy.gshift);
  EXPECT_EQ(0x281e140au, copy.GetUint32());

  CColor target(swapped);
  target.rmask = 0x0000ff00;
  target.rshift = 8;
  target.gmask = 0x000000ff;
  target.gshift = 0;
  target = CColor(1, 2, 3, 4);
  EXPECT_EQ(1, target.r);
  EXPECT_EQ(4, target.a);
  EXPECT_EQ(0x0000ff00u, target.rmask);
  EXPECT_EQ(8, target.rshift);
  // Under the kept layout green 2 lands in byte 0 and red 1 in byte 1.
  EXPECT_EQ(0x04030102u, target.GetUint32());
  target.SetUint32(0x11223344u);  // unpacks through the kept layout
  EXPECT_EQ(0x33, target.r);
  EXPECT_EQ(0x44, target.g);
}

TEST(CColor, KeyAndAlphaAccessors) {
  EXPECT_EQ(0xffff00ffu, vorn::COLOR_KEY.GetUint32());
  EXPECT_EQ(255, vorn::COLOR_KEY.GetR());
  EXPECT_EQ(0, vorn::COLOR_KEY.GetG());
  EXPECT_EQ(255, vorn::COLOR_KEY.GetB());
  EXPECT_EQ(255, vorn::COLOR_KEY.GetA());

  CColor c(1, 2, 3, 0);
  EXPECT_EQ(0.0, c.GetAlpha());
  c.SetA(255);
  EXPECT_EQ(1.0, c.GetAlpha());
  c.SetA(51);
  // 51 / 255 = 0.2.
  EXPECT_DOUBLE_EQ(0.2, c.GetAlpha());
  EXPECT_EQ(0x33030201u, c.GetUint32());
}

}  // namespace
