// The README's developer console section works as written: its lines added
// to the shipped start-up script, and the lines it suggests, run in the real
// game without a warning or an error.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "support/tempdir.h"

namespace {

using vorn::testing::CTempDir;
using vorn::testing::ReadFile;
using vorn::testing::ReadLines;
using vorn::testing::RunProgram;
using vorn::testing::WriteFile;

// The indented lines of the first block after the heading.
std::vector<std::string> ConsoleBlock(const std::string& readme) {
  std::vector<std::string> block;
  std::ifstream in(readme);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (line == "## The developer console") inSection = true;
    if (!inSection) continue;
    if (line.compare(0, 4, "    ") == 0) {
      block.push_back(line.substr(4));
    } else if (!block.empty()) {
      break;
    }
  }
  return block;
}

// The lines the section suggests: words in backquotes that hold "(" or "::".
std::vector<std::string> SuggestedLines(const std::string& readme) {
  const std::string text = ReadFile(readme);
  const std::string::size_type start = text.find("## The developer console");
  const std::string::size_type end = text.find("\n## ", start + 1);
  const std::string section = text.substr(start, end - start);
  std::vector<std::string> lines;
  for (std::string::size_type open = section.find('`'); open != std::string::npos;) {
    const std::string::size_type close = section.find('`', open + 1);
    if (close == std::string::npos) break;
    const std::string quoted = section.substr(open + 1, close - open - 1);
    const bool line = !quoted.empty() && std::isalpha(static_cast<unsigned char>(quoted[0])) &&
                      (quoted.find("::") != std::string::npos || quoted.find('(') != std::string::npos);
    if (line) lines.push_back(quoted);
    open = section.find('`', close + 1);
  }
  return lines;
}

TEST(ReadmeConsole, TheSectionsLinesRunInTheGameWithoutAWarning) {
  const std::string readme = std::string(VORN_SOURCE_DIR) + "/README.md";
  const std::vector<std::string> block = ConsoleBlock(readme);
  ASSERT_EQ(4u, block.size());
  EXPECT_EQ("keyboard::bind( \"f1\", \"debug::ToggleConsole\" )", block.back());
  const std::vector<std::string> suggested = SuggestedLines(readme);
  ASSERT_GE(suggested.size(), 5u);

  CTempDir dir;
  ASSERT_EQ(0, symlink((std::string(VORN_SOURCE_DIR) + "/data").c_str(), "data"));
  std::string script = ReadFile(std::string(VORN_SOURCE_DIR) + "/autoexec.txt");
  for (const std::string& line : block) script += line + "\n";
  // What F1 would do, then the suggestions; the quit ends the run.
  script += "debug::ToggleConsole\n";
  for (const std::string& line : suggested) script += line + "\n";
  script += "quit\n";
  WriteFile("autoexec.txt", script);
  ASSERT_EQ(0, RunProgram(60)) << ReadFile("stderr.txt");
  for (const std::string& line : ReadLines("log.txt")) {
    EXPECT_NE("(!) ", line.substr(0, 4)) << line;
    EXPECT_NE("<!> ", line.substr(0, 4)) << line;
  }
  std::vector<std::string> recording = ReadLines("mouse.rec");
  EXPECT_FALSE(recording.empty()) << "the recording began";
}

}  // namespace
