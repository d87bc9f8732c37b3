#include "vorn/io/cfilesystem.h"

namespace vorn {

CFileName CFileSystem::CreateFileName(const CPath& path) {
  if (myFileSystemImpl.IsNull()) return CFileName();
  return myFileSystemImpl->CreateFileName(path);
}

CFileInfo CFileSystem::GetFileInfo(const CFileName& fileName) {
  if (myFileSystemImpl.IsNull()) return CFileInfo();
  return myFileSystemImpl->GetFileInfo(fileName);
}

CInputStream CFileSystem::OpenInputStream(const CFileName& fileName) {
  if (myFileSystemImpl.IsNull()) return CInputStream();
  // Keep the implementation alive through the call even if it is replaced.
  CSmartPtr<IFileSystemImpl> impl = myFileSystemImpl;
  return CInputStreamOpener(impl, impl->OpenInputStream(fileName));
}

}  // namespace vorn
