// The built-in tests of the string, colour and random modules: registered
// once each, in order, and each runs to the end with result 0.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vorn/utils/unittest/ctestregistrar.h"

namespace {

int IndexOf(const std::string& name) {
  vorn::CTestRegistrar* registry = vorn::CTestRegistrar::GetSingletonPtr();
  int found = -1;
  for (unsigned int i = 0; i < registry->GetTestCount(); ++i) {
    if (registry->GetTestName(i) == name) {
      EXPECT_EQ(-1, found) << name << " registered twice";
      found = static_cast<int>(i);
    }
  }
  return found;
}

TEST(UtilsSelfTests, RegisteredInOrderAndPass) {
  const char* names[] = {"StringTest", "CColorTest", "RandomTest"};
  const char* files[] = {"vorn/utils/string/tests/string_test.cpp",
                         "vorn/utils/color/tests/ccolor_test.cpp",
                         "vorn/utils/random/tests/random_test.cpp"};
  vorn::CTestRegistrar* registry = vorn::CTestRegistrar::GetSingletonPtr();
  int previous = -1;
  for (int k = 0; k < 3; ++k) {
    int i = IndexOf(names[k]);
    ASSERT_GE(i, 0) << names[k] << " is not registered";
    EXPECT_GT(i, previous) << names[k] << " out of order";
    previous = i;
    const std::string file = registry->GetTestFile(i);
    EXPECT_NE(std::string::npos, file.find(files[k])) << file;
    EXPECT_EQ(0, registry->RunTest(i)) << names[k];
  }
}

}  // namespace
