#ifndef VORN_TESTS_LAYERING_INCLUDESCAN_H
#define VORN_TESTS_LAYERING_INCLUDESCAN_H

// The #include lines of a source tree, read as text.

#include <string>
#include <vector>

namespace vorn {
namespace layering {

struct IncludeLine {
  std::string file;    // relative to the root, "vorn/gfx/csprite.cpp"
  int line;            // from 1
  std::string target;  // what stands between the quotes or brackets
  bool angled;         // <...> rather than "..."
};

// The include in one line of text; false when the line holds none.
bool ParseInclude(const std::string& text, std::string& target, bool& angled);

// Every .h and .cpp file below root/folder for each folder, sorted by path.
std::vector<std::string> SourceFiles(const std::string& root, const std::vector<std::string>& folders);

// The include lines of those files, in file and line order.
std::vector<IncludeLine> ReadIncludes(const std::string& root, const std::vector<std::string>& files);

}  // namespace layering
}  // namespace vorn

#endif
