/*
 * Implements the file system over the platform layer, storing an open file as a std::ifstream
 * inside CBasicInputStreamImpl. The constructor records the process's current directory as the
 * global working directory. File information comes from a one-entry FindFirst lookup. A static
 * registrar installs one instance into the CFileSystem singleton during static start-up, so paths
 * made before then resolve against whatever working directory was set earlier.
 */
#include "vorn/io/cfilesystembasicimpl.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "vorn/io/cfilesystem.h"
#include "vorn/platform/crt.h"
#include "vorn/platform/filefind.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

// Sizes and times arrive as 64-bit values and saturate at the int32_t limits, so a 3 GiB file
// reports 2147483647 bytes.
int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

CFileSystemBasicImpl::CFileSystemBasicImpl() {
  char buffer[1024];
  std::string directory;
  if (platform::GetCwd(buffer, sizeof(buffer)) != nullptr) {
    directory = buffer;
  } else {
    // A longer path than the buffer holds, or a deleted directory.
    directory = platform::CurrentDirectory();
  }
  // Both reads failed, so the working directory keeps its earlier value ("/" unless something set
  // it before).
  if (directory.empty()) {
    GetLogger()->Warning() << "CFileSystemBasicImpl - the current directory cannot be read; paths "
                              "stay relative to " << GetWorkingDirectory() << std::endl;
    return;
  }
  SetWorkingDirectory(directory);
}

CFileName CFileSystemBasicImpl::CreateFileName(const CPath& path) { return CFileName(path); }

CFileInfo CFileSystemBasicImpl::GetFileInfo(const CFileName& fileName) {
  CFileInfo info;
  platform::CFindData found;
  intptr_t handle = platform::FindFirst(fileName.GetAbsolutePath(), found);
  if (handle < 0) return info;
  info.exists = true;
  // Directories keep size and time 0, matching CFileInfo's rule.
  if ((found.attributes & platform::FIND_ATTRIBUTE_DIRECTORY) == 0) {
    info.size = ClampToInt32(found.size);
    info.time = ClampToInt32(found.writeTime);
  }
  platform::FindClose(handle);
  return info;
}

CSmartPtr<IInputStreamImpl> CFileSystemBasicImpl::OpenInputStream(const CFileName& fileName) {
  // Exists only answers existence, so a second lookup is needed to refuse a directory before
  // ifstream is asked to open it.
  if (!fileName.Exists()) return CSmartPtr<IInputStreamImpl>();
  platform::CFindData found;
  intptr_t handle = platform::FindFirst(fileName.GetAbsolutePath(), found);
  if (handle < 0) return CSmartPtr<IInputStreamImpl>();
  platform::FindClose(handle);
  if (found.attributes & platform::FIND_ATTRIBUTE_DIRECTORY) return CSmartPtr<IInputStreamImpl>();

  // The unique_ptr frees the object when the open failed; only a good stream is handed to the
  // smart pointer.
  std::unique_ptr<CBasicInputStreamImpl> stream(new CBasicInputStreamImpl(fileName.GetAbsolutePath()));
  if (!stream->myFile.good()) return CSmartPtr<IInputStreamImpl>();
  return CSmartPtr<IInputStreamImpl>(stream.release());
}

int CFileSystemBasicImpl::Read(CSmartPtr<IInputStreamImpl> stream, char* buffer, int size) {
  // Only streams this implementation made are read. Any other IInputStreamImpl, a null buffer or a
  // size of 0 or less returns 0 and leaves the buffer alone; gcount is below size at the end of
  // the file.
  CBasicInputStreamImpl* file = dynamic_cast<CBasicInputStreamImpl*>(stream.Get());
  if (file == nullptr || buffer == nullptr || size <= 0) return 0;
  file->myFile.read(buffer, size);
  return static_cast<int>(file->myFile.gcount());
}

void CFileSystemBasicImpl::Close(CSmartPtr<IInputStreamImpl> stream) { stream.Release(); }

namespace {

// Installs the basic implementation during static start-up.
class CFileSystemImplRegistrar {
 public:
  CFileSystemImplRegistrar() {
    CFileSystem::GetSingletonPtr()->SetImpl(CSmartPtr<IFileSystemImpl>(new CFileSystemBasicImpl));
  }
};

// Constructing this object during static initialisation is what installs the implementation.
CFileSystemImplRegistrar theFileSystemImplRegistrar;

}  // namespace

}  // namespace vorn
