/*
 * Pairs a stream with the implementation that opened it, and copies share both smart pointers.
 * Close, which the destructor also calls, hands this copy's stream to the implementation and
 * empties both pointers. After that, IsOpen is false and Read returns 0.
 */
#include "vorn/io/cinputstream.h"

namespace vorn {

CInputStream::CInputStream(const CInputStream& other)
    : myFileSystemImpl(other.myFileSystemImpl), myStreamImpl(other.myStreamImpl) {}

CInputStream& CInputStream::operator=(const CInputStream& other) {
  if (this == &other) return *this;
  myFileSystemImpl = other.myFileSystemImpl;
  myStreamImpl = other.myStreamImpl;
  return *this;
}

CInputStream::~CInputStream() { Close(); }

bool CInputStream::IsOpen() const { return !myFileSystemImpl.IsNull() && !myStreamImpl.IsNull(); }

int CInputStream::Read(char* buffer, int size) {
  if (myFileSystemImpl.IsNull()) return 0;
  return myFileSystemImpl->Read(myStreamImpl, buffer, size);
}

void CInputStream::Close() {
  if (myFileSystemImpl.IsNull()) return;
  myFileSystemImpl->Close(myStreamImpl);
  myStreamImpl = nullptr;
  myFileSystemImpl = nullptr;
}

}  // namespace vorn
