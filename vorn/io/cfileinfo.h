#ifndef VORN_IO_CFILEINFO_H
#define VORN_IO_CFILEINFO_H

#include <cstdint>

namespace vorn {

// What the file system knows of a file; all zero when it does not exist. A
// directory exists with size and time 0.
struct CFileInfo {
  int32_t size = 0;   // bytes
  int32_t time = 0;   // last write, seconds since 1970
  bool exists = false;
};

}  // namespace vorn

#endif
