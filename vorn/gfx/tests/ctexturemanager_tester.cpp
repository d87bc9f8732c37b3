/*
 * Registers a CTextureManager test under its name and source file; its body does nothing and
 * returns 0.
 */
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

int CTextureManagerTest() { return 0; }

}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_ctexturemanagertest(&vorn::test::CTextureManagerTest, "CTextureManagerTest",
                                                    __FILE__);
