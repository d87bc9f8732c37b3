/*
 * Tests CTimer against a hand-driven clock: each fixture installs a CManualTime source at 5000
 * ticks, and clock->Advance moves the ticks that timers read. A running timer counts the ticks
 * since its start, a paused one holds its value, and a child timer measures against its base timer
 * rather than the global ticks. Later tests cover subtraction below zero, the delta mark,
 * assignment, XML writing and reading, and replacing the time source.
 */
#include "vorn/utils/timer/ctimer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "support/manualtimesource.h"
#include "vorn/utils/timer/csdltimesource.h"
#include "vorn/utils/xml/cxmlfilesys.h"

using vorn::CTimer;
using vorn::GetTicks;
using vorn::testing::CManualTime;

namespace {

class TimerTest : public ::testing::Test {
 protected:
  // While this source exists GetTicks reads it, and once it is destroyed the earlier source
  // returns, as the TimeSource test checks.
  CManualTime clock{5000};
};

TEST_F(TimerTest, PauseHoldsTheTimeAndResumeContinuesFromIt) {
  CTimer timer;
  // A new timer reads 0 from the current ticks, here 5000.
  EXPECT_EQ(timer.GetTime(), 0u);
  clock->Advance(100);
  timer.Pause();
  clock->Advance(500);
  // Pausing at 100 freezes the reading while 500 more ticks pass.
  EXPECT_EQ(timer.GetTime(), 100u);
  timer.Pause();  // idempotent
  timer.Resume();
  // Resume continues from the held 100 rather than adding the 500 paused ticks.
  EXPECT_EQ(timer.GetTime(), 100u);
  clock->Advance(20);
  EXPECT_EQ(timer.GetTime(), 120u);
  EXPECT_DOUBLE_EQ(timer.GetSeconds(), 0.12);
}

TEST_F(TimerTest, ResetKeepsThePausedState) {
  CTimer timer;
  clock->Advance(300);
  timer.Pause();
  // Reset while paused sets the time to 0 but leaves the timer paused, so the 50 ticks after it do
  // not count.
  timer.Reset();
  clock->Advance(50);
  EXPECT_TRUE(timer.IsPaused());
  EXPECT_EQ(timer.GetTime(), 0u);
  timer.Resume();
  clock->Advance(7);
  EXPECT_EQ(timer.GetTime(), 7u);

  CTimer running;
  clock->Advance(40);
  running.Reset();
  clock->Advance(3);
  EXPECT_EQ(running.GetTime(), 3u);
}

TEST_F(TimerTest, SubtractingMoreThanElapsedReadsZeroUntilTheBaseCatchesUp) {
  CTimer running;
  clock->Advance(30);
  // 30 elapsed minus 50 is a deficit of 20, read as 0. After 25 more ticks it reads 30 + 25 - 50 =
  // 5.
  running -= 50;
  EXPECT_EQ(running.GetTime(), 0u);
  clock->Advance(25);
  EXPECT_EQ(running.GetTime(), 5u);

  CTimer paused;
  clock->Advance(30);
  paused.Pause();
  // The deficit survives the pause: 30 - 50 leaves 20 owed, Resume still reads 0, and 21 more
  // ticks give 1.
  paused -= 50;
  EXPECT_EQ(paused.GetTime(), 0u);
  paused.Resume();
  EXPECT_EQ(paused.GetTime(), 0u);
  clock->Advance(21);
  EXPECT_EQ(paused.GetTime(), 1u);
}

TEST_F(TimerTest, SetTimeWorksRunningAndPaused) {
  CTimer timer;
  // On a running timer SetTime sets the value it keeps counting from. On a paused one it sets the
  // held value.
  timer.SetTime(5000);
  EXPECT_EQ(timer.GetTime(), 5000u);
  clock->Advance(10);
  EXPECT_EQ(timer.GetTime(), 5010u);
  timer.Pause();
  timer.SetTime(42);
  clock->Advance(10);
  EXPECT_EQ(timer.GetTime(), 42u);
  timer.Resume();
  clock->Advance(1);
  EXPECT_EQ(timer.GetTime(), 43u);
}

TEST_F(TimerTest, UpdateDeltaReturnsTheTimeAndDeltaCountsFromIt) {
  CTimer timer;
  clock->Advance(70);
  EXPECT_EQ(timer.GetDelta(), 70u);
  // UpdateDelta returns the ticks since the mark and moves the mark to now, so GetDelta starts
  // again from 0.
  EXPECT_EQ(timer.UpdateDelta(), 70u);
  EXPECT_EQ(timer.GetDelta(), 0u);
  clock->Advance(30);
  EXPECT_EQ(timer.GetDelta(), 30u);
  // 30 ticks read as 0.03 seconds, as 120 read as 0.12 above.
  EXPECT_DOUBLE_EQ(timer.GetDeltaSeconds(), 0.03);
}

TEST_F(TimerTest, ResetClearsTheDeltaMark) {
  CTimer timer;
  clock->Advance(500);
  ASSERT_EQ(timer.UpdateDelta(), 500u);
  timer.Reset();
  // A mark left at 500 would read 0 - 500, wrapped to a huge delta.
  EXPECT_EQ(timer.GetDelta(), 0u);
  clock->Advance(25);
  EXPECT_EQ(timer.GetDelta(), 25u);

  // The same while paused.
  timer.Pause();
  timer.UpdateDelta();
  timer.Reset();
  EXPECT_EQ(timer.GetDelta(), 0u);
}

TEST_F(TimerTest, ChildTimerStartsAtZeroAndRunsOnlyWhileItsBaseRuns) {
  CTimer base;
  clock->Advance(1000);
  // The child starts at 0 although its base already reads 1000. It advances only while the base
  // runs: 10 before the pause, none during it, 5 after.
  CTimer child(base);
  EXPECT_EQ(child.GetTime(), 0u);
  clock->Advance(10);
  base.Pause();
  clock->Advance(100);
  EXPECT_EQ(child.GetTime(), 10u);
  base.Resume();
  clock->Advance(5);
  EXPECT_EQ(child.GetTime(), 15u);
}

TEST_F(TimerTest, AssignmentCopiesStateButKeepsTheBase) {
  CTimer base;
  CTimer child(base);
  CTimer other;
  clock->Advance(200);
  other.Pause();
  // Assignment copies other's time and paused state but leaves child tied to base. After Resume it
  // therefore stops again when base is paused.
  child = other;
  EXPECT_EQ(child.GetTime(), 200u);
  EXPECT_TRUE(child.IsPaused());
  child.Resume();
  base.Pause();
  clock->Advance(50);
  EXPECT_EQ(child.GetTime(), 200u);  // still measured against base
}

TEST_F(TimerTest, MinusGivesANewTimerAndLeavesThisOne) {
  CTimer timer;
  clock->Advance(100);
  // timer - 30 yields a new timer reading 70, while timer itself keeps 100.
  CTimer earlier = timer - 30;
  EXPECT_EQ(earlier.GetTime(), 70u);
  EXPECT_EQ(timer.GetTime(), 100u);
  CTimer other;
  clock->Advance(20);
  // By now timer reads 120 and other 20, so the difference is 100. The -= form gives the same
  // value in place.
  EXPECT_EQ((timer - other).GetTime(), 100u);
  timer -= other;
  EXPECT_EQ(timer.GetTime(), 100u);
}

TEST_F(TimerTest, SystemTimerIgnoresPauseAndSetTime) {
  // The system timer follows GetTicks whatever Pause or SetTime asks of it.
  CTimer* system = vorn::GetSystemTimer();
  system->Pause();
  system->SetTime(3);
  clock->Advance(10);
  EXPECT_EQ(system->GetTime(), GetTicks());
  system->Resume();
}

// The child elements of a written timer, as "name=content".
std::vector<std::string> Written(const CTimer& timer) {
  // The unique_ptr owns the written tree, so it is freed when the helper returns.
  std::unique_ptr<vorn::CXmlNode> root(vorn::XmlSerialize(timer, "timer"));
  std::vector<std::string> children;
  for (int i = 0; i < root->GetChildCount(); ++i) {
    children.push_back(root->GetChild(i)->GetName() + "=" + root->GetChild(i)->GetContent());
  }
  return children;
}

TEST_F(TimerTest, WrittenTimerReadsBackShowingTheSavedTimePausedOrRunning) {
  CTimer paused;
  clock->Advance(1234);
  paused.Pause();
  clock->Advance(99);
  // A paused timer writes its held time and "pause=1". A running one writes only its current time.
  EXPECT_EQ(Written(paused), (std::vector<std::string>{"time=1234", "pause=1"}));
  CTimer running;
  running.SetTime(1234);
  EXPECT_EQ(Written(running), (std::vector<std::string>{"time=1234"}));

  // The trees are taken before the clock moves on by 500, so both timers read back 1234. The
  // running copy then counts on by 6 to 1240, while the paused one holds until resumed.
  std::unique_ptr<vorn::CXmlNode> pausedTree(vorn::XmlSerialize(paused, "timer"));
  std::unique_ptr<vorn::CXmlNode> runningTree(vorn::XmlSerialize(running, "timer"));
  clock->Advance(500);
  CTimer readPaused;
  vorn::XmlDeserialize(pausedTree.get(), readPaused);
  CTimer readRunning;
  vorn::XmlDeserialize(runningTree.get(), readRunning);
  clock->Advance(6);
  EXPECT_FALSE(readRunning.IsPaused());
  EXPECT_EQ(readRunning.GetTime(), 1240u);
  EXPECT_TRUE(readPaused.IsPaused());
  EXPECT_EQ(readPaused.GetTime(), 1234u);
  readPaused.Resume();
  clock->Advance(1);
  EXPECT_EQ(readPaused.GetTime(), 1235u);
}

TEST_F(TimerTest, ReadingKeepsWhatTheTreeLeavesOut) {
  // No "time": a paused timer keeps its time; no "pause": the state stays.
  CTimer paused;
  clock->Advance(70);
  paused.Pause();
  vorn::CXmlNode onlyPause;
  onlyPause.AddChild(vorn::XmlConvertFrom(true, "pause"));
  vorn::XmlDeserialize(&onlyPause, paused);
  EXPECT_TRUE(paused.IsPaused());
  EXPECT_EQ(paused.GetTime(), 70u);

  vorn::CXmlNode onlyTime;
  onlyTime.AddChild(vorn::XmlConvertFrom(30u, "time"));
  // A tree with only a time sets a paused timer's held value to 30 without resuming it.
  vorn::XmlDeserialize(&onlyTime, paused);
  EXPECT_TRUE(paused.IsPaused());
  EXPECT_EQ(paused.GetTime(), 30u);

  // A saved time beyond the base timer's: the start lies after it.
  vorn::CXmlNode ahead;
  // Here the clock reads 5070, below the saved 9000, so the timer's start would lie ahead of now
  // and it reads 0.
  ahead.AddChild(vorn::XmlConvertFrom(9000u, "time"));
  CTimer running;
  vorn::XmlDeserialize(&ahead, running);
  EXPECT_EQ(running.GetTime(), 0u);
  EXPECT_FALSE(running.IsPaused());
}

TEST(TimeSourceTest, ReplacedSourceIsReadAndNoSourceGivesZero) {
  {
    CManualTime clock(123456);
    EXPECT_EQ(GetTicks(), 123456u);
    // An empty pointer leaves no source at all, and GetTicks then reads 0.
    vorn::SetTimeSource(vorn::CSmartPtr<vorn::ITimeSource>());
    EXPECT_EQ(GetTicks(), 0u);
  }
  EXPECT_LT(GetTicks(), 60000u);  // SDL's counter again, from start-up
}

TEST(TimeSourceTest, SdlSourceStartsSdlsTimer) {
  vorn::CSdlTimeSource source;
  EXPECT_TRUE(SDL_WasInit(SDL_INIT_TIMER));
  // Creating the source starts SDL's timer subsystem, which SDL_WasInit confirms.
  vorn::types::ticks before = source.GetTicks();
  SDL_Delay(20);
  // Five ticks of slack below the 20 ms delay allow for the counter's resolution.
  EXPECT_GE(source.GetTicks() - before, 15u);
}

}  // namespace
