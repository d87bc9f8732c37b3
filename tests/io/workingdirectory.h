#ifndef VORN_TESTS_IO_WORKINGDIRECTORY_H
#define VORN_TESTS_IO_WORKINGDIRECTORY_H

#include <string>

#include "vorn/io/cpath.h"

namespace vorn {
namespace testing {

// Sets the paths' working directory for a test and puts the old one back.
class CWorkingDirectory {
 public:
  explicit CWorkingDirectory(const std::string& directory) : myOld(GetWorkingDirectory()) {
    SetWorkingDirectory(directory);
  }
  ~CWorkingDirectory() { SetWorkingDirectory(myOld); }
  CWorkingDirectory(const CWorkingDirectory&) = delete;
  CWorkingDirectory& operator=(const CWorkingDirectory&) = delete;

 private:
  std::string myOld;
};

}  // namespace testing
}  // namespace vorn

#endif
