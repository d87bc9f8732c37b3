/*
 * Emulates a one-entry file search with stat. FindFirst fills CFindData from a single stat call
 * and returns the constant handle 1, and FindClose only checks the handle's sign. GetCwd is getcwd
 * with null-buffer and zero-size checks.
 */
#include "vorn/platform/filefind.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vorn {
namespace platform {

char* GetCwd(char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return nullptr;
  return getcwd(buffer, size);
}

intptr_t FindFirst(const std::string& path, CFindData& data) {
  struct stat info;
  if (path.empty() || stat(path.c_str(), &info) != 0) return -1;
  data = CFindData();
  // Only the directory bit is ever set; every other kind of entry gets attributes 0.
  data.attributes = S_ISDIR(info.st_mode) ? FIND_ATTRIBUTE_DIRECTORY : 0u;
  data.writeTime = static_cast<int64_t>(info.st_mtime);
  data.size = static_cast<int64_t>(info.st_size);
  std::string::size_type slash = path.find_last_of('/');
  // A path ending in "/" gives an empty name.
  data.name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Nothing stays open: the handle only has to be valid for FindClose.
  return 1;
}

int FindClose(intptr_t handle) { return handle >= 0 ? 0 : -1; }

}  // namespace platform
}  // namespace vorn
