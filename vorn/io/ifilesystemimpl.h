#ifndef VORN_IO_IFILESYSTEMIMPL_H
#define VORN_IO_IFILESYSTEMIMPL_H

#include "vorn/io/cfileinfo.h"
#include "vorn/io/cfilename.h"
#include "vorn/utils/smartptr/csmartptr.h"

namespace vorn {

// An open file of some file-system implementation.
class IInputStreamImpl {
 public:
  virtual ~IInputStreamImpl() {}
};

// What the file system forwards to.
class IFileSystemImpl {
 public:
  virtual ~IFileSystemImpl() {}
  virtual CFileName CreateFileName(const CPath& path) = 0;
  virtual CFileInfo GetFileInfo(const CFileName& fileName) = 0;
  // An empty pointer when the file cannot be read.
  virtual CSmartPtr<IInputStreamImpl> OpenInputStream(const CFileName& fileName) = 0;
  // Reads up to size bytes; returns how many were read (0 for an empty
  // stream, whose buffer stays untouched).
  virtual int Read(CSmartPtr<IInputStreamImpl> stream, char* buffer, int size) = 0;
  // Lets go of this holder of the stream; the file closes with the last one.
  virtual void Close(CSmartPtr<IInputStreamImpl> stream) = 0;
};

}  // namespace vorn

#endif
