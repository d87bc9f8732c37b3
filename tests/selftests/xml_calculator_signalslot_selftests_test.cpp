// The built-in tests of the XML, calculator and signal/slot modules:
// registered once each, in order, each running to the end with result 0,
// with and without the "temp/" folder they write into.

#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/tempdir.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace {

const char* const NAMES[] = {"CXmlTest",         "CCalculatorTest",         "CInfixToPostfixTest",
                             "CPostfixTest",     "CPostfixAndInfixToPostfix", "CPostfixSinCosinTest",
                             "CSSObjectTest",    "CSSObjectSerializeTest",    "SignalSlotTest"};
const char* const FILES[] = {"vorn/utils/xml/tests/xml_tester.cpp",
                             "vorn/utils/calculator/tests/ccalculator_test.cpp",
                             "vorn/utils/calculator/tests/cinfixtopostfix_test.cpp",
                             "vorn/utils/calculator/tests/cpostfix_test.cpp",
                             "vorn/utils/calculator/tests/cpostfix_test.cpp",
                             "vorn/utils/calculator/tests/cpostfix_test.cpp",
                             "vorn/utils/signalslot/tests/cssobject_test.cpp",
                             "vorn/utils/signalslot/tests/cssobject_test.cpp",
                             "vorn/utils/signalslot/tests/signalslot_test.cpp"};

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

TEST(XmlCalculatorSignalSlotSelfTests, RegisteredInOrderAndPass) {
  vorn::CTestRegistrar* registry = vorn::CTestRegistrar::GetSingletonPtr();
  for (int withTemp = 0; withTemp < 2; ++withTemp) {
    vorn::testing::CTempDir dir;
    if (withTemp) {
      ASSERT_EQ(0, mkdir("temp", 0755));
    }
    int previous = -1;
    for (int k = 0; k < 9; ++k) {
      int i = IndexOf(NAMES[k]);
      ASSERT_GE(i, 0) << NAMES[k] << " is not registered";
      EXPECT_GT(i, previous) << NAMES[k] << " out of order";
      previous = i;
      EXPECT_NE(std::string::npos, registry->GetTestFile(i).find(FILES[k]));
      EXPECT_EQ(0, registry->RunTest(i)) << NAMES[k];
    }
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
