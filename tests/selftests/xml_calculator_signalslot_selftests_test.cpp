// The built-in tests of the XML, calculator and signal/slot modules:
// registered once each, in order, each running to the end with result 0,
// with and without the "temp/" folder they write into.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/tempdir.h"
#include "registeredtests.h"

namespace {

const std::vector<vorn::testing::CExpectedTest> TESTS = {
    {"CXmlTest", "vorn/utils/xml/tests/xml_tester.cpp"},
    {"CCalculatorTest", "vorn/utils/calculator/tests/ccalculator_test.cpp"},
    {"CInfixToPostfixTest", "vorn/utils/calculator/tests/cinfixtopostfix_test.cpp"},
    {"CPostfixTest", "vorn/utils/calculator/tests/cpostfix_test.cpp"},
    {"CPostfixAndInfixToPostfix", "vorn/utils/calculator/tests/cpostfix_test.cpp"},
    {"CPostfixSinCosinTest", "vorn/utils/calculator/tests/cpostfix_test.cpp"},
    {"CSSObjectTest", "vorn/utils/signalslot/tests/cssobject_test.cpp"},
    {"CSSObjectSerializeTest", "vorn/utils/signalslot/tests/cssobject_test.cpp"},
    {"SignalSlotTest", "vorn/utils/signalslot/tests/signalslot_test.cpp"},
};

TEST(XmlCalculatorSignalSlotSelfTests, RegisteredInOrderAndPass) {
  for (int withTemp = 0; withTemp < 2; ++withTemp) {
    vorn::testing::CTempDir dir;
    if (withTemp) {
      ASSERT_EQ(0, mkdir("temp", 0755));
    }
    vorn::testing::ExpectRegisteredInOrderAndPassing(TESTS);
    if (!withTemp) continue;
    EXPECT_EQ(
        "<Sprite integer=\"5\" >\n"
        "</Sprite>\n",
        vorn::testing::ReadFile("temp/test_xml.xml"));
    EXPECT_EQ(
        "<rootelement>\n"
        "  <Slot function=\"TestSlot\" target=\"test1\" >\n"
        "  </Slot>\n"
        "</rootelement>\n",
        vorn::testing::ReadFile("temp/signal_test.xml"));
  }
}

}  // namespace
