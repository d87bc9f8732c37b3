/*
 * Finds the include directives of a source tree as the preprocessor would see them. SourceFiles
 * lists the .h and .cpp files under the given folders, sorted. ReadIncludes reads each file in
 * binary mode, splits it with LogicalLines, keeps the lines ParseInclude accepts and, for quoted
 * names only, asks ResolveQuoted where the file would be found. LogicalLines first removes
 * backslash-newlines with Splice, which records the original line of every remaining character, so
 * a directive spread over continued lines or placed after a multi-line comment is reported at the
 * line where it begins.
 */
#include "layering/includescan.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorn {
namespace layering {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test comes first so the subtraction below it cannot wrap.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Only spaces and tabs count as blanks; returns text.size() when the rest of the text is blank.
std::string::size_type SkipBlanks(const std::string& text, std::string::size_type at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at;
}

// ASCII letters, digits and underscore only; used to tell an R that opens a raw string, or a quote
// that opens a literal, from one inside a word or number.
bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string TrimEnd(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// The source with every backslash-newline removed, and for each character
// left the line it stood on.
std::string Splice(const std::string& source, std::vector<int>& lineOf) {
  std::string out;
  int line = 1;
  for (std::string::size_type i = 0; i < source.size(); ++i) {
    if (source[i] == '\\' && i + 1 < source.size() && source[i + 1] == '\n') {
      ++i;
      ++line;
      continue;
    }
    if (source[i] == '\\' && i + 2 < source.size() && source[i + 1] == '\r' && source[i + 2] == '\n') {
      i += 2;
      ++line;
      continue;
    }
    out += source[i];
    lineOf.push_back(line);
    if (source[i] == '\n') ++line;
  }
  return out;
}

}  // namespace

// current.line is the line of the first character of the logical line being built; newlines inside
// a block comment or a raw string never reach the '\n' branch, so such a logical line spans
// several source lines.
std::vector<LogicalLine> LogicalLines(const std::string& source) {
  std::vector<int> lineOf;
  const std::string text = Splice(source, lineOf);
  std::vector<LogicalLine> lines;
  LogicalLine current{1, ""};
  auto endLine = [&](std::string::size_type next) {
    // Binary reading keeps the CR of a CR LF line end; it is dropped here so it never trails a
    // directive's name.
    if (!current.text.empty() && current.text.back() == '\r') current.text.pop_back();
    lines.push_back(current);
    current.text.clear();
    // The next logical line begins at the character after the newline; past the end there is none,
    // so it takes the line after the last character's line, or 1 for empty text.
    current.line = next < lineOf.size() ? lineOf[next] : (lineOf.empty() ? 1 : lineOf.back() + 1);
  };
  for (std::string::size_type i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\n') {
      endLine(++i);
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      // A line comment runs up to but not including its newline, which then ends the line; the
      // blank keeps the tokens on either side apart.
      current.text += ' ';
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::string::size_type close = text.find("*/", i + 2);
      // Lines inside a block comment are no lines of their own.
      i = close == std::string::npos ? text.size() : close + 2;
      current.text += ' ';
    } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
               (i == 0 || !IsWordCharacter(text[i - 1]))) {
      // A raw string: R"delimiter( ... )delimiter", lines and all.
      const std::string::size_type open = text.find('(', i + 2);
      // The delimiter is the text between R" and the first '('; with no '(' the delimiter is
      // empty, no close is searched for, and the literal runs to the end of the text.
      const std::string delimiter = open == std::string::npos ? "" : text.substr(i + 2, open - i - 2);
      const std::string::size_type close =
          open == std::string::npos ? std::string::npos : text.find(")" + delimiter + "\"", open + 1);
      // The literal ends after ')', the delimiter and the closing quote: for R"x( ... )x" that is
      // close plus 3. Its newlines are copied in, so an #include inside it sits mid-line and is
      // never parsed.
      const std::string::size_type end = close == std::string::npos ? text.size() : close + delimiter.size() + 2;
      current.text += text.substr(i, end - i);
      i = end;
    } else if (c == '"' || (c == '\'' && (i == 0 || !IsWordCharacter(text[i - 1])))) {
      // A literal to its closing mark on this line (a quote after a digit
      // separates digits: 1'000); an include's quoted name reads the same.
      std::string::size_type j = i + 1;
      while (j < text.size() && text[j] != c && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
      // The literal ends at its closing mark or, when unclosed, at the newline; a backslash skips
      // the following character, so \" does not close it.
      if (j < text.size() && text[j] == c) ++j;
      // A backslash as the last character steps j one past the end; the clamp keeps substr in
      // range.
      j = std::min(j, text.size());
      current.text += text.substr(i, j - i);
      i = j;
    } else {
      current.text += c;
      ++i;
    }
  }
  // Text after the last newline still forms a line; an empty trailing piece does not.
  if (!current.text.empty()) endLine(text.size());
  return lines;
}

