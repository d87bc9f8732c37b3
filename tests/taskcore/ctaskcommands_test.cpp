// The shared plumbing of task commands: a table of rows bound to one
// target, in a console of its own.

#include "vorn/taskcore/ctaskcommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/consolefixture.h"
#include "vorn/console/cconsole.h"
#include "vorn/taskcore/cappconsole.h"

namespace vorn {
namespace {

using testing::CLogCapture;
using testing::DescribeParams;

// What the handlers saw.
struct CTarget {
  std::vector<std::string> calls;
};

std::string Note(CTarget& target, const CConsoleParams& params, const CCommandUsage& usage) {
  target.calls.push_back(std::string(usage.GetName()) + "(" + DescribeParams(params) + ")");
  return "done";
}

// Takes only a number; anything else is misuse.
std::string NeedsNumber(CTarget& target, const CConsoleParams& params, const CCommandUsage& usage) {
  if (!params.IsNumber(0)) return usage.Misused();
  return Note(target, params, usage);
}

const CTaskCommandRow<CTarget> theRows[] = {
    {"Free", nullptr, &Note},
    {"Needs", "Needs( number ) needs a number", &NeedsNumber},
};

TEST(TaskCommands, RowsWithAndWithoutUsageTexts) {
  const struct {
    const char* line;
    const char* result;
    std::vector<std::string> calls;
  } cases[] = {
      {"Free", "done", {"Free()"}},  // no usage text: an empty list
      {"Free()", "done", {"Free()"}},
      {"free( 1, \"x\" )", "done", {"Free(n:1,s:x)"}},
      {"Needs( 2 )", "done", {"Needs(n:2)"}},
      {"Needs", "Needs( number ) needs a number", {}},  // the handler is not called
      {"Needs()", "Needs( number ) needs a number", {}},
      {"Needs( \"2\" )", "Needs( number ) needs a number", {}},
      {"Other", "Other", {}},  // no such command: the console's own answer
  };
  CTarget target;
  CTaskCommands commands(target, CTaskCommandTable<CTarget>(theRows, CCommandUsage::AS_RESULT));
  CLogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    target.calls.clear();
    EXPECT_EQ(c.result, commands.Execute(c.line));
    EXPECT_EQ(c.calls, target.calls);
  }
  EXPECT_TRUE(log.lines.empty()) << "usage as the result logs nothing";
  EXPECT_TRUE(ForwardTaskCommand(&commands, "Needs"));
  EXPECT_TRUE(ForwardTaskCommand(nullptr, "Needs")) << "a task without commands still takes lines";
}

TEST(TaskCommands, UsageAsResultOrAsALogLine) {
  const struct {
    CCommandUsage::Report report;
    const char* result;
    int level;  // of the one log line, or -1 for none
  } cases[] = {
      {CCommandUsage::AS_RESULT, "Needs( number ) needs a number", -1},
      {CCommandUsage::AS_ERROR_LINE, "", CLogger::LEVEL_ERROR},
      {CCommandUsage::AS_WARNING_LINE, "", CLogger::LEVEL_WARNING},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    CTarget target;
    CTaskCommands commands(target, CTaskCommandTable<CTarget>(theRows, c.report));
    for (const char* line : {"Needs", "Needs( \"x\" )"}) {
      CLogCapture log;
      EXPECT_EQ(c.result, commands.Execute(line)) << line;
      if (c.level < 0) {
        EXPECT_TRUE(log.lines.empty()) << line;
      } else {
        EXPECT_EQ(std::vector<std::string>{"Needs( number ) needs a number"}, log.lines) << line;
        EXPECT_EQ(std::vector<int>{c.level}, log.levels) << line;
      }
    }
  }
}

TEST(TaskCommands, TheConsoleIsATaskConsoleOrAPlainOne) {
  CTarget target;
  CTaskCommands routed(target, CTaskCommandTable<CTarget>(theRows, CCommandUsage::AS_RESULT));
  CTaskCommands plain(target, CTaskCommandTable<CTarget>(theRows, CCommandUsage::AS_RESULT, PLAIN_CONSOLE));
  EXPECT_NE(nullptr, dynamic_cast<CAppConsole*>(routed.GetConsole()));
  EXPECT_EQ(nullptr, dynamic_cast<CAppConsole*>(plain.GetConsole()));
  EXPECT_EQ(2u, routed.GetConsole()->GetCommands().size());

  CLogCapture log;
  // A "::" line goes on to a task from a task console, and stays in a plain one.
  EXPECT_EQ("No namespace named space\n", routed.Execute("nosuchtask::Free( 1 )"));
  EXPECT_TRUE(target.calls.empty());
  EXPECT_EQ("done", plain.Execute("nosuchtask::Free( 1 )"));
  EXPECT_EQ(std::vector<std::string>{"Free(n:1)"}, target.calls);
}

}  // namespace
}  // namespace vorn
