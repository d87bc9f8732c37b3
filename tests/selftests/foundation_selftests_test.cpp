// The built-in tests of the singletons, containers and smart pointer:
// registered once each, in order, and each runs to the end with result 0.

#include <gtest/gtest.h>

#include "registeredtests.h"

namespace {

TEST(FoundationSelfTests, RegisteredInOrderAndPass) {
  vorn::CTestRegistrar* registry = vorn::CTestRegistrar::GetSingletonPtr();
  ASSERT_GT(registry->GetTestCount(), 0u);
  EXPECT_EQ("CSingletonTest", registry->GetTestName(0));  // the first registration of all
  // Run twice: the "unittest" task may run them repeatedly.
  vorn::testing::ExpectRegisteredInOrderAndPassing(
      {
          {"CSingletonTest", "vorn/designpatterns/singleton/tests/csingleton_test.cpp"},
          {"CStaticSingletonTest", "vorn/designpatterns/singleton/tests/csingleton_test.cpp"},
          {"CArray2DTest", "vorn/utils/containers/array2d/tests/carray2d_test.cpp"},
          {"CMapHelperTest", "vorn/utils/containers/map/tests/cmaphelper_test.cpp"},
          {"CMapHelperSortedTest", "vorn/utils/containers/map/tests/cmaphelpersorted_test.cpp"},
          {"CAnyContainerTest", "vorn/utils/containers/anycontainer/tests/canycontainer_test.cpp"},
          {"CWeightedVectorTest", "vorn/utils/containers/weightedvector/tests/cweightedvectortest.cpp"},
          {"CSmartPtrTest", "vorn/utils/smartptr/tests/csmartptr_test.cpp"},
      },
      2);
}

}  // namespace
