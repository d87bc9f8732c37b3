#include "layering/includescan.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vorn {
namespace layering {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string::size_type SkipBlanks(const std::string& text, std::string::size_type at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at;
}

}  // namespace

bool ParseInclude(const std::string& text, std::string& target, bool& angled) {
  std::string::size_type at = SkipBlanks(text, 0);
  if (at >= text.size() || text[at] != '#') return false;
  at = SkipBlanks(text, at + 1);
  if (text.compare(at, 7, "include") != 0) return false;
  at = SkipBlanks(text, at + 7);
  if (at >= text.size() || (text[at] != '"' && text[at] != '<')) return false;
  const char close = text[at] == '"' ? '"' : '>';
  std::string::size_type end = text.find(close, at + 1);
  if (end == std::string::npos) return false;
  target = text.substr(at + 1, end - at - 1);
  angled = close == '>';
  return true;
}

std::vector<std::string> SourceFiles(const std::string& root, const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(root) / folder)) {
      if (!entry.is_regular_file()) continue;
      std::string path = fs::relative(entry.path(), root).generic_string();
      if (EndsWith(path, ".h") || EndsWith(path, ".cpp")) files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<IncludeLine> ReadIncludes(const std::string& root, const std::vector<std::string>& files) {
  std::vector<IncludeLine> includes;
  for (const std::string& file : files) {
    std::ifstream in(root + "/" + file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      IncludeLine include{file, number, "", false};
      if (ParseInclude(text, include.target, include.angled)) includes.push_back(include);
    }
  }
  return includes;
}

}  // namespace layering
}  // namespace vorn
