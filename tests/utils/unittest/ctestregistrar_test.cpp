/*
 * Tests the process-wide test registry. Each CTestRegistrar built from a function, a name and a
 * file adds an entry and logs the name. RunAllTests runs every entry and reports through the
 * logger. A recording listener stores each non-empty log line as "level:text", so whole reports
 * can be compared.
 */
#include "vorn/utils/unittest/ctestregistrar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/utils/logger/clogger.h"

namespace vorn {
namespace {

class CRecordingListener : public ILogListener {
 public:
  void Write(const std::string& line, int level) override {
    // Empty writes are dropped, so only lines with text are compared.
    if (!line.empty()) lines.push_back(std::to_string(level) + ":" + line);
  }
  std::vector<std::string> lines;
};

int Passes() { return 0; }
int FailsNegative() { return -1; }
int calls = 0;
// The comma operator counts the call and then returns 0, which the registry treats as a pass.
int Counts() { return ++calls, 0; }

// The rule line the report prints before and after the per-test results.
const std::string kSeparator = std::string(66, '-') + " \n";

// The registry is process-wide; each test starts from an empty one.
class RegistryTest : public ::testing::Test {
 protected:
  // Delete runs in both SetUp and TearDown to clear registrations left by other tests. The
  // listener is removed before myLog is destroyed.
  void SetUp() override {
    CTestRegistrar::Delete();
    GetLogger()->AddListener(&myLog);
  }
  void TearDown() override {
    GetLogger()->RemoveListener(&myLog);
    CTestRegistrar::Delete();
  }
  CRecordingListener myLog;
};

TEST_F(RegistryTest, RegistrationKeepsOrderAndLogsEachName) {
  CTestRegistrar a(&Passes, "Alpha", "/src/a.cpp");
  CTestRegistrar b(&Counts, "Beta", "/src/b.cpp");
  // A repeated name becomes a third entry rather than being merged.
  CTestRegistrar again(&Passes, "Alpha", "/src/c.cpp");
  CTestRegistrar* registry = CTestRegistrar::GetSingletonPtr();
  ASSERT_EQ(registry->GetTestCount(), 3u);
  EXPECT_EQ(registry->GetTestName(0), "Alpha");
  EXPECT_EQ(registry->GetTestName(1), "Beta");
  EXPECT_EQ(registry->GetTestFile(2), "/src/c.cpp");
  calls = 0;
  // RunTest returns the registered function's result and calls it once.
  EXPECT_EQ(registry->RunTest(1), 0);
  EXPECT_EQ(calls, 1);
  std::vector<std::string> expected = {"1:Registered test: Alpha\n", "1:Registered test: Beta\n",
                                       "1:Registered test: Alpha\n"};
  EXPECT_EQ(myLog.lines, expected);
}

TEST_F(RegistryTest, EmptyRunReportsAllOk) {
  RunAllTests();
  std::vector<std::string> expected = {"1:Vorn tester...\n", "1:" + kSeparator, "1:" + kSeparator,
                                       "1:All tests OK\n", "1:\n"};
  EXPECT_EQ(myLog.lines, expected);
}

TEST_F(RegistryTest, FailureReportLinesAndOverallVerdict) {
  CTestRegistrar a(&Passes, "Good", "/src/good.cpp");
  CTestRegistrar b(&FailsNegative, "Bad", "/src/bad.cpp");
  myLog.lines.clear();
  RunAllTests();
  // The failing test, which returns -1, logs its name, file and assert lines at level 3 and turns
  // the verdict into the failure line. The passing one logs "[OK]" at level 1.
  std::vector<std::string> expected = {
      "1:Vorn tester...\n",
      "1:" + kSeparator,
      "1:Good [OK]\n",
      "3:Bad FAILED!\n",
      "3: in the file /src/bad.cpp.\n",
      "1:\n",
      "3: on the following test assert: \n",
      "3:\n",
      "1:" + kSeparator,
      "3:Some of the tests failed miserably\n",
      "1:\n"};
  EXPECT_EQ(myLog.lines, expected);
}

}  // namespace
}  // namespace vorn