// The directive word is read whole, so #included and #define fail, and blanks may stand on either
// side of '#'. An opening " or < with its closing mark gives a QUOTED or ANGLED name; anything
// else, an unclosed name included, is COMPUTED with the rest of the line minus trailing blanks, so
// #include "unterminated gives the target "unterminated.
bool ParseInclude(const std::string& text, std::string& target, IncludeForm& form) {
  std::string::size_type at = SkipBlanks(text, 0);
  if (at >= text.size() || text[at] != '#') return false;
  at = SkipBlanks(text, at + 1);
  std::string::size_type end = at;
  while (end < text.size() && IsWordCharacter(text[end])) ++end;
  const std::string directive = text.substr(at, end - at);
  if (directive != "include" && directive != "include_next" && directive != "import") return false;
  at = SkipBlanks(text, end);
  if (at < text.size() && (text[at] == '"' || text[at] == '<')) {
    const char close = text[at] == '"' ? '"' : '>';
    const std::string::size_type last = text.find(close, at + 1);
    if (last != std::string::npos) {
      target = text.substr(at + 1, last - at - 1);
      form = close == '>' ? IncludeForm::ANGLED : IncludeForm::QUOTED;
      return true;
    }
  }
  target = TrimEnd(text.substr(at));
  form = IncludeForm::COMPUTED;
  return true;
}

std::string ResolveQuoted(const std::string& root, const std::string& file, const std::string& target,
                          bool& besideFile) {
  namespace fs = std::filesystem;
  const fs::path fromRoot = fs::path(target).lexically_normal();
  const fs::path beside = (fs::path(file).parent_path() / target).lexically_normal();
  // The error_code overloads make a failed check read as false instead of throwing.
  std::error_code error;
  besideFile = beside != fromRoot && fs::is_regular_file(fs::path(root) / beside, error);
  if (besideFile) return beside.generic_string();
  return fs::is_regular_file(fs::path(root) / fromRoot, error) ? fromRoot.generic_string() : std::string();
}

std::vector<std::string> SourceFiles(const std::string& root, const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    // The recursive iterator is built without an error_code, so a missing folder throws
    // std::filesystem::filesystem_error.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(root) / folder)) {
      if (!entry.is_regular_file()) continue;
      std::string path = fs::relative(entry.path(), root).generic_string();
      if (EndsWith(path, ".h") || EndsWith(path, ".cpp")) files.push_back(path);
    }
  }
  // Sorting fixes the file order of ReadIncludes' reports, whatever order the directory listing
  // gives.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<IncludeLine> ReadIncludes(const std::string& root, const std::vector<std::string>& files) {
  std::vector<IncludeLine> includes;
  for (const std::string& file : files) {
    std::ifstream in(root + "/" + file, std::ios::binary);
    std::ostringstream source;
    source << in.rdbuf();
    for (const LogicalLine& logical : LogicalLines(source.str())) {
      // QUOTED is a placeholder that ParseInclude overwrites; only quoted names are resolved, so
      // angled and computed ones keep an empty resolved and a false besideFile.
      IncludeLine include(file, logical.line, "", IncludeForm::QUOTED);
      if (!ParseInclude(logical.text, include.target, include.form)) continue;
      if (include.form == IncludeForm::QUOTED) {
        include.resolved = ResolveQuoted(root, file, include.target, include.besideFile);
      }
      includes.push_back(include);
    }
  }
  return includes;
}

}  // namespace layering
}  // namespace vorn
