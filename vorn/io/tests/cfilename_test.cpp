/*
 * Registers a test that creates and deletes a CFileName for its own source path, and always
 * returns 0.
 */
#include "vorn/io/cfilename.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

int CFileNameTest() {
  CFileName* name = new CFileName(__FILE__);
  delete name;
  return 0;
}

}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_CFileNameTest(&vorn::test::CFileNameTest, "CFileNameTest", __FILE__);
