// The built-in tests of the string, colour and random modules: registered
// once each, in order, and each runs to the end with result 0.

#include <gtest/gtest.h>

#include "registeredtests.h"

namespace {

TEST(UtilsSelfTests, RegisteredInOrderAndPass) {
  vorn::testing::ExpectRegisteredInOrderAndPassing({
      {"StringTest", "vorn/utils/string/tests/string_test.cpp"},
      {"CColorTest", "vorn/utils/color/tests/ccolor_test.cpp"},
      {"RandomTest", "vorn/utils/random/tests/random_test.cpp"},
  });
}

}  // namespace
