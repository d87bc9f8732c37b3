#ifndef VORN_TESTS_SELFTESTS_REGISTEREDTESTS_H
#define VORN_TESTS_SELFTESTS_REGISTEREDTESTS_H

// Checks on the built-in tests as the registry holds them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace testing {

struct CExpectedTest {
  const char* name;
  const char* file;  // path of the source below the repository root
};

// Index of the test registered under `name`, or -1; a second registration
// under the same name is a failure.
inline int FindRegisteredTest(const std::string& name) {
  CTestRegistrar* registry = CTestRegistrar::GetSingletonPtr();
  int found = -1;
  for (unsigned int i = 0; i < registry->GetTestCount(); ++i) {
    if (registry->GetTestName(i) != name) continue;
    EXPECT_EQ(-1, found) << name << " registered twice";
    found = static_cast<int>(i);
  }
  return found;
}

// The tests are registered once each, in this order, from their files, and
// each returns 0 on every one of `runs` runs.
inline void ExpectRegisteredInOrderAndPassing(const std::vector<CExpectedTest>& tests, int runs = 1) {
  CTestRegistrar* registry = CTestRegistrar::GetSingletonPtr();
  int previous = -1;
  for (const CExpectedTest& t : tests) {
    int i = FindRegisteredTest(t.name);
    ASSERT_GE(i, 0) << t.name << " is not registered";
    EXPECT_GT(i, previous) << t.name << " out of order";
    previous = i;
    const std::string file = registry->GetTestFile(i);
    EXPECT_NE(std::string::npos, file.find(t.file)) << file;
    for (int run = 0; run < runs; ++run) EXPECT_EQ(0, registry->RunTest(i)) << t.name << " run " << run;
  }
}

}  // namespace testing
}  // namespace vorn

#endif
