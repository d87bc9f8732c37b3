// Every built-in test in the registry stands once, at its place in the one
// registration order of the whole engine.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vorn/utils/unittest/ctestregistrar.h"

namespace {

// The one registration order of the whole engine: a registry may hold any subset of these names,
// but only in this sequence and each at most once.
const std::vector<std::string> ORDER = {
    "CSingletonTest",   "CStaticSingletonTest",   "StringTest",          "CArray2DTest",
    "CMapHelperTest",   "CMapHelperSortedTest",   "CAnyContainerTest",   "CWeightedVectorTest",
    "CTimerTest",       "CColorTest",             "CProfilerTest",       "CXmlTest",
    "CSmartPtrTest",    "CCalculatorTest",        "CInfixToPostfixTest", "CPostfixTest",
    "CPostfixAndInfixToPostfix", "CPostfixSinCosinTest", "CSSObjectTest", "CSSObjectSerializeTest",
    "SignalSlotTest",   "RandomTest",             "CFakeThreadTest",     "CTextSpriteTest",
    "CTextureManagerTest", "CWidgetTest",         "CFileNameTest",       "CFileSystemTest",
    "CFileSystemBasicImplTest", "CInputStreamTest", "CPathTest"};

TEST(SelfTestRegistration, FollowsTheEngineOrderWithoutRepeats) {
  vorn::CTestRegistrar* registry = vorn::CTestRegistrar::GetSingletonPtr();
  // Without at least one test the loop below would pass without checking anything.
  ASSERT_GE(registry->GetTestCount(), 1u);
  size_t next = 0;
  for (unsigned int i = 0; i < registry->GetTestCount(); ++i) {
    const std::string name = registry->GetTestName(i);
    // The search starts just past the previous match, so a repeated or earlier name runs off the
    // end. For example, with next at 3, a second "CSingletonTest" is searched from index 3 on and
    // never found.
    size_t at = next;
    while (at < ORDER.size() && ORDER[at] != name) ++at;
    ASSERT_LT(at, ORDER.size()) << name << " is unknown, repeated or out of order (entry " << i << ")";
    next = at + 1;
  }
}

}  // namespace
