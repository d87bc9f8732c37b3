#ifndef VORN_TESTS_SUPPORT_LOGLINES_H
#define VORN_TESTS_SUPPORT_LOGLINES_H

// The log lines written while it exists, each with its level; a line keeps
// its "\n".

#include <string>
#include <utility>
#include <vector>

#include "vorn/utils/logger/clogger.h"

namespace vorn {
namespace testing {

class CLogLines : public ILogListener {
 public:
  CLogLines() { GetLogger()->AddListener(this); }
  ~CLogLines() override { GetLogger()->RemoveListener(this); }
  CLogLines(const CLogLines&) = delete;
  CLogLines& operator=(const CLogLines&) = delete;

  void Write(const std::string& line, int level) override {
    if (!line.empty()) lines.push_back(std::make_pair(line, level));
  }
  // Lines that are exactly the text (without the line end), at the level
  // unless it is -1.
  int CountOf(const std::string& text, int level = -1) const {
    int n = 0;
    for (const auto& l : lines) n += l.first == text + "\n" && (level < 0 || l.second == level) ? 1 : 0;
    return n;
  }
  int CountAt(int level) const {
    int n = 0;
    for (const auto& l : lines) n += l.second == level ? 1 : 0;
    return n;
  }
  // Whether some line contains the part.
  bool Has(const std::string& part) const {
    for (const auto& l : lines)
      if (l.first.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::pair<std::string, int>> lines;
};

}  // namespace testing
}  // namespace vorn

#endif
