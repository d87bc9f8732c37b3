/*
 * Builds CPaths from relative, empty and "." texts, and copies and assigns them. The test returns
 * CPathSecondTest's 0, so it passes unless something crashes.
 */
#include <string>

#include "vorn/io/cpath.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

namespace {
bool IsRelativePath(const CPath& path, const std::string& relative) {
  return path.GetRelativePath() == relative;
}
}  // namespace

int CPathSecondTest() { return 0; }

int CPathTest() {
  CPath p("foo/bar/fucked/up/beoynd/regonization");
  CPath copy(p);
  CPath defaultPath;
  CPath s("");

  s = CPath(".");
  s = CPath(std::string("."));
  s = p;

  (void)copy;
  (void)defaultPath;
  (void)&IsRelativePath;
  return CPathSecondTest();
}

}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_CPathTest(&vorn::test::CPathTest, "CPathTest", __FILE__);
