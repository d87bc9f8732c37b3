#ifndef VORN_TESTS_CONSOLE_CONSOLEFIXTURE_H
#define VORN_TESTS_CONSOLE_CONSOLEFIXTURE_H

// Helpers for the console tests: a command that records how it was called,
// and a log listener that keeps the lines written while it exists.

#include <string>
#include <vector>

#include "vorn/console/cconsole.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {
namespace testing {

// Describes a parameter list as "n:12,s:x y,e:" (number, string, empty).
inline std::string DescribeParams(const CConsoleParams& params) {
  std::string text;
  for (int i = 0; i < params.GetParamCount(); ++i) {
    if (i > 0) text += ",";
    switch (params.GetType(i)) {
      case CConsoleParam::TYPE_STRING: text += "s:" + params.GetString(i); break;
      case CConsoleParam::TYPE_NUMBER: text += "n:" + params.GetString(i); break;
      default: text += "e:"; break;
    }
  }
  return text;
}

// Appends "name" (called without a parameter part) or "name(params)" to a
// shared call log and returns a fixed result.
class CRecordingCommand : public CConsoleCommandBinding {
 public:
  CRecordingCommand(const std::string& name, const std::string& result,
                    std::vector<std::string>* calls)
      : myName(name), myResult(result), myCalls(calls) {}

  std::string Execute(CConsoleParams& params) override {
    myCalls->push_back(myName + "(" + DescribeParams(params) + ")");
    return myResult;
  }
  std::string Execute() override {
    myCalls->push_back(myName);
    return myResult;
  }

 private:
  std::string myName;
  std::string myResult;
  std::vector<std::string>* myCalls;
};

// Collects the log lines (without their line end) written while it lives.
class CLogCapture : public ILogListener {
 public:
  CLogCapture() { GetLogger()->AddListener(this); }
  ~CLogCapture() override { GetLogger()->RemoveListener(this); }

  void Write(const std::string& line, int level) override {
    if (line.empty()) return;
    std::string text = line;
    if (text[text.size() - 1] == '\n') text.erase(text.size() - 1);
    lines.push_back(text);
    levels.push_back(level);
  }

  void Clear() {
    lines.clear();
    levels.clear();
  }

  bool Contains(const std::string& part) const {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines;
  std::vector<int> levels;
};

}  // namespace testing
}  // namespace vorn

#endif
