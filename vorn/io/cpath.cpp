/*
 * Converts path texts to the normalised absolute form and back to relative form. Each CPath keeps
 * the text it was given, the working directory current at its construction, and the absolute path
 * computed then. Later SetWorkingDirectory calls leave existing paths unchanged. Relative results
 * come from comparing the components of two absolute texts.
 */
#include "vorn/io/cpath.h"

#include <vector>

#include "vorn/utils/string/string.h"

namespace vorn {

const char* const PATH_SEPARATOR = "/";
const char* const PATH_PARENT = "..";
const char* const PATH_CURRENT = ".";

namespace {

// Built on first use: paths are made during static start-up.
std::string& WorkingDirectoryText() {
  static std::string directory = PATH_SEPARATOR;
  return directory;
}

// The bounds are strict, so A, Z, a and z are not drives: "C:/x" is absolute, but "A:/x" is taken
// as relative.
bool IsDriveLetter(char c) { return (c > 'A' && c < 'Z') || (c > 'a' && c < 'z'); }

bool StartsWithDrive(const std::string& text) {
  return text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':';
}

// Drops the first component and the "/" after it.
void DropFirstComponent(std::string& text) {
  std::string::size_type slash = text.find('/');
  // Without a "/" the whole text was one component, and nothing remains.
  text = slash == std::string::npos ? std::string() : text.substr(slash + 1);
}

}  // namespace

bool IsValidPathComponent(const std::string& text) {
  if (text.empty()) return false;
  // Only a trimmed "." is rejected; ".." passes through to NormalisePath.
  return Trim(text) != PATH_CURRENT;
}

bool IsAbsolutePath(const std::string& path) {
  const std::string trimmed = Trim(path);
  if (trimmed.empty()) return false;
  return trimmed[0] == '/' || StartsWithDrive(trimmed);
}

std::string NormalisePath(const std::string& path) {
  std::vector<std::string> components;
  int depth = 0;
  // Empty pieces from a leading "/" or from "//" are skipped. For example, "/a/b/../c" yields [a,
  // c] and becomes "/a/c".
  for (const std::string& raw : Split(PATH_SEPARATOR, path)) {
    const std::string piece = Trim(raw);
    if (!IsValidPathComponent(piece)) continue;
    if (piece == PATH_PARENT) {
      // A ".." at the root pops nothing but still lowers depth, which only counts when no
      // component remains: "../a" gives "/a", while "a/../.." gives "/..".
      if (!components.empty()) components.pop_back();
      --depth;
    } else {
      components.push_back(piece);
      ++depth;
    }
  }

  std::string result;
  for (size_t i = 0; i < components.size(); ++i) {
    // A leading drive component gets no "/" before it, so "C:/x" stays "C:/x".
    if (i > 0 || !StartsWithDrive(components[i])) result += PATH_SEPARATOR;
    result += components[i];
  }
  if (result.empty()) {
    for (int step = depth; step < 0; ++step) result += std::string(PATH_SEPARATOR) + PATH_PARENT;
    if (result.empty()) result = PATH_SEPARATOR;
  }
  return result;
}

std::string ConvertBackslashes(const std::string& path) {
  std::string result = path;
  for (char& c : result) {
    if (c == PATH_BACKSLASH) c = '/';
  }
  return result;
}

std::string GetFirstPathComponent(const std::string& path) {
  return path.substr(0, path.find('/'));
}

std::string MakeRelativePath(const std::string& path, const std::string& base) {
  std::string rest = path;
  std::string baseRest = base;
  while (!rest.empty() && !baseRest.empty() &&
         GetFirstPathComponent(rest) == GetFirstPathComponent(baseRest)) {
    DropFirstComponent(rest);
    DropFirstComponent(baseRest);
  }

  int levels = 0;
  if (!baseRest.empty()) {
    levels = 1;
    // The components left in base are its slashes plus one.
    for (size_t i = 1; i < baseRest.size(); ++i) {
      if (baseRest[i] == '/') ++levels;
    }
  }
  std::string result;
  for (int i = 0; i < levels; ++i) result += "../";
  result += rest;
  // Equal paths leave nothing, so the result is ".".
  return result.empty() ? std::string(PATH_CURRENT) : result;
}

std::string MakeAbsolutePath(const std::string& path, const std::string& base) {
  const std::string converted = ConvertBackslashes(path);
  if (IsAbsolutePath(converted)) return NormalisePath(converted);
  // Joining with "/" and then normalising absorbs any doubled separators.
  return NormalisePath(base + PATH_SEPARATOR + converted);
}

void SetWorkingDirectory(const std::string& directory) {
  // Only backslashes are converted here; the text is not normalised.
  WorkingDirectoryText() = ConvertBackslashes(directory);
}

const std::string& GetWorkingDirectory() { return WorkingDirectoryText(); }

// myPath stays empty, and the absolute path is the normalised working directory.
CPath::CPath()
    : myWorkingDirectory(GetWorkingDirectory()),
      myAbsolutePath(MakeAbsolutePath(GetWorkingDirectory(), GetWorkingDirectory())) {}

CPath::CPath(const std::string& path)
    : myPath(path),
      myWorkingDirectory(GetWorkingDirectory()),
      myAbsolutePath(MakeAbsolutePath(path, GetWorkingDirectory())) {}

// A null pointer is taken as the empty text, which resolves to the working directory.
CPath::CPath(const char* path) : CPath(std::string(path ? path : "")) {}

CPath::CPath(const CPath& other)
    : myPath(other.myPath),
      myWorkingDirectory(other.myWorkingDirectory),
      myAbsolutePath(other.GetAbsolutePath()) {}

CPath& CPath::operator=(const CPath& other) {
  myPath = other.myPath;
  myWorkingDirectory = other.myWorkingDirectory;
  myAbsolutePath = other.myAbsolutePath;
  return *this;
}

CPath& CPath::operator+=(const CPath& other) {
  // The other path's original text is used, not its absolute path. The joined text already starts
  // with this absolute path, so the working directory passed in does not change the result: "/a"
  // += CPath("/b") gives "/a/b". myPath is not updated.
  myAbsolutePath = MakeAbsolutePath(myAbsolutePath + PATH_SEPARATOR + other.myPath,
                                    GetWorkingDirectory());
  return *this;
}

CPath CPath::operator+(const CPath& other) const {
  CPath result(*this);
  result += other;
  return result;
}

// Equality is judged by absolute path alone, so paths made in different working directories can
// still compare equal.
bool CPath::operator==(const CPath& other) const {
  return GetAbsolutePath() == other.GetAbsolutePath();
}

bool CPath::operator!=(const CPath& other) const { return !(*this == other); }

std::string CPath::GetRelativePath() const {
  // This uses the directory stored at construction, not the current one.
  return MakeRelativePath(myAbsolutePath, myWorkingDirectory);
}

std::string CPath::GetAbsolutePath() const { return myAbsolutePath; }

std::string CPath::GetRelativePathTo(const CPath& other) const {
  return MakeRelativePath(myAbsolutePath, other.GetAbsolutePath());
}

// Text operands become CPaths resolved against the current working directory.
bool operator==(const std::string& text, const CPath& path) { return CPath(text) == path; }
bool operator!=(const std::string& text, const CPath& path) { return CPath(text) != path; }
CPath operator+(const std::string& text, const CPath& path) { return CPath(text) + path; }
bool operator==(const char* text, const CPath& path) { return CPath(text) == path; }
bool operator!=(const char* text, const CPath& path) { return CPath(text) != path; }
CPath operator+(const char* text, const CPath& path) { return CPath(text) + path; }

}  // namespace vorn
