// At quit the tasks are killed in list order; a task that frees its sprite
// in its Exit must still find the image factory, whatever its priority.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/manualtimesource.h"
#include "vorn/console/cconsoleparams.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/gfx.h"
#include "vorn/tasks/ctaskmanager.h"
#include "vorn/tasks/task_sdl/ctaskgfxsdl.h"
#include "vorn/tasks/task_sdl/ctaskwindowsdl.h"
#include "vorn/utils/logger/clogger.h"

namespace {

using namespace vorn;

class CSpriteOwner : public CTask {
 public:
  CSpriteOwner(int priority) : CTask(priority, "owner") {}
  bool Init() override {
    mySprite = new CSprite(Gfx::NewBuffer(8, 8, COLOR_KEY));
    mySprite->SetParent(CScreenLayer::GetSingletonPtr());
    return true;
  }
  using CTask::Init;
  void Update() override {}
  void Exit() override {
    delete mySprite;
    mySprite = nullptr;
  }
  CSprite* mySprite = nullptr;
};

class CWarnings : public ILogListener {
 public:
  CWarnings() { GetLogger()->AddListener(this); }
  ~CWarnings() override { GetLogger()->RemoveListener(this); }
  void Write(const std::string& line, int level) override {
    if (level >= CLogger::LEVEL_WARNING && !line.empty()) myText += line + "\n";
  }
  std::string myText;
};

TEST(GfxQuit, EveryTaskFreesItsSpritesWhileTheFactoryExists) {
  for (int ownerPriority : {0, 5}) {
    vorn::testing::CManualTime time;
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

    CWarnings warnings;
    time->Advance(20);
    manager->RunOnce();
    manager->Quit();
    manager->RunOnce();
    EXPECT_EQ(nullptr, owner.mySprite);
    EXPECT_EQ("", warnings.myText) << "owner priority " << ownerPriority;
    EXPECT_EQ(nullptr, Gfx::GetGfxFactory());
    window.Exit();
    CTaskManager::Delete();
  }
}

}  // namespace
