#ifndef VORN_IO_CFILESYSTEM_H
#define VORN_IO_CFILESYSTEM_H

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/io/cfileinfo.h"
#include "vorn/io/cfilename.h"
#include "vorn/io/cinputstream.h"
#include "vorn/io/ifilesystemimpl.h"
#include "vorn/utils/smartptr/csmartptr.h"

namespace vorn {

// The file system service: forwards to the installed implementation and
// answers empty results without one.
class CFileSystem : public CStaticSingleton<CFileSystem> {
 public:
  void SetImpl(const CSmartPtr<IFileSystemImpl>& impl) { myFileSystemImpl = impl; }

  CFileName CreateFileName(const CPath& path);
  CFileInfo GetFileInfo(const CFileName& fileName);
  CInputStream OpenInputStream(const CFileName& fileName);

 private:
  CSmartPtr<IFileSystemImpl> myFileSystemImpl;
};

}  // namespace vorn

#endif
