#ifndef VORN_TESTS_SUPPORT_LOGLINES_H
#define VORN_TESTS_SUPPORT_LOGLINES_H

// The log lines written while it exists, each with its level; a line keeps
// its "\n", empty ones (indentation changes) are left out.

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "vorn/utils/logger/clogger.h"

namespace vorn {
namespace testing {

class CLogLines : public ILogListener {
 public:
  // Stands for any level in the queries below.
  static constexpr int ANY_LEVEL = INT_MIN;

  CLogLines() { GetLogger()->AddListener(this); }
  ~CLogLines() override { GetLogger()->RemoveListener(this); }
  CLogLines(const CLogLines&) = delete;
  CLogLines& operator=(const CLogLines&) = delete;

  void Write(const std::string& line, int level) override {
    if (!line.empty()) lines.push_back(std::make_pair(line, level));
  }
  // Lines that are exactly the text (without the line end).
  int CountOf(const std::string& text, int level = ANY_LEVEL) const {
    int n = 0;
    for (const auto& l : lines) n += l.first == text + "\n" && AtLevel(l, level) ? 1 : 0;
    return n;
  }
  int CountAt(int level) const {
    int n = 0;
    for (const auto& l : lines) n += AtLevel(l, level) ? 1 : 0;
    return n;
  }
  // Whether some line contains the part.
  bool Has(const std::string& part, int level = ANY_LEVEL) const {
    for (const auto& l : lines)
      if (l.first.find(part) != std::string::npos && AtLevel(l, level)) return true;
    return false;
  }
  size_t Count() const { return lines.size(); }
  // The lines at the level or above, one after another.
  std::string TextFrom(int level) const {
    std::string text;
    for (const auto& l : lines)
      if (l.second >= level) text += l.first;
    return text;
  }

  std::vector<std::pair<std::string, int>> lines;

 private:
  static bool AtLevel(const std::pair<std::string, int>& line, int level) {
    return level == ANY_LEVEL || line.second == level;
  }
};

}  // namespace testing
}  // namespace vorn

#endif
