/*
 * Registers a test that builds and destroys a CCalculator<float> in two separate scopes, calls
 * nothing on either, and returns 0.
 */
#include "vorn/utils/calculator/ccalculator.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

int CCalculatorTest() {
  {
    CCalculator<float> calculator;
  }
  {
    CCalculator<float> calculator;
  }
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_CCalculatorTest(&vorn::test::CCalculatorTest, "CCalculatorTest",
                                                __FILE__);
