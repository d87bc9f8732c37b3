#include "vorn/console/cconsolebudget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/consolefixture.h"
#include "support/tempdir.h"
#include "vorn/console/cconsole.h"

namespace vorn {
namespace {

using testing::CLogCapture;
using testing::CRecordingCommand;

// Runs the file named by its parameter, as "load" does.
class CRunCommand : public CConsoleCommandBinding {
 public:
  explicit CRunCommand(CConsole* console) : myConsole(console) {}
  std::string Execute(CConsoleParams& params) override {
    return myConsole->ExecuteFile(params.GetString(0));
  }
  std::string Execute() override { return ""; }

 private:
  CConsole* myConsole;
};

class ConsoleBudgetTest : public ::testing::Test {
 protected:
  ConsoleBudgetTest() : f("f", "F", &calls), run(&console) {
    console.AddCommand("f", &f);
    console.AddCommand("run", &run);
  }

  // "f;f;...;f", the given number of statements.
  static std::string Statements(int count) {
    std::string line = "f";
    for (int i = 1; i < count; ++i) line += ";f";
    return line;
  }

  std::vector<std::string> calls;
  CRecordingCommand f;
  CRunCommand run;
  CConsole console;
};

TEST_F(ConsoleBudgetTest, EachCutIsReportedWithItsOwnLine) {
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "f(";
  deep += std::string(300, ')');
  struct Case {
    const char* what;
    std::string line;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"nesting", deep,
       "CConsole::Execute - lines nested more than 256 deep, the inner ones are not executed"},
      {"executions", Statements(10005),
       "CConsole::Execute - a line ran more than 10000 commands, the rest are not executed"},
      {"files", "run( \"self.txt\" )",
       "CConsole::ExecuteFile - files nested more than 32 deep, not executing \"self.txt\""},
  };
  testing::CTempDir dir;
  testing::WriteFile("self.txt", "run( \"self.txt\" )\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLogCapture log;
    console.Execute(c.line);
    EXPECT_EQ(log.lines, std::vector<std::string>{c.warning});
    EXPECT_EQ(log.levels, std::vector<int>{CLogger::LEVEL_WARNING});
  }
}

TEST_F(ConsoleBudgetTest, LinesRunInsideOneOutermostLineShareItsBudget) {
  CLogCapture log;
  {
    CConsoleBudget::CLine press;
    ASSERT_TRUE(press.IsAllowed());
    console.Execute(Statements(6000));
    console.Execute(Statements(6000));
  }
  // The guard, the two lines and their statements: 10000 executions in all.
  EXPECT_EQ(9997u, calls.size());
  EXPECT_EQ(1u, log.lines.size());

  // Once it ends, the next line has a whole budget.
  calls.clear();
  console.Execute(Statements(6000));
  EXPECT_EQ(6000u, calls.size());
  EXPECT_EQ(1u, log.lines.size());
}

// A loaded file's lines each have a budget of their own; after it, the line
// that loaded it goes on with what its own budget had left: a heavy last
// line of the file does not cut it short, and a light file does not give a
// runaway line a fresh budget.
TEST_F(ConsoleBudgetTest, AfterALoadedFileTheCallerKeepsWhatItsBudgetHadLeft) {
  testing::CTempDir dir;
  testing::WriteFile("heavy.txt", Statements(9990) + "\n");
  testing::WriteFile("light.txt", "f\n");
  const std::string cut = "CConsole::Execute - a line ran more than 10000 commands, the rest are not executed";
  struct Case {
    const char* what;
    std::string line;
    size_t calls;
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases = {
      // The line, run, then the file's 9991 executions of its own; then 100
      // more of the caller's, which has used 2.
      {"heavy file", "run( \"heavy.txt\" );" + Statements(100), 9990 + 100, {}},
      // 5002 used before the file; of the 6000 after it, 4998 fit.
      {"light file", Statements(5000) + ";run( \"light.txt\" );" + Statements(6000), 5000 + 1 + 4998, {cut}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    CLogCapture log;
    console.Execute(c.line);
    EXPECT_EQ(c.calls, calls.size());
    EXPECT_EQ(c.warnings, log.lines);
  }
}

}  // namespace
}  // namespace vorn
