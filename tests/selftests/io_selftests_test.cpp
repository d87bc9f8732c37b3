// The built-in io tests: registered once each, in order, from their files,
// and they pass, also when run again and when no file system is installed.

#include <gtest/gtest.h>

#include "registeredtests.h"
#include "vorn/io/cfilesystem.h"
#include "vorn/io/cfilesystembasicimpl.h"

namespace {

const std::vector<vorn::testing::CExpectedTest> IO_TESTS = {
    {"CFileNameTest", "vorn/io/tests/cfilename_test.cpp"},
    {"CFileSystemTest", "vorn/io/tests/cfilesystem_test.cpp"},
    {"CFileSystemBasicImplTest", "vorn/io/tests/cfilesystembasicimpl_test.cpp"},
    {"CInputStreamTest", "vorn/io/tests/cinputstream_test.cpp"},
    {"CPathTest", "vorn/io/tests/cpath_test.cpp"}};

TEST(IoSelfTests, AreRegisteredOnceInOrderAndPass) {
  vorn::testing::ExpectRegisteredInOrderAndPassing(IO_TESTS, 2);
}

TEST(IoSelfTests, PassWithoutAFileSystem) {
  vorn::CFileSystem::GetSingletonPtr()->SetImpl(vorn::CSmartPtr<vorn::IFileSystemImpl>());
  for (const vorn::testing::CExpectedTest& t : IO_TESTS) {
    int i = vorn::testing::FindRegisteredTest(t.name);
    ASSERT_GE(i, 0);
    EXPECT_EQ(0, vorn::CTestRegistrar::GetSingletonPtr()->RunTest(i)) << t.name;
  }
  vorn::CFileSystem::GetSingletonPtr()->SetImpl(
      vorn::CSmartPtr<vorn::IFileSystemImpl>(new vorn::CFileSystemBasicImpl));
}

}  // namespace
