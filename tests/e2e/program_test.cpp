// Runs the built program in a scratch folder with a crafted "autoexec.txt"
// and checks its exit code and "log.txt".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tempdir.h"

using vorn::testing::CTempDir;
using vorn::testing::ReadFile;
using vorn::testing::ReadLines;
using vorn::testing::RunProgram;
using vorn::testing::WriteFile;

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The registered built-in tests, from the lines "Registered test: name".
std::vector<std::string> RegisteredTests(const std::vector<std::string>& lines) {
  // Lines are compared with the "( ) " prefix that each log line carries, and only from their
  // first character. The rest of a matching line is the name, and a log without such lines gives
  // an empty list.
  std::vector<std::string> names;
  const std::string marker = "( ) Registered test: ";
  for (const std::string& line : lines) {
    if (line.compare(0, marker.size(), marker) == 0) names.push_back(line.substr(marker.size()));
  }
  return names;
}

// With no autoexec.txt the program has nothing to run, so it must exit with status 0 within 20
// seconds, after writing only its start-up log.
TEST(ProgramTest, WithoutScriptEndsAtOnceAfterTheStartUpLog) {
  CTempDir dir;
  ASSERT_EQ(RunProgram(20), 0);
  std::vector<std::string> lines = ReadLines("log.txt");
  // At least six lines are needed before lines[2] and lines[5] are indexed, and the ASSERT stops
  // the test before any out-of-range access.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[2], "( ) Using Vorn version 0.23");
  // Right after the header: the registrations, in registration order.
  std::vector<std::string> names = RegisteredTests(lines);
  ASSERT_FALSE(names.empty());
  // The first registration must sit at index 5, the sixth line, directly after the header.
  EXPECT_EQ(lines[5], "( ) Registered test: " + names.front());
  EXPECT_EQ(names.front(), "CSingletonTest");
  // Keeping only these three names keeps their relative order, whatever other registrations fall
  // between them. The comparison below therefore checks that they were registered in this order.
  std::vector<std::string> mine;
  for (const std::string& n : names) {
    if (n == "CTimerTest" || n == "CProfilerTest" || n == "CFakeThreadTest") mine.push_back(n);
  }
  EXPECT_EQ(mine, (std::vector<std::string>{"CTimerTest", "CProfilerTest", "CFakeThreadTest"}));
  // The tester banner belongs to the unittest task, which this run never starts.
  EXPECT_FALSE(Has(ReadFile("log.txt"), "Vorn tester..."));
  EXPECT_EQ(ReadFile("stdout.txt"), "");
}

TEST(ProgramTest, UnittestWritesTheReportWithEveryTestOk) {
  CTempDir dir;
  WriteFile("autoexec.txt", "starttask( \"unittest\" )\n");
  ASSERT_EQ(RunProgram(60), 0);  // its Init fails, nothing runs: the loop ends
  std::string log = ReadFile("log.txt");
  std::vector<std::string> lines = ReadLines("log.txt");
  EXPECT_TRUE(Has(log, "( ) Vorn tester...\n( ) ------------------------------------------------------------------ \n"));
  // Every registered name must be reported as [OK], so a newly registered test is covered without
  // editing this list.
  for (const std::string& name : RegisteredTests(lines)) {
    EXPECT_TRUE(Has(log, "( )   " + name + " [OK]\n")) << name;
  }
  EXPECT_TRUE(Has(log, "( ) All tests OK\n"));
  EXPECT_FALSE(Has(log, "FAILED"));
}

// Task types match case-sensitively: "UnitTest" is refused and "unittest" runs. The final report
// proves that the two errors did not stop the script.
TEST(ProgramTest, UnknownTaskTypeIsLoggedAndTheScriptGoesOn) {
  CTempDir dir;
  WriteFile("autoexec.txt",
            "starttask( \"nosuch\" )\n"
            "starttask( \"UnitTest\" )\n"
            "starttask( \"unittest\" )\n");
  ASSERT_EQ(RunProgram(60), 0);
  std::string log = ReadFile("log.txt");
  EXPECT_TRUE(Has(log, "( ) [ERROR] Trying to start a task nosuch that doesn't exist.\n"));
  EXPECT_TRUE(Has(log, "( ) [ERROR] Trying to start a task UnitTest that doesn't exist.\n"));
  EXPECT_TRUE(Has(log, "( ) All tests OK\n"));
}

