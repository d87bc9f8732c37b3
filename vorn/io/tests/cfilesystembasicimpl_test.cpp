/*
 * Calls the basic implementation directly, bypassing the singleton. The first run keeps its
 * instance in theTestImpl; later runs delete their fresh instance and reuse the stored one. Each
 * construction also resets the global working directory to the current directory.
 */
#include "vorn/io/cfilesystembasicimpl.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

namespace {
// The implementation the test makes stays allocated, reachable from here.
CFileSystemBasicImpl* theTestImpl = nullptr;
}  // namespace

int CFileSystemBasicImplTest() {
  CFileSystemBasicImpl* impl = new CFileSystemBasicImpl;
  if (theTestImpl == nullptr) {
    theTestImpl = impl;
  } else {
    delete impl;
    impl = theTestImpl;
  }

  CFileInfo info = impl->GetFileInfo(CFileName(__FILE__));
  CPath own(__FILE__);
  CPath other("/foo/bar");
  CFileName created = impl->CreateFileName(own);
  CFileInfo createdInfo = impl->GetFileInfo(created);

  (void)info;
  (void)other;
  (void)createdInfo;
  return 0;
}

}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_CFileSystemBasicImplTest(&vorn::test::CFileSystemBasicImplTest,
                                                         "CFileSystemBasicImplTest", __FILE__);
