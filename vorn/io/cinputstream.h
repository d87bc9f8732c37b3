#ifndef VORN_IO_CINPUTSTREAM_H
#define VORN_IO_CINPUTSTREAM_H

#include "vorn/io/ifilesystemimpl.h"
#include "vorn/utils/smartptr/csmartptr.h"

namespace vorn {

// A reading stream. Copies share the open file, which stays open while any
// copy holds it.
class CInputStream {
 public:
  CInputStream() {}
  CInputStream(const CInputStream& other);
  CInputStream& operator=(const CInputStream& other);
  virtual ~CInputStream();

  // True while the stream holds an open file.
  bool IsOpen() const;
  // The number of bytes read, fewer at the end of the file; 0 (false) on a
  // closed stream, whose buffer stays untouched.
  int Read(char* buffer, int size);
  void Close();

 protected:
  CSmartPtr<IFileSystemImpl> myFileSystemImpl;
  CSmartPtr<IInputStreamImpl> myStreamImpl;
};

// Builds a stream from what an implementation opened.
class CInputStreamOpener : public CInputStream {
 public:
  CInputStreamOpener(const CSmartPtr<IFileSystemImpl>& impl, const CSmartPtr<IInputStreamImpl>& stream) {
    myFileSystemImpl = impl;
    myStreamImpl = stream;
  }
};

}  // namespace vorn

#endif
