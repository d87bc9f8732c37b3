// The built-in tests of the timers, the profiler and the fake threads, and
// the fake thread that the fake-thread test starts with the program.

#include <gtest/gtest.h>

#include "registeredtests.h"
#include "vorn/taskcore/cfakethread.h"
#include "vorn/utils/profiler/iprofilehandler.h"
#include "vorn/utils/timer/ctimer.h"

namespace {

class CNoProfile : public vorn::IProfileHandler {
 public:
  vorn::types::uint32 Begin(const std::string&, int, const std::string&, const std::string&) override {
    return 0;
  }
  void End(vorn::types::uint32, vorn::types::ticks) override {}
};

TEST(TimerProfilerSelfTests, RegisteredInOrderPassAndRestoreTheProfileHandler) {
  CNoProfile mine;
  vorn::SetProfileHandler(&mine);
  vorn::testing::ExpectRegisteredInOrderAndPassing({
      {"CTimerTest", "vorn/utils/timer/tests/ctimer_test.cpp"},
      {"CProfilerTest", "vorn/utils/profiler/tests/cprofiler_test.cpp"},
  });
  EXPECT_EQ(vorn::GetProfileHandler(), &mine);
  vorn::SetProfileHandler(nullptr);
}

TEST(FakeThreadSelfTest, StartUpThreadStandsFirstAndRunsUntilTheTestEndsIt) {
  // Nothing else in this program makes fake threads.
  ASSERT_FALSE(vorn::HasNoFakeThreads());
  ASSERT_EQ(vorn::GetFakeThreadList()->size(), 1u);
  vorn::CFakeThread* startUp = vorn::GetFakeThreadList()->front();
  EXPECT_FALSE(startUp->IsPaused());
  EXPECT_EQ(startUp->GetInterval(), 10u);
  EXPECT_EQ(startUp->GetNextWake(), 0u);  // never run yet: due at once
  vorn::RunFakeThreads(0);
  EXPECT_GE(startUp->GetNextWake(), 10u);

  const int index = vorn::testing::FindRegisteredTest("CFakeThreadTest");
  ASSERT_GE(index, 0);
  vorn::CTimer watch;
  EXPECT_EQ(vorn::CTestRegistrar::GetSingletonPtr()->RunTest(index), 0);
  // Three 100 ms calls, then about 100 ms until the thread ends itself; the
  // last call returns early because no fake thread is left.
  EXPECT_GE(watch.GetTime(), 390u);
  EXPECT_LT(watch.GetTime(), 750u);
  EXPECT_TRUE(vorn::HasNoFakeThreads());

  // A second run finds the thread gone and leaves it alone.
  EXPECT_EQ(vorn::CTestRegistrar::GetSingletonPtr()->RunTest(index), 0);
}

}  // namespace
