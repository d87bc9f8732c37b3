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

}  // namespace
}  // namespace vorn
