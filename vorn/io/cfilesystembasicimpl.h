#ifndef VORN_IO_CFILESYSTEMBASICIMPL_H
#define VORN_IO_CFILESYSTEMBASICIMPL_H

#include <fstream>

#include "vorn/io/ifilesystemimpl.h"

namespace vorn {

// An open file of the basic implementation; closes it when destroyed.
class CBasicInputStreamImpl : public IInputStreamImpl {
 public:
  explicit CBasicInputStreamImpl(const std::string& path) : myFile(path.c_str(), std::ios::in) {}
  std::ifstream myFile;
};

// The file system over the C runtime. Making one records the process's
// current directory as the working directory of paths made from then on.
class CFileSystemBasicImpl : public IFileSystemImpl {
 public:
  CFileSystemBasicImpl();

  CFileName CreateFileName(const CPath& path) override;
  CFileInfo GetFileInfo(const CFileName& fileName) override;
  CSmartPtr<IInputStreamImpl> OpenInputStream(const CFileName& fileName) override;
  int Read(CSmartPtr<IInputStreamImpl> stream, char* buffer, int size) override;
  void Close(CSmartPtr<IInputStreamImpl> stream) override;
};

}  // namespace vorn

#endif
