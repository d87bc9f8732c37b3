#ifndef VORN_IO_CFILENAME_H
#define VORN_IO_CFILENAME_H

#include <cstdint>
#include <string>

#include "vorn/io/cpath.h"

namespace vorn {

// A path naming a file, with its name parts and the file's information as
// the file system reports it.
class CFileName : public CPath {
 public:
  CFileName() {}
  CFileName(const std::string& path) : CPath(path) {}
  CFileName(const char* path) : CPath(path) {}
  CFileName(const CPath& path) : CPath(path) {}
  CFileName(const CFileName& other) : CPath(other) {}
  CFileName& operator=(const CFileName& other) {
    CPath::operator=(other);
    return *this;
  }

  // The text after the last "/" of the relative path; empty when it has
  // none, which is the case for a file right in the working directory.
  std::string GetFilename() const;
  // The text after the last "." of the relative path, or empty.
  std::string GetExtension() const;

  bool Exists() const;
  int32_t GetSize() const;
  int32_t GetModificationTime() const;
};

}  // namespace vorn

#endif
