#ifndef VORN_PLATFORM_REGULARFILE_H
#define VORN_PLATFORM_REGULARFILE_H

// Opening files that the engine reads whole, over POSIX, without waiting:
// a FIFO, a device or a folder is refused before anything is read from it
// (opening a FIFO for reading would wait for a writer for ever).

#include <string>

namespace vorn {
namespace platform {

// The reason given for a FIFO, a device or a folder.
extern const char* const NOT_A_REGULAR_FILE;  // "it is not a regular file"

// "" when path names a regular file that can be opened for reading; else
// why not ("No such file or directory", "Too many levels of symbolic
// links", NOT_A_REGULAR_FILE, ...).
std::string RegularFileProblem(const std::string& path);

// Reads the whole regular file into bytes; "" on success, else why not
// (as above, or that it is larger than maxBytes). bytes is left as it was
// unless the whole file was read.
std::string ReadRegularFile(const std::string& path, long long maxBytes, std::string& bytes);

}  // namespace platform
}  // namespace vorn

#endif