TEST(ProgramTest, QuitEndsTheMainLoopOfARunningTask) {
  CTempDir dir;
  // Without the quit line the event task would keep the loop running.
  WriteFile("autoexec.txt",
            "taskload( \"sdl\" )\n"
            "starttask( \"event\", \"Event\", 5 )\n"
            "quit\n");
  EXPECT_EQ(RunProgram(20), 0);
  EXPECT_FALSE(Has(ReadFile("log.txt"), "[ERROR]"));
}

TEST(ProgramTest, StoppingTheLastTaskEndsTheProgram) {
  CTempDir dir;
  WriteFile("autoexec.txt",
            "taskload( \"sdl\" )\n"
            "starttask( \"event\", \"ev\" )\n"
            "stoptask( \"ev\" )\n"
            "stoptask( \"Ev\" )\n");
  EXPECT_EQ(RunProgram(20), 0);
  // "Ev" differs from "ev" only in case, so the second stop is reported as unknown. The two
  // StopTask messages and the error are expected run together on one log line, exactly as the log
  // writes them.
  EXPECT_TRUE(Has(ReadFile("log.txt"),
                  "( ) CTaskFactory::StopTask() calledCTaskFactory::StopTask() called[ERROR] Trying "
                  "to stop a task Ev that doesn't exist.\n"));
}

// This script uses CRLF endings, a comment line, a blank line and a nested load of a CRLF file,
// and all of them must parse without an [ERROR].
TEST(ProgramTest, ScriptWithCarriageReturnsRunsLikeOneWithout) {
  CTempDir dir;
  WriteFile("more.txt", "starttask( \"unittest\", \"second\" )\r\n");
  WriteFile("autoexec.txt",
            "// start-up script\r\n"
            "taskload( \"sdl\" )\r\n"
            "starttask( \"event\" )\r\n"
            "starttask( \"unittest\" )\r\n"
            "load( \"more.txt\" )\r\n"
            "\r\n"
            "quit\r\n");
  ASSERT_EQ(RunProgram(60), 0);
  std::string log = ReadFile("log.txt");
  size_t first = log.find("( ) All tests OK\n");
  ASSERT_NE(first, std::string::npos);
  // Searching again from first + 1 finds a second report, which can only come from the unittest
  // task named "second" in more.txt.
  EXPECT_NE(log.find("( ) All tests OK\n", first + 1), std::string::npos);
  EXPECT_FALSE(Has(log, "[ERROR]"));
}

TEST(ProgramTest, LinesAddressedToAMissingTaskAreReported) {
  CTempDir dir;
  WriteFile("autoexec.txt", "Audio::PlayEffect( \"boom.wav\" );\n");
  ASSERT_EQ(RunProgram(20), 0);
  // A line addressed to a namespace that no task provides is logged, and the run still ends with
  // status 0.
  EXPECT_TRUE(Has(ReadFile("log.txt"), "( ) [ERROR] Sorry the namespace or task Audio doesn't exist.\n"));
}

// Keyboard and mouse start here without taskload. Their bind calls, a two-key chord with an extra
// argument and the cursor commands must each resolve, so no "doesn't exist" may appear.
TEST(ProgramTest, KeyboardAndMouseTasksStartFromTheScript) {
  CTempDir dir;
  WriteFile("autoexec.txt",
            "starttask( \"keyboard\", \"Keyboard\" )\n"
            "starttask( \"mouse\", \"Mouse\" )\n"
            "Keyboard::bind( \"escape\", \"quit\" )\n"
            "Keyboard::bind( \"left_ctrl q\", \"quit\", 1 )\n"
            "Mouse::CursorHide\n"
            "Mouse::CursorChangeTo( \"cursor_hand\" )\n"
            "quit\n");
  EXPECT_EQ(RunProgram(20), 0);
  const std::string log = ReadFile("log.txt");
  EXPECT_FALSE(Has(log, "doesn't exist")) << log;
  EXPECT_FALSE(Has(log, "[ERROR]")) << log;
}

}  // namespace
