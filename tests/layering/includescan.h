#ifndef VORN_TESTS_LAYERING_INCLUDESCAN_H
#define VORN_TESTS_LAYERING_INCLUDESCAN_H

// The #include lines of a source tree, read as the preprocessor reads them:
// continued lines joined, comments dropped, "#include", "#include_next" and
// "#import" in every spelling, quoted names looked up beside the including
// file first.

#include <string>
#include <vector>

namespace vorn {
namespace layering {

enum class IncludeForm {
  QUOTED,   // "..."
  ANGLED,   // <...>
  COMPUTED  // a macro or anything else: what it names is known only to the compiler
};

struct IncludeLine {
  IncludeLine(const std::string& inFile, int atLine, const std::string& name, IncludeForm written)
      : file(inFile), line(atLine), target(name), form(written) {}

  std::string file;    // relative to the root, "vorn/gfx/csprite.cpp"
  int line;            // where the directive begins, from 1
  std::string target;  // what stands between the quotes or brackets (a computed one: the rest of the line)
  IncludeForm form;
  // A quoted name found beside the including file rather than from the root
  // (a relative include), and the file a quoted name opens, from the root
  // ("" when it is none of the checkout's, as a system header is not).
  bool besideFile = false;
  std::string resolved;
};

// The include in one logical line (continuations joined, comments gone);
// false when the line holds none.
bool ParseInclude(const std::string& text, std::string& target, IncludeForm& form);

// A file's text as its logical lines, each with the number of the line it
// begins on: continued lines joined, comments replaced by a blank, string
// and character literals kept (a comment marker inside one is no comment).
struct LogicalLine {
  int line;
  std::string text;
};
std::vector<LogicalLine> LogicalLines(const std::string& source);

// Every .h and .cpp file below root/folder for each folder, sorted by path.
std::vector<std::string> SourceFiles(const std::string& root, const std::vector<std::string>& folders);

// The include lines of those files, in file and line order.
std::vector<IncludeLine> ReadIncludes(const std::string& root, const std::vector<std::string>& files);

// Where the compiler finds a quoted name written in `file`: beside it, if
// such a file exists there (besideFile), otherwise from the root; "" when
// neither holds it. Relative to the root, with "." and ".." resolved.
std::string ResolveQuoted(const std::string& root, const std::string& file, const std::string& target,
                          bool& besideFile);

}  // namespace layering
}  // namespace vorn

#endif
