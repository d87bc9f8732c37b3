// The built-in tests of the singletons, containers and smart pointer:
// registered once each, in order, and each runs to the end with result 0.

#include <string>

#include <gtest/gtest.h>

#include "vorn/utils/unittest/ctestregistrar.h"

namespace {

TEST(FoundationSelfTests, RegisteredInOrderAndPass) {
  const struct {
    const char* name;
    const char* file;
  } tests[] = {
      {"CSingletonTest", "vorn/designpatterns/singleton/tests/csingleton_test.cpp"},
      {"CStaticSingletonTest", "vorn/designpatterns/singleton/tests/csingleton_test.cpp"},
      {"CArray2DTest", "vorn/utils/containers/array2d/tests/carray2d_test.cpp"},
      {"CMapHelperTest", "vorn/utils/containers/map/tests/cmaphelper_test.cpp"},
      {"CMapHelperSortedTest", "vorn/utils/containers/map/tests/cmaphelpersorted_test.cpp"},
      {"CAnyContainerTest", "vorn/utils/containers/anycontainer/tests/canycontainer_test.cpp"},
      {"CWeightedVectorTest", "vorn/utils/containers/weightedvector/tests/cweightedvectortest.cpp"},
      {"CSmartPtrTest", "vorn/utils/smartptr/tests/csmartptr_test.cpp"},
  };
  vorn::CTestRegistrar* registry = vorn::CTestRegistrar::GetSingletonPtr();
  ASSERT_GT(registry->GetTestCount(), 0u);
  EXPECT_EQ("CSingletonTest", registry->GetTestName(0));  // the first registration of all
  int previous = -1;
  for (const auto& t : tests) {
    int found = -1;
    for (unsigned int i = 0; i < registry->GetTestCount(); ++i) {
      if (registry->GetTestName(i) != t.name) continue;
      EXPECT_EQ(-1, found) << t.name << " registered twice";
      found = static_cast<int>(i);
    }
    ASSERT_GE(found, 0) << t.name << " is not registered";
    EXPECT_GT(found, previous) << t.name << " out of order";
    previous = found;
    const std::string file = registry->GetTestFile(found);
    EXPECT_NE(std::string::npos, file.find(t.file)) << file;
    EXPECT_EQ(0, registry->RunTest(found)) << t.name;
    EXPECT_EQ(0, registry->RunTest(found)) << t.name << " run again";  // the task may run them repeatedly
  }
}

}  // namespace
