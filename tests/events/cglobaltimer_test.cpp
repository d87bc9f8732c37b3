/*
 * A CTimer running on the global timer stops counting while the event manager reports lost focus:
 * the 40 counted before the loss and the 2 after it give 42, and the 1000 in between are not
 * counted.
 */
#include "vorn/events/cglobaltimer.h"

#include <gtest/gtest.h>

#include "support/manualtimesource.h"
#include "vorn/events/ceventmanager.h"

using vorn::CTimer;
using vorn::testing::CManualTime;

namespace {

TEST(GlobalTimerTest, TimersOnTheGlobalTimerStopWhileTheWindowLacksFocus) {
  CManualTime clock(5000);
  vorn::CGlobalTimer* global = vorn::GetGlobalTimer();
  CTimer clockOnGlobal(*global);
  clock->Advance(40);
  vorn::CEventManager::GetSingletonPtr()->OnActive(false);
  clock->Advance(1000);
  EXPECT_EQ(clockOnGlobal.GetTime(), 40u);
  vorn::CEventManager::GetSingletonPtr()->OnActive(true);
  clock->Advance(2);
  EXPECT_EQ(clockOnGlobal.GetTime(), 42u);
}

}  // namespace
