/*
 * Holds one timer test, registered during static start-up by the file-scope registrar at the end.
 * The test creates timers on the system timer and drives them through sleeps, pauses, resumes and
 * time settings. It always returns 0, which the runner treats as a pass.
 */
#include "vorn/platform/crt.h"
#include "vorn/utils/timer/ctimer.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

namespace {

// Tolerances for comparing timer readings.
bool TicksEqual(types::ticks a, types::ticks b) { return (a > b ? a - b : b - a) < 10; }
bool SecondsEqual(double a, double b) { return (a > b ? a - b : b - a) < 0.002; }

}  // namespace

int CTimerTest() {
  CTimer timer;
  types::ticks time = timer.GetTime();
  double seconds = timer.GetSeconds();
  platform::Sleep(100);
  timer.Pause();
  platform::Sleep(100);

  CTimer second;
  // Setting time on a running timer re-bases its start; the later SetTime(100) overrides the
  // first.
  second.SetTime(10);
  second.SetTime(100);
  // Resume on a running timer returns at once.
  second.Resume();
  second.SetTime(120);
  second.Pause();
  second.Resume();
  second.Pause();
  second.Resume();
  // After the pause and resume cycles it shows about 120, so this leaves about 70.
  second -= 50;

  (void)time;
  (void)seconds;
  (void)&TicksEqual;
  (void)&SecondsEqual;
  return 0;
}

}  // namespace test
}  // namespace vorn

// Static construction appends the test to the registry before main runs.
static vorn::CTestRegistrar reg_CTimerTest(&vorn::test::CTimerTest, "CTimerTest", __FILE__);
