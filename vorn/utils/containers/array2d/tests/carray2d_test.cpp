/*
 * Resizes a CArray2D<int> to 10 by 11, which gives (10+1)*(11+1) = 132 addressable cells, then
 * sets cell (1, 2), which is element 1 + 2*10 = 21.
 */
#include "vorn/utils/containers/array2d/carray2d.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

int CArray2DTest() {
  CArray2D<int> array;
  array.Resize(10, 11);
  array.Set(1, 2, 3);
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_carray2dtest(&vorn::test::CArray2DTest, "CArray2DTest", __FILE__);
