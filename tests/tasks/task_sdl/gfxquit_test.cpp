// At quit the tasks are killed in list order; a task that frees its sprite
// in its Exit must still find the image factory, whatever its priority.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/loglines.h"
#include "support/manualtimesource.h"
#include "vorn/console/cconsoleparams.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/gfx.h"
#include "vorn/taskcore/ctaskmanager.h"
#include "vorn/tasks/task_sdl/ctaskgfxsdl.h"
#include "vorn/tasks/task_sdl/ctaskwindowsdl.h"
#include "vorn/utils/logger/clogger.h"

namespace {

using namespace vorn;
using vorn::testing::CLogLines;

// A task that makes a sprite in its Init and deletes it in its Exit. Its priority comes from the
// constructor, so each test round can place it at a different point in the task list.
class CSpriteOwner : public CTask {
 public:
  CSpriteOwner(int priority) : CTask(priority, "owner") {}
  bool Init() override {
    // The sprite's 8 x 8 buffer comes from Gfx::NewBuffer, so Init needs the graphics task's
    // factory to be up already. The assertion right after AddTask shows that Init has run by the
    // time AddTask returns.
    mySprite = new CSprite(Gfx::NewBuffer(8, 8, COLOR_KEY));
    mySprite->SetParent(CScreenLayer::GetSingletonPtr());
    return true;
  }
  using CTask::Init;
  void Update() override {}
  void Exit() override {
    // This delete is the step under test. At quit it must run while the image factory still
    // exists. The test checks that no warning-level text is logged, whatever the owner's priority.
    delete mySprite;
    mySprite = nullptr;
  }
  CSprite* mySprite = nullptr;
};

TEST(GfxQuit, EveryTaskFreesItsSpritesWhileTheFactoryExists) {
  // Priority 0 matches the window's and 5 is above the graphics task's 2, so the owner is ended on
  // both sides of the graphics task in the quit order.
  for (int ownerPriority : {0, 5}) {
    vorn::testing::CManualTime time;
    // The singleton is dropped first so that each round starts with a manager holding no tasks
    // from the round before.
    CTaskManager::Delete();
    CTaskManager* manager = CTaskManager::GetSingletonPtr();
    CTaskWindowSDL window;
    window.SetPriority(0);
    CConsoleParams p;
    p.AddNumber(64);
    p.AddNumber(48);
    p.AddNumber(32);
    manager->AddTask(&window, &p);
    CTaskGfxSDL gfx;
    gfx.SetPriority(2);
    manager->AddTask(&gfx);
    CSpriteOwner owner(ownerPriority);
    manager->AddTask(&owner);
    ASSERT_NE(nullptr, owner.mySprite);

    CLogLines log;
    // One normal frame runs on a clock that has moved on. Quit followed by a second RunOnce then
    // carries out the shutdown, which is where each task's Exit runs.
    time->Advance(20);
    manager->RunOnce();
    manager->Quit();
    manager->RunOnce();
    EXPECT_EQ(nullptr, owner.mySprite);
    // The priority is streamed into the failure text so that a failing round can be told apart
    // from the other.
    EXPECT_EQ("", log.TextFrom(CLogger::LEVEL_WARNING)) << "owner priority " << ownerPriority;
    EXPECT_EQ(nullptr, Gfx::GetGfxFactory());
    window.Exit();
    CTaskManager::Delete();
  }
}

// A graphics task that counts its ends.
class CCountedGfx : public CTaskGfxSDL {
 public:
  // Counts each end, then hands on to the base so the real graphics shutdown still happens.
  void Exit() override {
    ++exits;
    CTaskGfxSDL::Exit();
  }
  int exits = 0;
};

// Two graphics tasks at priorities 2 and 3 share the quit. Each must be exited exactly once, both
// must stop running, and the factory must be null afterwards.
TEST(GfxQuit, TwoGraphicsTasksEachEndOnce) {
  vorn::testing::CManualTime time;
  CTaskManager::Delete();
  CTaskManager* manager = CTaskManager::GetSingletonPtr();
  CTaskWindowSDL window;
  CConsoleParams p;
  p.AddNumber(64);
  p.AddNumber(48);
  p.AddNumber(32);
  manager->AddTask(&window, &p);
  CCountedGfx first;
  first.SetPriority(2);
  manager->AddTask(&first);
  CCountedGfx second;
  second.SetPriority(3);
  manager->AddTask(&second);
  ASSERT_TRUE(manager->IsRunning(&first));
  ASSERT_TRUE(manager->IsRunning(&second));

  time->Advance(20);
  manager->RunOnce();
  manager->Quit();
  manager->RunOnce();
  EXPECT_EQ(1, first.exits);
  EXPECT_EQ(1, second.exits);
  EXPECT_FALSE(manager->IsRunning(&first));
  EXPECT_FALSE(manager->IsRunning(&second));
  EXPECT_EQ(nullptr, Gfx::GetGfxFactory());
  window.Exit();
  CTaskManager::Delete();
}

}  // namespace
