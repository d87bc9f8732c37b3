/*
 * Uses the file system singleton on this source file. It gets file information directly and
 * through CreateFileName, then opens a stream and reads nine bytes. The results are ignored and
 * the test returns 0, so only a crash fails it.
 */
#include "vorn/io/cfilesystem.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

int CFileSystemTest() {
  CFileSystem* fileSystem = CFileSystem::GetSingletonPtr();

  CFileInfo info = fileSystem->GetFileInfo(CFileName(__FILE__));
  CPath own(__FILE__);
  CPath other("/foo/bar");
  CFileName created = fileSystem->CreateFileName(own);
  CFileInfo createdInfo = fileSystem->GetFileInfo(created);

  CInputStream stream = fileSystem->OpenInputStream(CFileName(__FILE__));
  char buffer[16] = {0};
  stream.Read(buffer, 9);
  stream.Close();

  (void)info;
  (void)other;
  (void)createdInfo;
  return 0;
}

}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_CFileSystemTest(&vorn::test::CFileSystemTest, "CFileSystemTest",
                                                __FILE__);
