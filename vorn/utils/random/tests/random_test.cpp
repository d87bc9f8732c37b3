/*
 * Draws 1000 values from the platform generator, then seeds the engine generator from the current
 * time and draws 1000 rounded integers from it.
 */
#include <ctime>

#include "vorn/utils/random/random.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

int RandomTest() {
  for (int i = 0; i < 1000; ++i) Random(0, 10);
  SetRandomSeed(static_cast<double>(std::time(0)));
  for (int i = 0; i < 1000; ++i) RandomInt(0, 10);
  return 0;
}

}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_RandomTest(&vorn::test::RandomTest, "RandomTest", __FILE__);
