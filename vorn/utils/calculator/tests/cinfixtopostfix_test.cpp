/*
 * Registers a test that builds and destroys a CInfixToPostfix three times in a loop, calls none of
 * its methods, and returns 0.
 */
#include "vorn/utils/calculator/cinfixtopostfix.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

int CInfixToPostfixTest() {
  for (int i = 0; i < 3; ++i) {
    CInfixToPostfix converter;
  }
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_CInfixToPostfixTest(&vorn::test::CInfixToPostfixTest,
                                                    "CInfixToPostfixTest", __FILE__);
