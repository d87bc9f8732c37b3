#ifndef VORN_PLATFORM_FILEFIND_H
#define VORN_PLATFORM_FILEFIND_H

// The C runtime's directory and file-search calls the file layer is written
// against, over POSIX. A search names one file exactly (no wildcards) and
// finds at most that entry.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorn {
namespace platform {

// Attribute bit of a found entry that is a directory.
const unsigned int FIND_ATTRIBUTE_DIRECTORY = 0x10;

struct CFindData {
  unsigned int attributes = 0;
  int64_t writeTime = 0;  // seconds since 1970
  int64_t size = 0;       // bytes
  std::string name;       // the entry's name, without its folder
};

// Writes the current directory into buffer (size bytes, NUL included);
// returns buffer, or null when it does not fit or cannot be read (a deleted
// directory).
char* GetCwd(char* buffer, size_t size);

// Looks the entry up; returns a search handle (>= 0) and fills data, or -1
// when there is no such entry.
intptr_t FindFirst(const std::string& path, CFindData& data);

// Ends a search; 0 on success, -1 for a handle FindFirst did not give.
int FindClose(intptr_t handle);

}  // namespace platform
}  // namespace vorn

#endif
