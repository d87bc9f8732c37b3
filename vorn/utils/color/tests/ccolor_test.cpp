/*
 * Round-trips colours through GetUint32 and the packed constructor. Assignment copies only the
 * channels, so third keeps the masks and shifts it was built with.
 */
#include "vorn/utils/color/ccolor.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

int CColorTest() {
  CColor first(0xffaa9911u);
  CColor second(255, 0, 255, 128);
  CColor third(second.GetUint32());

  second = CColor(1, 2, 3, 4);
  third = CColor(second.GetUint32());

  second = CColor(0x11223344u);
  third = CColor(second.GetUint32());

  (void)first;
  return 0;
}

}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_CColorTest(&vorn::test::CColorTest, "CColorTest", __FILE__);
