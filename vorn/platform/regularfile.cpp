/*
 * Opens a path without blocking, checks through the open descriptor that it is a regular file, and
 * reads it whole within a byte limit. COpenFile owns the descriptor and closes it on every return
 * path.
 */
#include "vorn/platform/regularfile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn {
namespace platform {

const char* const NOT_A_REGULAR_FILE = "it is not a regular file";

namespace {

// An open descriptor of a regular file, or the reason there is none.
class COpenFile {
 public:
  explicit COpenFile(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    myFd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (myFd < 0) {
      myProblem = std::strerror(errno);
      return;
    }
    struct stat info;
    // Checking the opened descriptor, not the path, means the file judged is the file read.
    if (fstat(myFd, &info) != 0) {
      myProblem = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
      myProblem = NOT_A_REGULAR_FILE;
    } else {
      mySize = static_cast<long long>(info.st_size);
    }
  }
  ~COpenFile() {
    if (myFd >= 0) close(myFd);
  }
  COpenFile(const COpenFile&) = delete;
  COpenFile& operator=(const COpenFile&) = delete;

  int Fd() const { return myFd; }
  long long Size() const { return mySize; }
  const std::string& Problem() const { return myProblem; }

 private:
  int myFd = -1;
  long long mySize = 0;
  std::string myProblem;
};

}  // namespace

std::string RegularFileProblem(const std::string& path) { return COpenFile(path).Problem(); }

std::string ReadRegularFile(const std::string& path, long long maxBytes, std::string& bytes) {
  COpenFile file(path);
  if (!file.Problem().empty()) return file.Problem();
  // A file already too large is refused before any byte is read.
  if (file.Size() > maxBytes)
    return "it is " + std::to_string(file.Size()) + " bytes, more than " + std::to_string(maxBytes);
  // The file may grow while it is read: one byte past the limit tells.
  std::string read;
  // One byte more than the size: a read of 0 then ends the loop, so a 10-byte file leaves got at
  // 10 in an 11-byte buffer.
  read.resize(static_cast<std::size_t>(file.Size()) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == read.size()) {
      if (static_cast<long long>(read.size()) > maxBytes)
        return "it is more than " + std::to_string(maxBytes) + " bytes";
      // Growth is capped at maxBytes + 1: with a limit of 100, a growing file takes the buffer
      // through 11, 22, 44, 88 and 101, and a full 101 is refused.
      read.resize(read.size() * 2 > static_cast<std::size_t>(maxBytes) + 1 ? static_cast<std::size_t>(maxBytes) + 1
                                                                           : read.size() * 2);
    }
    const ssize_t n = ::read(file.Fd(), &read[got], read.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  read.resize(got);
  bytes.swap(read);
  return "";
}

}  // namespace platform
}  // namespace vorn
