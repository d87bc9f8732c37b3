#ifndef VORN_IO_CPATH_H
#define VORN_IO_CPATH_H

#include <string>

namespace vorn {

// Path texts in one absolute, normalised form: "/" separators, no empty, "."
// or ".." components, starting with "/" or with a drive ("C:"); the root
// alone is "/".

extern const char* const PATH_SEPARATOR;  // "/"
extern const char* const PATH_PARENT;     // ".."
extern const char* const PATH_CURRENT;    // "."
const char PATH_BACKSLASH = '\\';

// False for the empty text and for "." (blanks around it aside).
bool IsValidPathComponent(const std::string& text);
// After trimming: starts with "/", or with a drive letter B-Y / b-y and ":".
bool IsAbsolutePath(const std::string& path);
// Joins the components that remain after "." and ".." are applied; ".."
// beyond the root is kept only while nothing follows it ("/.." for "..").
std::string NormalisePath(const std::string& path);
std::string ConvertBackslashes(const std::string& path);
// The text before the first "/" (empty for a path starting with "/").
std::string GetFirstPathComponent(const std::string& path);
// The path as seen from base: shared leading components dropped, one "../"
// per component left in base; "." for the base itself.
std::string MakeRelativePath(const std::string& path, const std::string& base);
// The normalised path, taken relative to base unless it is absolute.
std::string MakeAbsolutePath(const std::string& path, const std::string& base);

// The directory relative paths are taken against when they are made; "/"
// until the file system sets it at start-up.
void SetWorkingDirectory(const std::string& directory);
const std::string& GetWorkingDirectory();

class CPath {
 public:
  // The working directory itself.
  CPath();
  CPath(const std::string& path);
  CPath(const char* path);
  CPath(const CPath& other);
  CPath& operator=(const CPath& other);
  virtual ~CPath() {}

  // Appends the other path's own text (also an absolute one) to this
  // absolute path.
  virtual CPath& operator+=(const CPath& other);
  virtual CPath operator+(const CPath& other) const;
  virtual bool operator==(const CPath& other) const;
  virtual bool operator!=(const CPath& other) const;
  // Relative to the working directory the path was made in.
  virtual std::string GetRelativePath() const;
  virtual std::string GetAbsolutePath() const;
  virtual std::string GetRelativePathTo(const CPath& other) const;

 protected:
  std::string myPath;
  std::string myWorkingDirectory;
  std::string myAbsolutePath;
};

bool operator==(const std::string& text, const CPath& path);
bool operator!=(const std::string& text, const CPath& path);
CPath operator+(const std::string& text, const CPath& path);
bool operator==(const char* text, const CPath& path);
bool operator!=(const char* text, const CPath& path);
CPath operator+(const char* text, const CPath& path);

}  // namespace vorn

#endif
