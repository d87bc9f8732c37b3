#include "vorn/io/cfilesystem.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

// Opens this source file through the singleton twice in sequence, then as two streams at once.
int CInputStreamTest() {
  CFileSystem* fileSystem = CFileSystem::GetSingletonPtr();
  char buffer[16] = {0};

  for (int i = 0; i < 2; ++i) {
    CInputStream stream = fileSystem->OpenInputStream(CFileName(__FILE__));
    stream.Read(buffer, 9);
    stream.Close();
  }

  CInputStream a = fileSystem->OpenInputStream(CFileName(__FILE__));
  CInputStream b = fileSystem->OpenInputStream(CFileName(__FILE__));
  a.Read(buffer, 9);
  a.Close();
  b.Read(buffer, 8);
  // Stream a is closed here, so this Read returns 0 and leaves buffer untouched, while b goes on
  // reading from its own position.
  a.Read(buffer, 9);
  b.Read(buffer, 9);
  return 0;
}

}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_CInputStreamTest(&vorn::test::CInputStreamTest, "CInputStreamTest",
                                                 __FILE__);
