#ifndef VORN_TESTS_SUPPORT_STDERRCAPTURE_H
#define VORN_TESTS_SUPPORT_STDERRCAPTURE_H

// Standard error (file descriptor 2) sent to a file while one of these
// lives, for libraries that write to it themselves.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/tempdir.h"

namespace vorn {
namespace testing {

class CStderrCapture {
 public:
  explicit CStderrCapture(const std::string& file) : myFile(file), mySaved(dup(2)) {
    std::fflush(stderr);
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 2);
      close(fd);
    }
  }
  ~CStderrCapture() { Stop(); }
  CStderrCapture(const CStderrCapture&) = delete;
  CStderrCapture& operator=(const CStderrCapture&) = delete;

  // Ends the capture and gives what was written.
  std::string Stop() {
    if (mySaved >= 0) {
      std::fflush(stderr);
      dup2(mySaved, 2);
      close(mySaved);
      mySaved = -1;
    }
    return ReadFile(myFile);
  }

 private:
  std::string myFile;
  int mySaved;
};

}  // namespace testing
}  // namespace vorn

#endif
